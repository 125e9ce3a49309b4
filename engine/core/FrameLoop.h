#pragma once

#include <array>

#include "engine/core/CallbackList.h"
#include "engine/core/Clock.h"
#include "engine/core/Service.h"

namespace engine {

// The steps of a frame, in order. Controls lay themselves out after everything that may change them.
enum class Phase { Input, EnterFrame, Clips, Timers, Tweens, Completions, Layout, Render };

class FrameLoop : public Service<FrameLoop> {
 public:
  explicit FrameLoop(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {}

  double frameRate() const { return frameRate_; }
  void setFrameRate(double framesPerSecond);
  Duration framePeriod() const { return fromSeconds(1 / frameRate_); }

  // Time since the start; it stands still during a frame.
  Duration now() const { return now_; }
  std::int64_t milliseconds() const;
  std::int64_t frameCount() const { return frameCount_; }
  // The real time that the last frame's work took, without the wait before it.
  std::chrono::nanoseconds lastFrameWork() const { return lastFrameWork_; }

  CallbackList<>& on(Phase phase) { return phases_[static_cast<std::size_t>(phase)]; }

  // Waits for the clock, then runs one frame.
  void runFrame();
  void step(Duration elapsed);
  // Work that waits for the time between frames (never before the first one), so that it holds up none: the
  // clock gives it steps while they return true, again between each two frames.
  void setSpareWork(SpareWork work) { spare_ = std::move(work); }

 private:
  std::unique_ptr<Clock> clock_;
  SpareWork spare_;
  std::array<CallbackList<>, static_cast<std::size_t>(Phase::Render) + 1> phases_;
  double frameRate_ = 30;
  Duration now_{};
  std::int64_t frameCount_ = 0;
  std::chrono::nanoseconds lastFrameWork_{};
};

}  // namespace engine
