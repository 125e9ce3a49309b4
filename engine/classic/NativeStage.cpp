#include "engine/classic/NativeStage.h"

#include "engine/core/FrameLoop.h"

namespace engine::classic {
namespace {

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

void NativeStage::onTouchChanged(const Touch& touch) {
  const auto pressed = spriteOf(touch.target().get());
  if (touch.phase == TouchPhase::Began) {
    send(pressed, MouseEvent::MOUSE_DOWN, touch.global);
  } else if (touch.phase == TouchPhase::Ended) {
    const auto released = spriteOf(hitTest(touch.global));
    send(released, MouseEvent::MOUSE_UP, touch.global);
    if (released == pressed) send(released, MouseEvent::CLICK, touch.global);
  }
}

}  // namespace engine::classic
