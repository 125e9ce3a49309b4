#pragma once

#include "engine/core/FrameLoop.h"

namespace engine {

// One step of the frame loop, held as a member: it calls its action from `start` to `stop`, and leaves the
// loop when its holder is destroyed, so that no owner has to remember to take itself out.
class FrameSubscription {
 public:
  FrameSubscription(Phase phase, Action action) : phase_(phase), action_(std::move(action)) {}
  ~FrameSubscription() { stop(); }
  FrameSubscription(const FrameSubscription&) = delete;
  FrameSubscription& operator=(const FrameSubscription&) = delete;

  // Starting again changes nothing.
  void start();
  void stop();
  bool started() const { return loop_ != nullptr; }

 private:
  Phase phase_;
  Action action_;
  FrameLoop* loop_ = nullptr;  // the loop joined, compared only: it may be gone by now
};

}  // namespace engine
