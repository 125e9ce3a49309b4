#pragma once

#include "engine/classic/ui/PriorityList.h"
#include "engine/core/FrameSubscription.h"

namespace engine::classic::ui {

// The framework's frame loop: every frame, on the engine's timer step, it steps each registered object with
// the milliseconds since the last frame, the highest priority first (among equal priorities, the one added
// last first).
class FrameSteps {
 public:
  using Step = Callback<double>;

  FrameSteps();

  // Adding a step again moves it to the new priority.
  void add(Step step, int priority = 0) { steps_.add(std::move(step), priority); }
  void remove(const Step& step) { steps_.remove(step); }
  int size() const { return steps_.size(); }

 private:
  void advance();

  PriorityList<double> steps_;
  Duration last_;
  FrameSubscription frames_;
};

}  // namespace engine::classic::ui
