#pragma once

#include "app/Prelude.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace app {

// A collection card that grows in with a sparkle and then flies off to the top-left corner, where the books
// are opened. Its builder adds the card picture, centred on the card's origin. A plain sprite: it lives in a
// holder that disposes it.
class CollectionCard : public Sprite {
 public:
  explicit CollectionCard(Action callback = {});

  // With `autoHide` the card leaves by itself 2 s after it has grown.
  void show(bool autoHide);
  // Flies to (-470, -320), the screen's corner when the card stands at the centre; then the callback.
  void hide();

 protected:
  void onDispose() override;

 private:
  Action callback_;
  Ref<MovieClip> sparkle_;
};

}  // namespace app
