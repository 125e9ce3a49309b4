#pragma once

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace engine {
class TouchEvent;
}

namespace app {

class ElasticButton;
class Prompt;

// The bird that flies across a scene. Caught, it leaves the scene, is shown again as a modal pop-up with its
// card, and closes itself. A plain sprite, not a Container: taken out of the scene it must not be disposed.
class DurvanBird : public Sprite {
 public:
  // Set by the scene before `fly`.
  Ref<Image> img;  // the bird's card
  Ref<Image> bg;   // behind the card
  Ref<MovieClip> bird;
  Ref<ElasticButton> close;
  int crtIndex = 0;
  // Catching the bird pauses every tween and delayed call of the app until the card closes.
  bool pause = true;
  // Once the card has closed, the tweens resumed.
  Action closed;

  // From the right edge to the left one, bobbing; the scene adds the bird right after.
  void fly();
  // As its close button does; nothing unless the card is up.
  void closeCard();

 private:
  void onEnterFrame();
  void onTouch(TouchEvent& event);
  void openCard();
  void onHintTouch(TouchEvent& event);
  void onClose();

  double speed_ = -10;
  double phase_ = 0;
  double baseY_ = 0;
  bool isFirst_ = false;
  Weak<Prompt> bubble_;
  Ref<Image> hint_;
};

}  // namespace app
