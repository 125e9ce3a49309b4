#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"

namespace engine::classic::ui {

// Delayed calls on a clock of their own, in milliseconds. The framework shares one (`Framework::delay()`);
// whoever needs a separate one makes it and holds it, and its calls go when it goes.
//
// A call falls due at the clock plus its delay, rounded to a whole millisecond. The clock moves on, by each
// frame's milliseconds times the time scale, only while calls are pending and the timer is not paused; due
// calls run in order of their due time (those due together in the order they were made), as many in a
// frame as are due. A call made while due calls run waits for the next frame. Once nothing is pending the
// clock is back at 0.
class DelayTimer : public Object {
 public:
  // Steps on the framework's frame loop at the given priority.
  explicit DelayTimer(int priority = 0);

  void call(double delaySeconds, Action action);
  // The calls still to come whose owners live.
  int pending() const;
  void cancelAll();

  double clock() const { return clock_; }
  double timeScale() const { return timeScale_; }
  // Not a number or below 0 is taken as 0, with a warning.
  void setTimeScale(double scale);
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  // One frame of the given milliseconds; the frame loop calls it.
  void advance(double elapsedMilliseconds);

 protected:
  void onDispose() override;

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    Action action;
  };

  void dropDead();

  std::vector<Entry> entries_;  // by due time, then order
  std::uint64_t made_ = 0;
  double clock_ = 0;
  double timeScale_ = 1;
  bool paused_ = false;
};

}  // namespace engine::classic::ui
