#include "engine/store/KeyValueStore.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ignored;
  if (std::filesystem::status(file_, ignored).type() == std::filesystem::file_type::not_found) return;
  const auto text = readFile(file_);
  auto values = text ? parseJson(*text, file_.string()) : std::nullopt;
  if (values && values->is_object()) {
    values_ = std::move(*values);
  } else {
    damagedFileInPlace_ = !moveAside();
  }
}

bool KeyValueStore::moveAside() {
  const auto kept = unusedPath(file_.parent_path(), file_.filename().string() + ".damaged", "");
  std::error_code error;
  std::filesystem::rename(file_, kept, error);
  logWarning(LogCategory::Store, file_.string(), " is damaged; ",
             error ? "it cannot be moved aside, so nothing is saved: " + error.message()
                   : "kept as " + kept.string());
  return !error;
}

bool KeyValueStore::set(const std::string& key, Json value) {
  if (value.is_null()) {
    values_.erase(key);
  } else {
    values_[key] = std::move(value);
  }
  return flush();
}

bool KeyValueStore::clear() {
  values_.clear();
  return flush();
}

bool KeyValueStore::flush() {
  if (damagedFileInPlace_) damagedFileInPlace_ = !moveAside();
  return !damagedFileInPlace_ && writeFileAtomically(file_, toJsonText(values_));
}

}  // namespace engine
