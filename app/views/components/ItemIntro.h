#pragma once

#include <optional>

#include "app/Prelude.h"
#include "engine/core/Geometry.h"
#include "engine/core/Time.h"
#include "engine/display/Sprite.h"

namespace engine {
class TouchEvent;
}

namespace app {

class ElasticButton;

// A modal card that introduces an object. A touch in its hot area, or its close button, shrinks it away and
// then sends OPEN or CLOSE; whoever listens removes and disposes it.
class ItemIntro : public Sprite {
 public:
  static constexpr const char* OPEN = "ItemIntroOpen";
  static constexpr const char* CLOSE = "ItemIntroClose";
  // The card's nominal size; standing at (107, 56) it is centred on the design space.
  static constexpr double W = 809, H = 656;

  // Opens at once as a modal pop-up.
  explicit ItemIntro(int index, std::optional<Rect> rect = std::nullopt);

  void addIntro(Ref<DisplayObject> bg, Ref<DisplayObject> content, Ref<ElasticButton> close);

  int index;
  // In the card's own coordinates; without one the card can only be closed.
  std::optional<Rect> hotArea;

 private:
  void onTouch(TouchEvent& event);
  void onClose();
  void leave(const char* type);
  void reportStay();

  Duration openTime_;
  Ref<ElasticButton> close_;
  bool leaving_ = false;  // the first of the two ways out wins
};

}  // namespace app
