/*
 * Turns the touches that reach the stage into finger positions, dragging and mouse events, and
 * keeps one child on top. `fingers_` is the shared state: onTouchChanged updates it, and follow
 * reads it to place the dragged object. The dragged and topmost objects are held weakly, so either
 * may vanish at any time.
 */
#include "engine/classic/NativeStage.h"

#include "engine/core/FrameLoop.h"
#include "engine/display/Painter.h"

namespace engine::classic {
namespace {

// Climbs one step at most: a sprite or null comes back as it is, anything else gives its direct
// parent.
Ref<DisplayObject> spriteOf(DisplayObject* object) {
  return refTo<DisplayObject>(!object || dynamic_cast<Sprite*>(object) ? object : object->parent());
}

void send(const Ref<DisplayObject>& target, const char* type, Point global) {
  MouseEvent event(type, global);
  if (target) target->dispatchEvent(event);
}

}  // namespace

double NativeStage::frameRate() const { return FrameLoop::current().frameRate(); }

void NativeStage::setFrameRate(double framesPerSecond) { FrameLoop::current().setFrameRate(framesPerSecond); }

void NativeStage::startDrag(const Ref<DisplayObject>& object, int touchId) {
  dragged_ = object;
  dragTouch_ = touchId;
  follow();
}

void NativeStage::follow() {
  const auto object = dragged_.lock();
  const auto finger = std::ranges::find(fingers_, dragTouch_, &std::pair<int, Point>::first);
  if (!object || finger == fingers_.end()) return;
  // A position is in the parent's coordinates, so the finger's stage point is converted first.
  const Point at = object->parent() ? object->parent()->globalToLocal(finger->second) : finger->second;
  object->setPosition(at.x, at.y);
}

void NativeStage::keepOnTop(const Ref<DisplayObject>& child) {
  onTop_ = child;
  if (child && child->parent() == this) setChildIndex(child, numChildren());
}

int NativeStage::topIndexFor(const DisplayObject& child) const {
  const auto top = onTop_.lock();
  // With five children and the kept one at index 4, this gives 4, so a newcomer lands beneath it.
  const int index = top && top.get() != &child ? getChildIndex(top) : -1;
  return index < 0 ? numChildren() : index;
}

void NativeStage::onTouchChanged(const Touch& touch) {
  // Listeners run before the finger is recorded. A drag started here for a touch that just began
  // finds no finger yet; the follow() further down places the object.
  touchChanges_(touch);
  const auto finger = std::ranges::find(fingers_, touch.id, &std::pair<int, Point>::first);
  if (touch.phase == TouchPhase::Ended) {
    if (finger != fingers_.end()) fingers_.erase(finger);
    if (touch.id == dragTouch_) dragged_ = {};
  } else if (finger != fingers_.end()) {
    finger->second = touch.global;
  } else {
    fingers_.emplace_back(touch.id, touch.global);
  }
  if (touch.id == dragTouch_ && touch.phase != TouchPhase::Ended) follow();

  const auto pressed = spriteOf(touch.target().get());
  if (touch.phase == TouchPhase::Began) {
    send(pressed, MouseEvent::MOUSE_DOWN, touch.global);
  } else if (touch.phase == TouchPhase::Ended) {
    const auto released = spriteOf(hitTest(touch.global));
    send(released, MouseEvent::MOUSE_UP, touch.global);
    // Both may be null, when no sprite was hit; send then does nothing.
    if (released == pressed) send(released, MouseEvent::CLICK, touch.global);
  }
}

void NativeStage::draw(Painter& painter, const Matrix& matrix, double alpha) const {
  const bool smoothing = painter.smoothing();
  painter.setSmoothing(smoothing && quality_ != StageQuality::Low);
  Stage::draw(painter, matrix, alpha);
  painter.setSmoothing(smoothing);
}

}  // namespace engine::classic
