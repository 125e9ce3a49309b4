#include "engine/core/FrameSubscription.h"

namespace engine {

void FrameSubscription::start() {
  FrameLoop& loop = FrameLoop::current();
  if (loop_ == &loop) return;
  stop();
  loop.on(phase_).add(action_);
  loop_ = &loop;
}

void FrameSubscription::stop() {
  FrameLoop* joined = std::exchange(loop_, nullptr);
  // A holder may outlive the Runtime, and with it the loop it joined.
  if (joined && joined == FrameLoop::find()) joined->on(phase_).remove(action_);
}

}  // namespace engine
