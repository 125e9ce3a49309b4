/*
 * Opens each named store on first use and keeps it, so later callers of that name share its values
 * in memory.
 */
#include "engine/store/Stores.h"

#include "engine/store/KeyValueStore.h"

namespace engine {

std::shared_ptr<KeyValueStore> Stores::open(const std::string& name) {
  // The name becomes part of a path, so separators and dots must stay out.
  const auto allowed = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  if (name.empty() || name.size() > 64 || !std::ranges::all_of(name, allowed)) {
    logWarning(LogCategory::Store, "store name \"", name, "\" refused: letters and digits only");
    return nullptr;
  }
  auto& store = opened_[name];
  if (!store) store = std::make_shared<KeyValueStore>(folder_ / (name + ".store"));
  return store;
}

}  // namespace engine
