#pragma once

#include <vector>

#include "engine/core/Callback.h"

namespace engine {

// Callbacks called in the order they were added. One that is added during a call waits for the next
// call; one that is removed during a call is not called any more.
template <class... Args>
class CallbackList {
 public:
  // Adding the same callback again changes nothing.
  void add(Callback<Args...> callback) {
    dropDead();
    for (const auto& entry : entries_) {
      if (entry->sameAs(callback)) return;
    }
    if (callback) entries_.push_back(std::make_shared<Callback<Args...>>(std::move(callback)));
  }

  void remove(const Callback<Args...>& callback) {
    for (const auto& entry : entries_) {
      if (entry->sameAs(callback)) *entry = nullptr;
    }
    dropDead();
  }

  void clear() {
    for (const auto& entry : std::exchange(entries_, {})) *entry = nullptr;
  }

  bool empty() const {
    for (const auto& entry : entries_) {
      if (*entry) return false;
    }
    return true;
  }

  void operator()(Args... args) {
    dropDead();
    const auto snapshot = entries_;  // a callback may change or destroy this list
    for (const auto& entry : snapshot) (*entry)(args...);
  }

 private:
  void dropDead() {
    std::erase_if(entries_, [](const auto& entry) { return !*entry; });
  }

  std::vector<Ref<Callback<Args...>>> entries_;
};

}  // namespace engine
