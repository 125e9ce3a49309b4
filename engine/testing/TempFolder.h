/*
 * Makes a uniquely named folder in the system's temporary directory and deletes it when the object
 * goes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine::testing {

// A fresh folder that is removed with its content.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvanar-XXXXXX").string();
    // mkdtemp replaces the six X in place, so the pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    // Errors are dropped because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write(const std::filesystem::path& name, std::string_view content) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << content;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
