#pragma once

#include "app/views/components/OperaMask.h"
#include "engine/display/Canvas.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"

namespace app {

// A head on a body that sway against each other with a swing that dies away. On the opera stage it also
// hangs on a rope from (x of stagePt, 0): it drops to stagePt, swings when pushed, counts down and rises
// again. Its user calls `shake` (and `countDown`, when it counts) every frame.
class OperaBody : public Sprite {
 public:
  // Seconds the drop takes per 1024 points of height.
  static constexpr double DROP_TIME = 1.5;

  // Set before `reset`.
  int index = 0;
  std::string type;
  Point enterPt;
  // The resting place on the stage, and the rope's length as its y. None for a figure that only sways.
  std::optional<Point> stagePt;
  // From the body's pivot to the head's.
  Point offsetsXY;
  // Where a mask sits on the head, in the head's coordinates.
  Point maskPos;
  // Lifts the head's pivot.
  double fixY = 0;
  Ref<Image> head, body;
  // Behind the countdown number; without one there is no countdown.
  Ref<Image> countBG;

  bool dragging = false;
  bool isMatched = false;
  // From the end of the drop until the figure starts to leave.
  bool ready = false;
  // Frames left to wait.
  int timeCount = 240;
  // The user's, drawn by it from above the figure's place down to the figure.
  Ref<Canvas> rope;

  // A figure that only sways, built and swaying, that takes no touches.
  static Ref<OperaBody> swaying(Ref<Image> body, Ref<Image> head, Point offsetsXY);

  // Builds the figure from head, body, offsetsXY and fixY; hangs it at enterPt when it has a stagePt.
  void reset(bool shake = true);
  // One frame of sway and swing.
  void shake();
  // A sway of `value` radians that fades to nothing over `sec` seconds.
  void startShakeHead(double value, double sec);
  void startShakeBody(double value, double sec);
  // A swing of |value| radians that starts on the side of its sign and fades over `sec` seconds.
  void swing(double value, double sec);

  // Each takes the full drop time from wherever the figure is, to stagePt or back to enterPt.
  void playEnter(bool needCount = true);
  void playExit(Action callback = {});

  // The pendulum's angle; setting it places the figure on the rope's circle.
  double angle() const { return angle_; }
  void setAngle(double value);

  // With `isAuto` (the player's match) the figure counts as matched and no longer takes touches.
  void addMask(const Ref<OperaMask>& mask, bool isAuto = true);
  // One frame of the countdown.
  void countDown();

 private:
  struct Sway {
    double amplitude = 0, fade = 0;
    void start(double value, double sec);
    // Towards 0, where it stops.
    void fadeOut();
  };

  void onTouch(TouchEvent& event);
  void onEntered();
  double pushAngle(const Touch& touch) const;
  double duration() const;

  Ref<Sprite> headHolder_ = make<Sprite>();
  Ref<TextField> countTxt_;
  bool needCount_ = false;
  int swayCount_ = 0, swayStep_ = 1;
  Sway headSway_, bodySway_;
  int swingCount_ = 0, swingStep_ = 1;
  Sway swing_;
  double angle_ = 0;
};

}  // namespace app
