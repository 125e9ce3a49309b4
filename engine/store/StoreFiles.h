#pragma once

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/Files.h"

namespace engine {

// What a store does to its file. Tests replace it to make the system fail where it would not fail for
// them (they run as root).
class StoreFiles {
 public:
  virtual ~StoreFiles() = default;

  // The real file system.
  static std::shared_ptr<const StoreFiles> system();

  virtual std::filesystem::file_type typeOf(const std::filesystem::path& file) const;
  virtual std::optional<Bytes> read(const std::filesystem::path& file, ReadFailure* failure) const {
    return readFile(file, {}, failure);
  }
  virtual bool write(const std::filesystem::path& file, std::string_view content) const {
    return writeFileAtomically(file, content);
  }
  virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
};

}  // namespace engine
