#pragma once

#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/display/Sprite.h"

namespace app {

// The hint claw on a spot the player may tap: it shakes with its light on every few seconds until it is
// deactivated. It has no touch handling of its own.
class Craw : public Sprite {
 public:
  // Adds itself to `parent` and starts at once.
  Craw(Ref<DisplayObject> claw, Ref<DisplayObject> light, Sprite& parent);

  // Starts shaking now, and again after a pause drawn anew here.
  void active();
  void deActive();

  int index = 0;

 protected:
  void onDispose() override;

 private:
  void shake();
  void onShaken();

  Ref<DisplayObject> light_;
  double delaySeconds_ = 3;
  double restRotation_ = 0;
  Tween shake_, next_;
};

}  // namespace app
