/*
 * Advances the loop's time frame by frame: runFrame asks the clock how much time the next frame
 * stands for, and step adds it and runs the phases in order.
 */
#include "engine/core/FrameLoop.h"

namespace engine {

void FrameLoop::setFrameRate(double framesPerSecond) {
  // Written as a negation so that NaN is refused too. The second test refuses rates so high that
  // the period rounds to zero.
  if (!(framesPerSecond > 0) || fromSeconds(1 / framesPerSecond) == Duration::zero()) {
    logWarning(LogCategory::Core, "frame rate ", framesPerSecond, " refused: it must be a positive number");
    return;
  }
  frameRate_ = framesPerSecond;
}

std::int64_t FrameLoop::milliseconds() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(now_).count();
}

void FrameLoop::runFrame() {
  static const SpareWork none;
  step(clock_->waitForFrame(framePeriod(), frameCount_ > 0 ? spare_ : none));
}

void FrameLoop::step(Duration elapsed) {
  const auto start = std::chrono::steady_clock::now();
  // Time and count move first, so the callbacks of each phase see the values of this frame.
  now_ += elapsed;
  ++frameCount_;
  for (auto& phase : phases_) phase();
  lastFrameWork_ = std::chrono::steady_clock::now() - start;
}

}  // namespace engine
