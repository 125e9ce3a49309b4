#pragma once

#include "engine/core/EventDispatcher.h"
#include "engine/core/FrameSubscription.h"
#include "engine/core/Time.h"

namespace engine {

// A repeating timer. Pausing or killing tweens does not touch it; it stops when its holder drops it.
class Timer : public EventDispatcher {
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  // A repeat count of 0 repeats for ever.
  explicit Timer(double delayMilliseconds, int repeatCount = 0);

  // Goes on with the ticks that remain; the tick under way at `stop` starts over.
  void start();
  void stop();
  // Stops and forgets the ticks counted.
  void reset();

  bool running() const { return running_; }
  int currentCount() const { return currentCount_; }

 private:
  bool finished() const { return repeatCount_ > 0 && currentCount_ >= repeatCount_; }
  void advance();

  Duration delay_;
  Duration nextTick_{};
  int repeatCount_;
  int currentCount_ = 0;
  bool running_ = false;
  FrameSubscription ticks_{Phase::Timers, {this, &Timer::advance}};
};

}  // namespace engine
