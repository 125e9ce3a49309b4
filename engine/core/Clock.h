#pragma once

#include "engine/core/Time.h"

namespace engine {

// Decides when the next frame starts and how much time it stands for.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Duration waitForFrame(Duration period) = 0;
};

// Never waits; every frame lasts exactly its period.
class SteppedClock final : public Clock {
 public:
  Duration waitForFrame(Duration period) override { return period; }
};

// Keeps pace with real time. Frames that are on time last exactly their period, so motion is even.
class WallClock final : public Clock {
 public:
  Duration waitForFrame(Duration period) override;

 private:
  std::chrono::steady_clock::time_point lastFrame_;
  bool started_ = false;
};

}  // namespace engine
