#pragma once

#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Time.h"

namespace engine {

// The application directory: the one way to every asset file. Addresses are relative and use "/".
// The const methods are safe on any thread.
class AppDirectory {
 public:
  explicit AppDirectory(const std::filesystem::path& root);
  virtual ~AppDirectory() = default;

  // The path check. None, with a log line, for "..", absolute addresses and links that lead outside.
  std::optional<std::filesystem::path> resolve(std::string_view address) const;

  std::optional<Bytes> read(std::string_view address, const ByteProgress& progress = {}) const;
  bool exists(std::string_view address) const;
  // In bytes; 0 when it cannot be told.
  std::uintmax_t sizeOf(std::string_view address) const;

  // The addresses of the files in a folder and its sub-folders, sorted, without hidden ones; for a file,
  // just that file.
  std::vector<std::string> list(std::string_view address) const;

  // How long a load of this file takes at least, on the frame clock. Tests slow files down with it.
  virtual Duration latency(std::string_view) const { return {}; }

 private:
  std::filesystem::path root_;
};

}  // namespace engine
