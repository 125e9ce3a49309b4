#include "app/utils/Log.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "app/utils/DateUtil.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The day of the month on which the file was made; where the file system keeps no birth time, that of its
// last change.
std::optional<int> dayMade(const fs::path& file) {
  struct statx status {};
  if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) return std::nullopt;
  const auto& stamp = (status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_mtime;
  return Date(static_cast<std::int64_t>(stamp.tv_sec) * 1000).date();
}

}  // namespace

void Log::write(int lineLevel, const char* tag, const First& first, std::initializer_list<std::string> rest) {
  const fs::path& file = logPath;
  if (file.empty() || *level > lineLevel) return;

  std::string line = DateUtil::getDateString(0, 0, true) + " " + tag + "[" + first.where.function_name() +
                     ":" + std::to_string(first.where.line()) + "] " + first.text;
  for (const std::string& value : rest) line += ", " + value;
  line += "\n";

  // A log that cannot be written is no reason to disturb the game.
  std::error_code ignored;
  if (!*isTest) {
    if (const auto day = dayMade(file); day && *day != Date::now().date()) fs::remove(file, ignored);
  }
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);
  std::ofstream(file, std::ios::binary | std::ios::app) << line;
}

}  // namespace app
