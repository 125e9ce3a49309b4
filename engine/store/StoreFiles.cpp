#include "engine/store/StoreFiles.h"

namespace engine {

std::shared_ptr<const StoreFiles> StoreFiles::system() {
  static const auto files = std::make_shared<const StoreFiles>();
  return files;
}

std::filesystem::file_type StoreFiles::typeOf(const std::filesystem::path& file) const {
  std::error_code ignored;  // a type of none: the read that follows reports it
  return std::filesystem::status(file, ignored).type();
}

std::error_code StoreFiles::rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return error;
}

}  // namespace engine
