/*
 * Hands finished lines to SDL's log, makes class names readable and ends the process on fatal
 * errors. Warnings and debug lines both go through writeLine, which serialises them.
 */
#include "engine/core/Log.h"

#include <SDL_log.h>
#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace engine {

std::string className(const std::type_info& type) {
  // The demangler allocates with malloc, hence the free; it gives null on failure, and the raw
  // name is used.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  return readable ? readable.get() : type.name();
}

}  // namespace engine

namespace engine::detail {

namespace {

void writeLine(LogCategory category, SDL_LogPriority priority, const std::string& line) {
  // Indexed by the enum's value, so the order must match LogCategory: Sound is 7 and gives
  // "sound".
  static constexpr std::array names{"app",    "core",  "display", "input",    "render",  "anim",
                                    "assets", "sound", "store",   "platform", "physics", "ui"};
  static std::mutex mutex;
  // Covers both SDL calls: a warning slipping in between could raise the category's priority and
  // drop a debug line.
  const std::lock_guard lock(mutex);
  const int index = static_cast<int>(category);
  // SDL mutes custom categories unless told otherwise, and forgets that at every SDL_Quit.
  SDL_LogSetPriority(SDL_LOG_CATEGORY_CUSTOM + index, priority);
  SDL_LogMessage(SDL_LOG_CATEGORY_CUSTOM + index, priority, "[%s] %s", names[index], line.c_str());
}

}  // namespace

void writeWarning(LogCategory category, const std::string& line) {
  writeLine(category, SDL_LOG_PRIORITY_WARN, line);
}

void writeDebug(LogCategory category, const std::string& line) {
  writeLine(category, SDL_LOG_PRIORITY_DEBUG, line);
}

void fail(const char* reason) {
  SDL_LogCritical(SDL_LOG_CATEGORY_APPLICATION, "%s", reason);
  std::abort();
}

}  // namespace engine::detail
