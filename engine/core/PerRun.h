#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

class PerRunBase {
 public:
  PerRunBase(const PerRunBase&) = delete;
  PerRunBase& operator=(const PerRunBase&) = delete;

  static void resetAll() {
    // A value that goes may take other PerRuns with it, or make new ones.
    for (PerRunBase* variable : std::vector(all())) {
      if (std::ranges::find(all(), variable) != all().end()) variable->reset();
    }
  }

 protected:
  PerRunBase() { all().push_back(this); }
  // So that a PerRun may also live outside a static, in an object or on the stack.
  ~PerRunBase() { std::erase(all(), this); }

 private:
  virtual void reset() = 0;
  static std::vector<PerRunBase*>& all() {
    static std::vector<PerRunBase*> variables;
    return variables;
  }
};

// A static variable that goes back to its initial value when the Runtime ends. All mutable statics of the
// app are PerRun, so that one process can start it many times and nothing outlives the engine.
template <class T>
class PerRun final : PerRunBase {
 public:
  PerRun() : initial_(), value_() {}
  explicit PerRun(T initial) : initial_(initial), value_(std::move(initial)) {}

  PerRun& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }
  operator const T&() const { return value_; }
  T& operator*() { return value_; }
  T* operator->() { return &value_; }

 private:
  // The old value goes only once the new one is in place, so that what it takes down finds a fresh run.
  void reset() override { std::exchange(value_, initial_); }

  const T initial_;
  T value_;
};

}  // namespace engine
