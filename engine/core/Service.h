#pragma once

#include "engine/core/Log.h"

namespace engine {

// Base of the engine's services. The Runtime owns one of each; code reaches it as `T::current()`.
template <class T>
class Service {
 public:
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  static T& current() {
    if (!current_) detail::fail("an engine service was used without a Runtime");
    return *static_cast<T*>(current_);
  }
  // None outside a Runtime.
  static T* find() { return static_cast<T*>(current_); }

 protected:
  Service() {
    if (current_) detail::fail("only one Runtime can exist at a time");
    current_ = this;
  }
  ~Service() { current_ = nullptr; }

 private:
  static inline Service* current_ = nullptr;
};

}  // namespace engine
