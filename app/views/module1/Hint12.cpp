/*
 * Walks from the store to its object "hint" and on to the key, checking each step before the next
 * one dereferences it.
 */
#include "app/views/module1/Hint12.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace app {

std::string hint12Text(const AssetStore* store, std::string_view key) {
  const auto file = store ? store->getObject("hint12") : nullptr;
  if (!file) {
    logWarning(LogCategory::App, "hint12: no file, so no text for \"", key, "\"");
    return "";
  }
  const auto hint = file->find("hint");
  if (hint == file->end() || !hint->is_object()) {
    logWarning(LogCategory::App, "hint12: no object \"hint\", so no text for \"", key, "\"");
    return "";
  }
  const auto value = hint->find(key);
  // The end test comes first, since value may be dereferenced only when the key was found.
  if (value == hint->end() || !value->is_string()) {
    logWarning(LogCategory::App, "hint12: \"", key, "\" is ",
               value == hint->end() ? "missing" : "not a text");
    return "";
  }
  return value->get<std::string>();
}

}  // namespace app
