#pragma once

#include "engine/display/Stage.h"

namespace engine::classic {

// Bubbles from the innermost sprite under the finger.
class MouseEvent : public Event {
 public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  // A release on the sprite that was pressed.
  static constexpr const char* CLICK = "click";

  MouseEvent(const char* type, Point global) : Event(type, true), global(global) {}

  const Point global;
};

// The stage of the classic display list: the whole screen in pixels, unscaled, drawn above the GPU tree.
class NativeStage : public Stage {
 public:
  double fullScreenWidth() const { return stageWidth(); }
  double fullScreenHeight() const { return stageHeight(); }

  double frameRate() const;
  void setFrameRate(double framesPerSecond);

 protected:
  void onTouchChanged(const Touch& touch) override;
};

}  // namespace engine::classic
