/*
 * Redirects SDL's log into a string and restores the former output function at the end. A mutex
 * guards the text, since other threads may log while a test reads it.
 */
#pragma once

#include <SDL_log.h>

#include <mutex>
#include <string>

namespace engine::testing {

// Collects the log instead of printing it, while it lives.
class LogCapture {
 public:
  LogCapture() {
    // The former function is fetched before it is replaced. Nested captures must therefore end in
    // reverse order.
    SDL_LogGetOutputFunction(&previous_, &previousData_);
    SDL_LogSetOutputFunction(
        [](void* data, int, SDL_LogPriority, const char* line) {
          auto& self = *static_cast<LogCapture*>(data);
          const std::lock_guard lock(self.mutex_);
          self.text_.append(line).push_back('\n');
        },
        this);
  }
  ~LogCapture() { SDL_LogSetOutputFunction(previous_, previousData_); }

  std::string text() const {
    const std::lock_guard lock(mutex_);
    return text_;
  }

 private:
  SDL_LogOutputFunction previous_ = nullptr;
  void* previousData_ = nullptr;
  mutable std::mutex mutex_;
  std::string text_;
};

}  // namespace engine::testing
