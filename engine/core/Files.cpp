/*
 * Reads whole files into memory and replaces files through a temporary one, on POSIX calls. Both
 * directions loop because the system may move fewer bytes than asked, and both retry a call that a
 * signal interrupted. Failures to read or write are logged with the system's message and returned
 * to the caller, not thrown.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns one file descriptor and closes it on every way out of a scope. A failed open leaves it
// negative, which callers must test before use; it converts to int so that it can go straight into
// system calls.
class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  operator int() const { return fd_; }

 private:
  int fd_;
};

std::string lastError() { return std::generic_category().message(errno); }

// Drops what was written from the front and goes on with the rest: if 4 of 10 bytes are taken, the
// next call offers 6. On false, errno still tells the reason.
bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) content.remove_prefix(written);
  }
  return true;
}

}  // namespace

std::optional<Bytes> readFile(const fs::path& path, const ByteProgress& progress, ReadFailure* failure) {
  const auto fail = [&](ReadFailure kind, const std::string& why) {
    logWarning(LogCategory::Core, "cannot read ", path.string(), ": ", why);
    if (failure) *failure = kind;
    return std::nullopt;
  };
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before the check
  // for a regular file can refuse it.
  const Descriptor file(path, O_RDONLY | O_NONBLOCK);
  struct stat status {};
  if (file < 0 || ::fstat(file, &status) != 0) return fail(ReadFailure::System, lastError());
  if (!S_ISREG(status.st_mode)) return fail(ReadFailure::NotAFile, "not a file");
  const auto total = static_cast<std::size_t>(status.st_size);
  if (total > maxFileSize) return fail(ReadFailure::TooLarge, "too large");

  Bytes bytes(total, '\0');
  // Each read asks for at most 256 KiB so that progress is reported along the way: a 600 KiB file
  // read in full steps reports 256, 512 and 600.
  for (std::size_t loaded = 0; loaded < total;) {
    const ssize_t count =
        ::read(file, bytes.data() + loaded, std::min<std::size_t>(total - loaded, 256u << 10));
    if (count < 0 && errno == EINTR) continue;
    // A file that shrinks under the reader is being changed by someone else: a passing failure too.
    if (count <= 0) return fail(ReadFailure::System, count < 0 ? lastError() : "it shrank while being read");
    loaded += count;
    if (progress) progress(loaded, total);
  }
  return bytes;
}

bool writeFileAtomically(const fs::path& path, std::string_view content) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // It lies beside the target because a rename replaces a file in one step only within one file
  // system.
  const fs::path temporary = path.string() + ".tmp";
  std::error_code ignored;  // the open below reports it
  fs::create_directories(folder, ignored);

  const Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
  // The order matters: the content must reach the disk before the rename, or a power cut could
  // leave the new name on a file with missing data.
  if (file < 0 || !writeAll(file, content) || ::fsync(file) != 0 ||
      ::rename(temporary.c_str(), path.c_str()) != 0) {
    logWarning(LogCategory::Core, "cannot write ", path.string(), ": ", lastError());
    fs::remove(temporary, ignored);
    return false;
  }
  // Some file systems cannot sync a folder; the file is in place all the same.
  if (const Descriptor directory(folder, O_RDONLY | O_DIRECTORY); directory >= 0) ::fsync(directory);
  return true;
}

fs::path unusedPath(const fs::path& folder, const std::string& stem, const std::string& extension) {
  fs::path path = folder / (stem + extension);
  std::error_code ignored;
  // With "a.png" and "a-2.png" present, the result is "a-3.png". A path that cannot be checked
  // counts as unused, which ends the loop.
  for (int n = 2; fs::exists(path, ignored); ++n)
    path = folder / (stem + "-" + std::to_string(n) + extension);
  return path;
}

std::string extensionOf(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return extension;
}

}  // namespace engine
