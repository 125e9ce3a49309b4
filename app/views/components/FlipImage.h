#pragma once

#include "app/Prelude.h"
#include "engine/display/Image.h"

namespace app {

// A picture that looks turned about one of its edges. `location` from -1 to 1 says how far it is unfolded
// and on which side of its hinge; at 0 it has collapsed onto the hinge.
class FlipImage : public Image {
 public:
  // `coherent` is kept for callers that pass it; the corners do not depend on it.
  explicit FlipImage(Ref<Texture> texture, bool horizontal = false, bool minToMax = false,
                     bool coherent = false);

  double location() const { return location_; }
  // Clamped to -1..1; moves the corners at once.
  void setLocation(double value);

  const bool horizontal;
  const bool minToMax;
  const bool coherent;

 private:
  double location_ = 0;
};

}  // namespace app
