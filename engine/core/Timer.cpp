/*
 * Ticks by comparing a due time with the frame loop's clock.
 */
#include "engine/core/Timer.h"

#include "engine/core/FrameLoop.h"

namespace engine {

Timer::Timer(double delayMilliseconds, int repeatCount)
    : delay_(fromSeconds(std::max(1.0, delayMilliseconds) / 1000)), repeatCount_(repeatCount) {}

void Timer::start() {
  if (running_ || finished()) return;
  running_ = true;
  nextTick_ = FrameLoop::current().now() + delay_;
  ticks_.start();
}

void Timer::stop() {
  running_ = false;
  ticks_.stop();
}

void Timer::reset() {
  stop();
  currentCount_ = 0;
}

void Timer::advance() {
  while (running_ && !disposed() && nextTick_ <= FrameLoop::current().now()) {
    // Counting from the due time avoids drift: 100 ms ticks first checked at 250 ms fire twice,
    // with 300 next.
    nextTick_ += delay_;
    ++currentCount_;
    if (finished()) stop();
    dispatchEventWith(TIMER);
    // Asked again, since a TIMER listener may have called reset.
    if (finished()) dispatchEventWith(TIMER_COMPLETE);
  }
}

}  // namespace engine
