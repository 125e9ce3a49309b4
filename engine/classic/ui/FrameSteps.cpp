/*
 * Measures the time between two runs of the timer step and passes it to the registered steps, the
 * first counting from construction.
 */
#include "engine/classic/ui/FrameSteps.h"

namespace engine::classic::ui {

FrameSteps::FrameSteps()
    : last_(FrameLoop::current().now()), frames_(Phase::Timers, unowned([this] { advance(); })) {
  frames_.start();
}

void FrameSteps::advance() {
  const Duration now = FrameLoop::current().now();
  const double elapsed = std::chrono::duration<double, std::milli>(now - std::exchange(last_, now)).count();
  steps_(elapsed);
}

}  // namespace engine::classic::ui
