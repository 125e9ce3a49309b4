#pragma once

#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"

namespace app {

// The way into the books from anywhere: a ribbon at the top-left corner that slides in the handbook's
// button at the top-right and the user centre's avatar at the top-left.
class TopBar : public Sprite {
 public:
  // The top-bar layer.
  static inline PerRun<Weak<Sprite>> parent;

  static TopBar& instance();
  // The bar in its resting look, and touches on for it and the content layer.
  static void show();
  // Only makes the bar invisible.
  static void hide();
  // Hides the bar on a screen of the design's own size, where it would lie over a scene; a debugging runtime
  // keeps it.
  static void hideOnDesignScreen();
  // Whether the content layer and the bar take touches.
  static void enable(bool value);

  TopBar();

  // The resting look: ribbon out, the two buttons away.
  void reset();
  void showBookAndAvatar(bool autoHide = true);
  void hideBookAndAvatar();
  void avatarClickedHandler();
  void bookClickedHandler();

  const Ref<Button>& ribbon() const { return ribbon_; }
  const Ref<Button>& bookButton() const { return book_; }
  const Ref<Button>& avatarButton() const { return avatar_; }

 private:
  Ref<Button> addButton(const char* picture, const char* name, void (TopBar::*clicked)());
  void stopMotion();
  void onRibbon();

  Ref<Button> ribbon_, book_, avatar_;
  double bookWidth_ = 0, avatarWidth_ = 0;
  bool hiding_ = false;
  Tween autoHide_;
};

}  // namespace app
