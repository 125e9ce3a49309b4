#pragma once

#include <filesystem>
#include <source_location>
#include <sstream>
#include <string>

#include "app/Prelude.h"

namespace app {

// A levelled logger that appends lines to `logPath`; without one it writes nothing.
class Log {
 public:
  static constexpr int LEVEL_NOTSET = 0, LEVEL_DEBUG = 10, LEVEL_INFO = 20, LEVEL_WARN = 30, LEVEL_ERROR = 40;

  // Lines below this level are not written.
  static inline PerRun<int> level{LEVEL_NOTSET};
  static inline PerRun<std::filesystem::path> logPath;
  // Keeps a log file of an earlier day, which is otherwise deleted before the first line of today.
  static inline PerRun<bool> isTest{false};

  // The first value also notes where it was written.
  struct First {
    template <class T>
    First(const T& value, std::source_location where = std::source_location::current())
        : text(toText(value)), where(where) {}
    std::string text;
    std::source_location where;
  };

  template <class... Values>
  static void debug(First first, const Values&... rest) {
    write(LEVEL_DEBUG, "[DEBUG]", first, {toText(rest)...});
  }
  template <class... Values>
  static void info(First first, const Values&... rest) {
    write(LEVEL_INFO, "[INFO]", first, {toText(rest)...});
  }
  template <class... Values>
  static void warn(First first, const Values&... rest) {
    write(LEVEL_WARN, "[WARN]", first, {toText(rest)...});
  }
  template <class... Values>
  static void error(First first, const Values&... rest) {
    write(LEVEL_ERROR, "[ERROR]", first, {toText(rest)...});
  }

 private:
  template <class T>
  static std::string toText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      std::ostringstream text;
      text << std::boolalpha << value;
      return text.str();
    }
  }

  static void write(int lineLevel, const char* tag, const First& first,
                    std::initializer_list<std::string> rest);
};

}  // namespace app
