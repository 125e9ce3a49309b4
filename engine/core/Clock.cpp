#include "engine/core/Clock.h"

#include <thread>
#include <utility>

namespace engine {

Duration WallClock::waitForFrame(Duration period, const SpareWork& spare) {
  using namespace std::chrono;
  const auto now = steady_clock::now();
  if (!std::exchange(started_, true)) {
    lastFrame_ = now;
    return period;
  }
  const auto length = duration_cast<steady_clock::duration>(period);
  if (now < lastFrame_ + 2 * length) {
    lastFrame_ += length;
    while (spare && steady_clock::now() + length / 3 < lastFrame_ && spare()) {
    }
    std::this_thread::sleep_until(lastFrame_);
    return period;
  }
  // Far behind: catch up in one step, but do not let a suspended device fast-forward the story.
  const double elapsed = duration<double>(now - std::exchange(lastFrame_, now)).count();
  return std::max(period, fromSeconds(std::min(elapsed, 0.25)));
}

}  // namespace engine
