/*
 * Maps relative addresses to files under one root directory and reads, measures or lists them.
 * Every access goes through resolve(), and a refused address then looks like a missing file: no
 * bytes, size 0 or an empty list.
 */
#include "engine/assets/AppDirectory.h"

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

AppDirectory::AppDirectory(const fs::path& root) {
  std::error_code ignored;  // a missing directory shows up as missing files
  // The root is canonical because resolve() compares canonical paths against it by their text.
  root_ = fs::weakly_canonical(fs::absolute(root, ignored), ignored);
}

std::optional<fs::path> AppDirectory::resolve(std::string_view address) const {
  const fs::path relative(address);
  bool allowed = !address.empty() && relative.is_relative() &&
                 address.find_first_of(std::string_view("\\\0", 2)) == address.npos &&
                 std::find(relative.begin(), relative.end(), "..") == relative.end();
  fs::path path;
  if (allowed) {
    std::error_code error;
    // Links are followed before the comparison. With root /app, a link to /etc becomes ../etc and
    // is refused, while a file that doesn't exist still resolves.
    path = fs::weakly_canonical(root_ / relative, error);
    const fs::path inside = path.lexically_relative(root_);
    allowed = !error && !inside.empty() && *inside.begin() != "..";
  }
  if (allowed) return path;
  logWarning(LogCategory::Assets, "path \"", address, "\" refused: not inside the application directory");
  return std::nullopt;
}

std::optional<Bytes> AppDirectory::read(std::string_view address, const ByteProgress& progress) const {
  const auto path = resolve(address);
  return path ? readFile(*path, progress) : std::nullopt;
}

bool AppDirectory::exists(std::string_view address) const {
  const auto path = resolve(address);
  std::error_code ignored;
  return path && fs::exists(*path, ignored);
}

std::uintmax_t AppDirectory::sizeOf(std::string_view address) const {
  const auto path = resolve(address);
  std::error_code error;
  const std::uintmax_t size = path ? fs::file_size(*path, error) : 0;
  return error ? 0 : size;
}

std::vector<std::string> AppDirectory::list(std::string_view address) const {
  const auto path = resolve(address);
  if (!path) return {};
  std::error_code error;
  if (fs::is_regular_file(*path, error)) return {std::string(address)};

  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(*path, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->path().filename().string().starts_with('.')) {
      // Skips the whole tree below a hidden folder, not just its own entry.
      it.disable_recursion_pending();
    } else if (it->is_regular_file(ignored)) {
      // Prefixed with the given address, so that each result can be passed to read().
      files.push_back((address / it->path().lexically_relative(*path)).generic_string());
    }
  }
  // Files found before the error are still returned.
  if (error) logWarning(LogCategory::Assets, "cannot list \"", address, "\": ", error.message());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
