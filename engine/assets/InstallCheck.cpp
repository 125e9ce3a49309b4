/*
 * Compares files on disk with the install list, the cheapest test first: presence, then size, then
 * the CRC-32 of the content. `checkInstall` counts and logs what `problemOf` finds and goes on
 * after each problem, so one pass names them all unless it is stopped.
 */
#include "engine/assets/InstallCheck.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// What is wrong with the file; empty when nothing is.
std::string problemOf(const AppDirectory& directory, const InstalledFile& file) {
  if (!directory.exists(file.address)) return "is missing";
  // An entry without a readable size and checksum can be tested only for presence.
  if (!file.checkable) return {};
  const std::uintmax_t size = directory.sizeOf(file.address);
  if (size < file.size) {
    return "is truncated: " + std::to_string(size) + " of " + std::to_string(file.size) + " bytes";
  }
  if (size > file.size) return "has changed since it was installed";
  const auto bytes = directory.read(file.address);  // a failure is logged with its reason
  if (!bytes) return "cannot be read";
  // Reached only with equal sizes, so this catches content altered without a change of length.
  if (crc32Of(*bytes) != file.crc) return "has changed since it was installed";
  return {};
}

}  // namespace

int checkInstall(const AppDirectory& directory, const std::vector<InstalledFile>& files,
                 std::stop_token stop) {
  int problems = 0;
  for (const InstalledFile& file : files) {
    // Asked between files: one already being read is finished first.
    if (stop.stop_requested()) break;
    if (!directory.resolve(file.address)) {  // a damaged list; the refusal is logged
      ++problems;
      continue;
    }
    if (const std::string problem = problemOf(directory, file); !problem.empty()) {
      ++problems;
      logWarning(LogCategory::Assets, "the installed file ", file.address, " ", problem);
    }
  }
  if (problems > 0) {
    logWarning(LogCategory::Assets, "the install is damaged: ", problems, " of ", files.size(),
               " files are not as installed; pictures, sounds or texts may be missing (install it again)");
  }
  return problems;
}

}  // namespace engine
