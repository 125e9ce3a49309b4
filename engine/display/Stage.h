#pragma once

#include <span>

#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"

namespace engine {

// The top of a display tree, measured in device pixels from the corner of its viewport.
class Stage : public Sprite {
 public:
  Stage();

  // Where in the window the tree is drawn and touched. A new size sends "resize".
  const Rect& viewport() const { return viewport_; }
  void setViewport(const Rect& viewport);
  double stageWidth() const { return viewport_.width; }
  double stageHeight() const { return viewport_.height; }

  // Whether anything in the tree has changed since the last frame was drawn; a frame where neither stage
  // has changed need not be drawn.
  bool changedSinceDrawn() const { return changedIn_ == *drawing; }
  // After a frame has been drawn: what changes from now on counts for the next one.
  static void frameDrawn() { ++*drawing; }

  // One frame's input. Touches that it does not mention are stationary. `now` is the time, in
  // milliseconds, of an event of inputs that bring none.
  void processTouches(std::span<const TouchInput> inputs, std::int64_t now);
  // Sends "enterFrame" to every object of the tree that listens for it.
  void broadcastEnterFrame();

  // Inside the viewport a touch that hits nothing else hits the stage.
  DisplayObject* hitTest(Point local) override;
  void draw(Painter& painter, const Matrix& matrix, double alpha) const override;

 protected:
  // Runs for each touch that began, moved or ended, after the touch event.
  virtual void onTouchChanged(const Touch&) {}

 private:
  static Path pathOf(const Touch& touch);
  void apply(const TouchInput& input);
  void dispatchTouches(const std::vector<int>& ids, std::int64_t time);

  Rect viewport_;
  std::vector<Touch> touches_;
};

}  // namespace engine
