#pragma once

#include "engine/core/CallbackList.h"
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

// How the whole classic tree is drawn: low draws every scaled picture without smoothing.
enum class StageQuality { Low, High };

// The stage of the classic display list: the whole screen in pixels, unscaled, drawn above the GPU tree.
class NativeStage : public Stage {
 public:
  double fullScreenWidth() const { return stageWidth(); }
  double fullScreenHeight() const { return stageHeight(); }

  double frameRate() const;
  void setFrameRate(double framesPerSecond);

  StageQuality quality() const { return quality_; }
  void setQuality(StageQuality quality) { update(quality_, quality); }

  // The object follows the finger, its registration point (its origin) on the finger's point, from now until
  // the finger lifts or `stopDrag`. One object at a time, as a finger has one point: a new drag ends the
  // last.
  void startDrag(const Ref<DisplayObject>& object, int touchId);
  void stopDrag() { dragged_ = {}; }
  // None when nothing follows a finger.
  Ref<DisplayObject> dragged() const { return dragged_.lock(); }

  // Each touch that began, moved or ended, before the mouse events that it sends.
  CallbackList<const Touch&>& touchChanges() { return touchChanges_; }

  // Keeps the child above every other, whatever is added later; none lets go. One at a time.
  void keepOnTop(const Ref<DisplayObject>& child);

  void draw(Painter& painter, const Matrix& matrix, double alpha) const override;

 protected:
  void onTouchChanged(const Touch& touch) override;
  int topIndexFor(const DisplayObject& child) const override;

 private:
  void follow();

  StageQuality quality_ = StageQuality::High;
  Weak<DisplayObject> dragged_;
  int dragTouch_ = 0;
  // Where each finger down is now, in stage coordinates.
  std::vector<std::pair<int, Point>> fingers_;
  CallbackList<const Touch&> touchChanges_;
  Weak<DisplayObject> onTop_;
};

}  // namespace engine::classic
