#pragma once

#include "engine/anim/Tween.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"
#include "engine/ui/Layout.h"

namespace engine {

// A window onto a column of items that the player drags and flicks up and down. It never stops touch events,
// so its content and ancestors can tell taps by their own rules; the engine's buttons and lists ask
// `dragging`. Its drag, glide and spring-back are not tweens and go on while tweens are paused. An item that
// sends "resize", as a control does, is placed again with those below it at once.
class ScrollContainer : public Sprite {
 public:
  ScrollContainer(double width, double height, VerticalLayout layout = {});

  void addItem(Ref<DisplayObject> item) { addItemAt(std::move(item), content_->numChildren()); }
  void addItemAt(Ref<DisplayObject> item, int index);
  void removeItem(Ref<DisplayObject> item, bool dispose = false);
  // Places the items again; call it when one that sends no "resize" has changed its size.
  void layOut();

  // Whether a scroll container that the touch began in has taken it for a drag.
  static bool dragging(const Touch& touch);

  // The share of a pull past either end that the content follows; 0 makes the ends rigid.
  void setElasticity(double elasticity) { elasticity_ = elasticity; }
  // How far a touch must move before it drags.
  void setDragThreshold(double points) { dragThreshold_ = points; }

  // Live: beyond 0..max while the content is pulled past an end.
  double verticalScrollPosition() const { return -content_->y(); }
  void setVerticalScrollPosition(double position);
  double maxVerticalScrollPosition() const { return std::max(0.0, contentHeight_ - view_.height); }
  // A tween, so it pauses with the others; a drag takes over from it.
  void scrollToPosition(double position, double seconds);

 protected:
  std::optional<Rect> localRect() const override { return view_; }

 private:
  struct Drag {
    int touchId;
    double startY;
    double startPosition = 0;
    bool scrolling = false;
  };

  void onTouch(TouchEvent& event);
  void onItemResized(Event& event);
  void onEnterFrame();
  void moveTo(double position) { content_->setY(-position); }
  double clamped(double position) const { return std::clamp(position, 0.0, maxVerticalScrollPosition()); }

  const Rect view_;
  const VerticalLayout layout_;
  Ref<Sprite> content_;
  double contentHeight_ = 0;
  double elasticity_ = 0.33;
  double dragThreshold_ = 10;
  std::optional<Drag> drag_;
  double velocity_ = 0;  // points a second
  double lastPosition_ = 0;
  Duration lastFrame_{};
  Tween scroll_;
};

}  // namespace engine
