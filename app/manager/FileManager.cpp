/*
 * Turns relative paths into files of one folder and reads, writes, copies or deletes them there.
 * Storage paths go through `resolve` first, and a refusal ends the operation before the disk is
 * changed. `readFile` and `deleteFile` start from the folder of `setSavedDir`, while saves, byte
 * reads, copies and `deleteSavedFile` stay with the storage folder, so a saved file is found by
 * `readFile` only while both are the same folder.
 */
#include "app/manager/FileManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Compression.h"
#include "engine/core/WorkerPool.h"
#include "engine/store/Stores.h"

namespace app {
namespace {

namespace fs = std::filesystem;

PerRun<std::string> saved;

fs::path savedFolder() { return saved->empty() ? FileManager::storageFolder() : fs::path(*saved); }

// `uncompress` is tested before `readString`, so with both set the result is an object, not text.
// Missing bytes and failed unpacking both give none.
std::optional<Json> contentOf(const std::optional<Bytes>& bytes, const std::string& path, bool readString,
                              bool uncompress) {
  if (!bytes) return std::nullopt;
  if (uncompress) {
    const auto unpacked = engine::uncompress(*bytes);
    return unpacked ? parseJson(*unpacked, path) : std::nullopt;
  }
  if (readString) return Json(*bytes);
  return parseJson(*bytes, path);
}

void remove(const fs::path& file, bool async) {
  // The path is copied into the closure because the background run may outlive the caller's.
  // Errors are dropped, so a file that is already gone counts as deleted.
  auto work = [file] {
    std::error_code ignored;
    fs::remove(file, ignored);
  };
  if (async) return WorkerPool::current().run(work, {});
  work();
}

}  // namespace

std::string FileManager::savedDir() { return saved; }

void FileManager::setSavedDir(std::string folder) {
  std::ranges::replace(folder, '\\', '/');
  saved = std::move(folder);
}

fs::path FileManager::storageFolder() { return Stores::current().folder(); }

std::optional<fs::path> FileManager::resolve(const fs::path& folder, std::string_view path) {
  const fs::path relative(path);
  // Tested on the text alone: "a/../b" is refused although it would end inside the folder.
  bool allowed = !path.empty() && relative.is_relative() && path.find('\0') == path.npos &&
                 std::find(relative.begin(), relative.end(), "..") == relative.end();
  fs::path file;
  if (allowed) {
    // Links may not lead outside either.
    std::error_code error;
    // The root is resolved as well, so a link in the folder's own path does not count as leaving
    // it. The weak form accepts a tail that does not exist yet, which saving a new file needs.
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, error), error);
    file = fs::weakly_canonical(root / relative, error);
    const fs::path inside = file.lexically_relative(root);
    // With root "/s" and a link "/s/a" to "/etc", "a/x" resolves to "/etc/x", which is "../etc/x"
    // from the root and is refused. "." would be the folder itself.
    allowed = !error && !inside.empty() && *inside.begin() != ".." && inside != ".";
  }
  if (allowed) return file;
  logWarning(LogCategory::App, "path \"", path, "\" refused: not inside ", folder.string());
  return std::nullopt;
}

std::optional<Json> FileManager::readFile(const std::string& path, bool fromAppDirectory, bool readString,
                                          bool uncompress) {
  if (fromAppDirectory) {
    return contentOf(Assets::current().directory()->read(path), path, readString, uncompress);
  }
  const auto file = resolve(savedFolder(), path);
  std::error_code error;
  if (!file || !fs::exists(*file, error)) return std::nullopt;
  return contentOf(engine::readFile(*file), path, readString, uncompress);
}

std::optional<Bytes> FileManager::readFileByteArray(const std::string& path) {
  const auto file = resolve(storageFolder(), path);
  std::error_code error;
  if (!file || !fs::exists(*file, error)) return std::nullopt;
  return engine::readFile(*file);
}

std::optional<fs::path> FileManager::saveFile(const std::string& path, const Bytes& data) {
  // The bool serves as 0 or 1 characters to skip: "/a/b" becomes "a/b", but "//a" still begins
  // with a slash.
  const auto file = resolve(storageFolder(), std::string_view(path).substr(path.starts_with('/')));
  if (!file || !writeFileAtomically(*file, data)) return std::nullopt;
  return file;
}

std::optional<fs::path> FileManager::saveFile(const std::string& path, const Json& data, bool compress) {
  const std::string text = toJsonText(data);
  return saveFile(path, compress ? engine::compress(text) : text);
}

bool FileManager::copyTo(const fs::path& source, const std::string& targetPath, bool overwrite) {
  const auto target = resolve(storageFolder(), targetPath);
  std::error_code error;
  if (!target || fs::equivalent(source, *target, error)) return false;
  fs::create_directories(target->parent_path(), error);
  const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
  // A skipped copy also returns false, so without `overwrite` an existing target looks the same to
  // the caller as a failure.
  return fs::copy_file(source, *target, options, error) && !error;
}

void FileManager::deleteFile(const std::string& path) {
  if (const auto file = resolve(savedFolder(), path)) remove(*file, true);
}

void FileManager::deleteSavedFile(const std::string& path, bool async) {
  if (const auto file = resolve(storageFolder(), path)) remove(*file, async);
}

}  // namespace app
