#pragma once

#include "engine/display/Touch.h"

namespace engine {

// Bubbles from each touch's target to the stage and carries every finger that is down. An object that
// several fingers touch hears it once.
class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH = "touch";

  explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), touches_(std::move(touches)) {}

  const std::vector<Touch>& touches() const { return touches_; }

  // The touches that began on the object or below it, in any phase or in the given one.
  std::vector<const Touch*> getTouches(const DisplayObject* object,
                                       std::optional<TouchPhase> phase = {}) const {
    std::vector<const Touch*> found;
    for (const Touch& touch : touches_) {
      if (phase.value_or(touch.phase) == touch.phase && touch.isTouching(object)) found.push_back(&touch);
    }
    return found;
  }

  // The first of those, or none.
  const Touch* getTouch(const DisplayObject* object, std::optional<TouchPhase> phase = {}) const {
    const auto found = getTouches(object, phase);
    return found.empty() ? nullptr : found.front();
  }

 private:
  std::vector<Touch> touches_;
};

}  // namespace engine
