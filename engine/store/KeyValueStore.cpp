/*
 * Loads one JSON object at construction, answers from memory and rewrites the whole file after
 * each change. Two flags hold writing back: unreadable_ for the whole run, damagedFileInPlace_
 * until the damaged file has been moved away.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"

namespace engine {

KeyValueStore::KeyValueStore(std::filesystem::path file, std::shared_ptr<const StoreFiles> files)
    : file_(std::move(file)), files_(std::move(files)) {
  if (files_->typeOf(file_) == std::filesystem::file_type::not_found) return;
  ReadFailure failure{};
  const auto text = files_->read(file_, &failure);
  if (!text && failure == ReadFailure::System) {
    unreadable_ = true;
    logWarning(LogCategory::Store, file_.string(),
               " cannot be read; it is left as it is, and this run keeps its changes in memory only");
    return;
  }
  // Reads that failed for a reason other than System arrive here without text and count as
  // damaged, as does valid JSON whose top level is not an object, such as [1, 2].
  auto values = text ? parseJson(*text, file_.string()) : std::nullopt;
  if (values && values->is_object()) {
    values_ = std::move(*values);
  } else {
    damagedFileInPlace_ = !moveAside();
  }
}

bool KeyValueStore::moveAside() {
  const auto kept = unusedPath(file_.parent_path(), file_.filename().string() + ".damaged", "");
  const std::error_code error = files_->rename(file_, kept);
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
  if (unreadable_) return false;
  // Tries the move again on each change, so saving resumes once it succeeds. Writing first would
  // replace the damaged file.
  if (damagedFileInPlace_) damagedFileInPlace_ = !moveAside();
  return !damagedFileInPlace_ && files_->write(file_, toJsonText(values_));
}

}  // namespace engine
