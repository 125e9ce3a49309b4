#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"

namespace engine::classic::ui {

// Callbacks called by priority, the highest first; among equal priorities the one added last comes first.
// One that is added during a call waits for the next call; one that is removed during a call is not called
// any more.
template <class... Args>
class PriorityList {
 public:
  // Adding the same callback again moves it to its new priority, as if it were added now.
  void add(Callback<Args...> callback, int priority = 0) {
    remove(callback);
    if (!callback) return;
    const auto at =
        std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.priority <= priority; });
    entries_.insert(at, {priority, std::make_shared<Callback<Args...>>(std::move(callback))});
  }

  void remove(const Callback<Args...>& callback) {
    for (const auto& entry : entries_) {
      if (entry.callback->sameAs(callback)) *entry.callback = nullptr;
    }
    dropDead();
  }

  void clear() {
    for (const auto& entry : std::exchange(entries_, {})) *entry.callback = nullptr;
  }

  // Those whose owners still live.
  int size() const {
    return static_cast<int>(
        std::ranges::count_if(entries_, [](const Entry& entry) { return bool(*entry.callback); }));
  }
  bool empty() const { return size() == 0; }

  // Calls them in turn; `stopped` is asked after each call whether to go on.
  template <class Stopped>
  void call(const Stopped& stopped, Args... args) {
    dropDead();
    const auto snapshot = entries_;  // a callback may change or destroy this list
    for (const auto& entry : snapshot) {
      if (!*entry.callback) continue;
      (*entry.callback)(args...);
      if (stopped()) return;
    }
  }
  void operator()(Args... args) {
    call([] { return false; }, args...);
  }

 private:
  struct Entry {
    int priority;
    Ref<Callback<Args...>> callback;
  };

  void dropDead() {
    std::erase_if(entries_, [](const Entry& entry) { return !*entry.callback; });
  }

  std::vector<Entry> entries_;
};

}  // namespace engine::classic::ui
