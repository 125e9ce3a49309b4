#pragma once

#include "app/Prelude.h"
#include "engine/classic/Classic.h"

namespace app {

// One dot of the logo's field. Half the dots twinkle between their floor and full alpha; the rest keep the
// alpha they were given.
class Star : public classic::Sprite {
 public:
  Star();

  // One frame of twinkling; nothing for a dot that does not twinkle.
  void step();

  double brightness() const { return brightness_; }
  double speedA() const { return speedA_; }
  bool reverse() const { return reverse_; }
  bool twinkles() const { return twinkles_; }

 private:
  double brightness_;
  double speedA_;
  bool reverse_;
  bool twinkles_;
};

}  // namespace app
