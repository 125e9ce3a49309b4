#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine::classic::ui {

// A misuse of the framework, or of what is built on it, that stops the caller.
class Error : public std::runtime_error {
 public:
  Error(std::string operation, const std::string& message)
      : std::runtime_error(operation + ": " + message), operation_(std::move(operation)) {}

  // Where it happened, such as "constructor".
  const std::string& operation() const { return operation_; }

 private:
  std::string operation_;
};

// The framework's log. Debug lines show only in a debugging runtime, which the framework's start tells;
// warnings always; an error throws.
class Logger {
 public:
  bool debugging() const { return debugging_; }
  void setDebugging(bool debugging) { debugging_ = debugging; }

  template <class... Pieces>
  void debug(const Pieces&... pieces) const {
    if (debugging_) logDebug(LogCategory::Ui, pieces...);
  }
  template <class... Pieces>
  void warning(const Pieces&... pieces) const {
    logWarning(LogCategory::Ui, pieces...);
  }
  // Logs the error and throws it.
  [[noreturn]] void error(std::string operation, const std::string& message) const;

 private:
  bool debugging_ = false;
};

}  // namespace engine::classic::ui
