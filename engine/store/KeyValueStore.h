#pragma once

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/store/StoreFiles.h"

namespace engine {

// Values by key in one JSON file: booleans, integers, reals, texts, lists (null is an empty entry) and
// records. Every change is on disk when its call returns; if that fails it is logged, the call gives false
// and the change stays in memory.
class KeyValueStore {
 public:
  // A file that does not parse, is not a file or is too large is moved aside and the store starts empty. A
  // file the system cannot read now (no access, an I/O error) may still hold good progress: it stays as it
  // is, the store starts empty and this run writes nothing over it.
  explicit KeyValueStore(std::filesystem::path file,
                         std::shared_ptr<const StoreFiles> files = StoreFiles::system());

  // Null when absent.
  Json get(std::string_view key) const { return fieldOf(values_, key); }
  // Null removes the key.
  bool set(const std::string& key, Json value);
  bool clear();

 private:
  bool moveAside();
  bool flush();

  std::filesystem::path file_;
  std::shared_ptr<const StoreFiles> files_;
  Json values_ = Json::object();
  bool damagedFileInPlace_ = false;
  bool unreadable_ = false;
};

}  // namespace engine
