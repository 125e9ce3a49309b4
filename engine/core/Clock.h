#pragma once

#include <functional>

#include "engine/core/Time.h"

namespace engine {

// Work for the time between frames, a step at a time: true while there is more.
using SpareWork = std::function<bool()>;

// Decides when the next frame starts and how much time it stands for. While it waits, it gives `spare` steps.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Duration waitForFrame(Duration period, const SpareWork& spare) = 0;
};

// Never waits; every frame lasts exactly its period. The spare work is done all at once.
class SteppedClock final : public Clock {
 public:
  Duration waitForFrame(Duration period, const SpareWork& spare = {}) override {
    while (spare && spare()) {
    }
    return period;
  }
};

// Keeps pace with real time. Frames that are on time last exactly their period, so motion is even. A step of
// spare work starts only while a third of the period is left before the next frame is due, and none when
// frames are late.
class WallClock final : public Clock {
 public:
  Duration waitForFrame(Duration period, const SpareWork& spare = {}) override;

 private:
  std::chrono::steady_clock::time_point lastFrame_;
  bool started_ = false;
};

}  // namespace engine
