#pragma once

#include <filesystem>
#include <optional>

#include "app/Prelude.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"

namespace app {

// Files of the app's own in the storage folder (the save folder), and reads of the application directory.
// Paths are relative and use "/"; one that is absolute or holds ".." is refused with a log line, so nothing
// is read, written or deleted outside the folder. Objects are stored as JSON text.
struct FileManager {
  // Where `readFile` and `deleteFile` look; the storage folder while it is empty.
  static std::string savedDir();
  // Backslashes become "/".
  static void setSavedDir(std::string folder);

  // UTF-8 text when `readString`, else an object; with `uncompress` the bytes are zlib data of an object.
  // None when the file is missing, unreadable or, for an object, not JSON.
  static std::optional<Json> readFile(const std::string& path, bool fromAppDirectory = false,
                                      bool readString = false, bool uncompress = false);
  static std::optional<Bytes> readFileByteArray(const std::string& path);

  // A leading "/" is dropped, the folder is made. Bytes and text are written as they are, an object as JSON,
  // zlib-compressed when `compress`. The file, or none when the path is refused or the write failed.
  static std::optional<std::filesystem::path> saveFile(const std::string& path, const Bytes& data);
  static std::optional<std::filesystem::path> saveFile(const std::string& path, const Json& data,
                                                       bool compress = false);

  // Copies a file to a path of the storage folder, unless both are the same file.
  static bool copyTo(const std::filesystem::path& source, const std::string& targetPath,
                     bool overwrite = true);

  // In the background, when the file exists.
  static void deleteFile(const std::string& path);
  static void deleteSavedFile(const std::string& path, bool async = false);

  // The file that the path names in the folder, or none, with a log line, when it would lie outside.
  static std::optional<std::filesystem::path> resolve(const std::filesystem::path& folder,
                                                      std::string_view path);
  static std::filesystem::path storageFolder();
};

}  // namespace app
