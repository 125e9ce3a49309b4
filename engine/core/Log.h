#pragma once

#include <sstream>
#include <string>

namespace engine {

enum class LogCategory { App, Core, Display, Input, Render, Anim, Assets, Sound, Store, Platform };

namespace detail {
void writeWarning(LogCategory category, const std::string& line);
[[noreturn]] void fail(const char* reason);
}  // namespace detail

// Writes the pieces as one line through SDL's log. Safe on any thread.
template <class... Pieces>
void logWarning(LogCategory category, const Pieces&... pieces) {
  std::ostringstream line;
  (line << ... << pieces);
  detail::writeWarning(category, line.str());
}

}  // namespace engine
