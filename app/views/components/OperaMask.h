#pragma once

#include "app/Prelude.h"
#include "engine/display/Sprite.h"

namespace app {

// A mask that the player drags from the tray, a column at x 971, onto a figure of the same type.
class OperaMask : public Sprite {
 public:
  int index() const { return index_; }
  // Its slot in the tray: the home point becomes (971, 190 + 90 × index), and the mask goes there.
  void setIndex(int value);

  // Back home, after a drop on no fitting figure.
  void reset();

  std::string type;

 private:
  int index_ = 0;
  Point home_;
};

}  // namespace app
