#include "engine/ui/Button.h"

namespace engine {

Button::Button(Ref<DisplayObject> picture) {
  addChild(std::move(picture));
  addEventListener(TouchEvent::TOUCH, {this, &Button::onTouch});
}

void Button::onTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(this, TouchPhase::Ended);
  if (touch && stage() && hitTest(touch->getLocation(*this))) trigger();
}

}  // namespace engine
