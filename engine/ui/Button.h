#pragma once

#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"

namespace engine {

// Shows a picture and sends "triggered" when a touch that began on it ends on it.
class Button : public Sprite {
 public:
  explicit Button(Ref<DisplayObject> picture);

 protected:
  virtual void trigger() { dispatchEventWith(Event::TRIGGERED); }

 private:
  void onTouch(TouchEvent& event);
};

}  // namespace engine
