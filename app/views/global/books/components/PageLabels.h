#pragma once

#include "app/Prelude.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace app {

// The numbers under the two pages of a spread: on spread s of n, 2s + 1 and 2s + 2, each followed by " / "
// and 2n. They take no touches.
class PageLabels {
 public:
  // Under the left and the right half of a view of that size.
  void add(Sprite& screen, double viewWidth, double viewHeight);
  void show(int spread, int spreads);
  void remove();

  const Ref<TextField>& left() const { return left_; }
  const Ref<TextField>& right() const { return right_; }
  bool added() const { return left_ != nullptr; }

 private:
  Ref<TextField> left_, right_;
};

}  // namespace app
