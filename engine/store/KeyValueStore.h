#pragma once

#include <filesystem>

#include "engine/core/Json.h"

namespace engine {

// Values by key in one JSON file: booleans, integers, reals, texts, lists (null is an empty entry) and
// records. Every change is on disk when its call returns; if that fails it is logged, the call gives false
// and the change stays in memory.
class KeyValueStore {
 public:
  // A file that cannot be read is moved aside and the store starts empty.
  explicit KeyValueStore(std::filesystem::path file);

  // Null when absent.
  Json get(std::string_view key) const { return fieldOf(values_, key); }
  // Null removes the key.
  bool set(const std::string& key, Json value);
  bool clear();

 private:
  bool moveAside();
  bool flush();

  std::filesystem::path file_;
  Json values_ = Json::object();
  bool damagedFileInPlace_ = false;
};

}  // namespace engine
