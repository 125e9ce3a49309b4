/*
 * Places a mask at its tray slot and glides it back there in half a second.
 */
#include "app/views/components/OperaMask.h"

#include "engine/anim/Tween.h"

namespace app {

void OperaMask::setIndex(int value) {
  index_ = value;
  home_ = {971, 190 + 90.0 * value};
  setPosition(home_.x, home_.y);
}

void OperaMask::reset() { tween(this, 0.5).position(home_.x, home_.y); }

}  // namespace app
