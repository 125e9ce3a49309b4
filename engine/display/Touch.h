#pragma once

#include "engine/display/DisplayObject.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// What the device reports, in window pixels.
struct TouchInput {
  int id;
  TouchPhase phase;
  Point position;
  // In milliseconds; none takes the time of the frame that delivers it.
  std::optional<std::int64_t> time{};
};

// One finger, as of the current event.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Point global, previousGlobal;  // in stage coordinates
  // Of the event, in milliseconds: the device's clock on a desktop, the frame clock's in tests.
  std::int64_t time = 0;
  // The object hit when the touch began, then its ancestors.
  std::vector<Weak<DisplayObject>> chain;

  // None once it is gone.
  Ref<DisplayObject> target() const { return chain.empty() ? nullptr : chain.front().lock(); }
  bool isTouching(const DisplayObject* object) const {
    for (const auto& link : chain) {
      if (object && link.lock().get() == object) return true;
    }
    return false;
  }

  Point getLocation(const DisplayObject& space) const { return space.globalToLocal(global); }
  Point getPreviousLocation(const DisplayObject& space) const { return space.globalToLocal(previousGlobal); }
  Point getMovement(const DisplayObject& space) const {
    return getLocation(space) - getPreviousLocation(space);
  }
};

}  // namespace engine
