#pragma once

#include <sstream>
#include <string>
#include <typeinfo>

namespace engine {

enum class LogCategory {
  App,
  Core,
  Display,
  Input,
  Render,
  Anim,
  Assets,
  Sound,
  Store,
  Platform,
  Physics,
  Ui
};

namespace detail {
void writeWarning(LogCategory category, const std::string& line);
void writeDebug(LogCategory category, const std::string& line);
[[noreturn]] void fail(const char* reason);
}  // namespace detail

// Writes the pieces as one line through SDL's log. Safe on any thread.
template <class... Pieces>
void logWarning(LogCategory category, const Pieces&... pieces) {
  std::ostringstream line;
  (line << ... << pieces);
  detail::writeWarning(category, line.str());
}

// A line for whoever debugs; it is written at the debug priority, which a log reader may leave out.
template <class... Pieces>
void logDebug(LogCategory category, const Pieces&... pieces) {
  std::ostringstream line;
  (line << ... << pieces);
  detail::writeDebug(category, line.str());
}

// A class's name as the code writes it, for log lines.
std::string className(const std::type_info& type);

}  // namespace engine
