#pragma once

#include "app/Prelude.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The lion's tail at the bottom-left corner; a tap makes the lion say its last line again.
class TailBar : public Sprite {
 public:
  // The top-bar layer.
  static inline PerRun<Weak<Sprite>> _parent;

  static TailBar& instance();
  // Slides in over 1 s and only then takes taps.
  static void show();
  // Slides away and sends the lion away too.
  static void hide();

  TailBar();

 private:
  void onTouch(TouchEvent& event);

  Ref<MovieClip> tail_;
};

}  // namespace app
