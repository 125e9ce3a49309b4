/*
 * Keeps delayed calls sorted by due time and runs them from the framework's frame loop. call()
 * inserts an entry, and advance() moves the clock, picks what is due and runs it. An entry whose
 * action has become empty counts as dead and is swept out before and after the calls.
 */
#include "engine/classic/ui/DelayTimer.h"

#include <cmath>

#include "engine/classic/ui/Framework.h"

namespace engine::classic::ui {

DelayTimer::DelayTimer(int priority) {
  Framework::current().frames().add({this, &DelayTimer::advance}, priority);
}

void DelayTimer::call(double delaySeconds, Action action) {
  if (disposed() || !action) return;
  // A negative or NaN delay fails the comparison and counts as 0. At clock 100, a delay of 0.25
  // falls due at 350.
  const double due = std::round(clock_ + (delaySeconds > 0 ? delaySeconds * 1000 : 0));
  const auto at = std::ranges::upper_bound(entries_, due, {}, &Entry::due);
  entries_.insert(at, {due, made_++, std::move(action)});
}

int DelayTimer::pending() const {
  return static_cast<int>(
      std::ranges::count_if(entries_, [](const Entry& entry) { return bool(entry.action); }));
}

void DelayTimer::cancelAll() {
  entries_.clear();
  clock_ = 0;
}

void DelayTimer::setTimeScale(double scale) {
  if (!(scale >= 0)) {
    Framework::current().log().warning("a time scale of ", scale, " is taken as 0");
    scale = 0;
  }
  timeScale_ = scale;
}

void DelayTimer::advance(double elapsedMilliseconds) {
  dropDead();
  if (entries_.empty()) {
    clock_ = 0;
    return;
  }
  if (paused_) return;
  clock_ += elapsedMilliseconds * timeScale_;
  // What is due now; what these calls make waits for the next frame.
  std::vector<std::uint64_t> due;
  for (const Entry& entry : entries_) {
    if (entry.due > clock_) break;
    due.push_back(entry.order);
  }
  // Looked up afresh by order number, since an action may insert or clear entries and so
  // invalidate iterators.
  for (const std::uint64_t order : due) {
    const auto entry = std::ranges::find(entries_, order, &Entry::order);
    if (entry == entries_.end()) continue;  // cancelled meanwhile
    // Taken out before it runs, so the entry is no longer pending while its action executes.
    const Action action = std::move(entry->action);
    entries_.erase(entry);
    action();
    if (disposed()) return;
  }
  dropDead();
  if (entries_.empty()) clock_ = 0;
}

void DelayTimer::dropDead() {
  std::erase_if(entries_, [](const Entry& entry) { return !entry.action; });
}

void DelayTimer::onDispose() {
  cancelAll();
  Object::onDispose();
}

}  // namespace engine::classic::ui
