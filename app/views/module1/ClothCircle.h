#pragma once

#include <string>
#include <vector>

#include "app/Prelude.h"
#include "app/views/module1/Cloth2.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Texture.h"
#include "engine/display/Sprite.h"

namespace app {

// The elliptic robe carousel. The host gives the items, the shadow texture, a front and a back holder at the
// carousel's own point and the two callbacks, then calls `initCircle`.
class ClothCircle : public Sprite {
 public:
  static constexpr double RX = 360, RY = 90;

  std::vector<Ref<Cloth2>> dataArr;
  Ref<Texture> light;
  Ref<Sprite> sp1, sp2;  // in front of the emperor, behind him
  Callback<const std::string&> checkIndex;
  Action readyCallback;

  // Flies the items out to their places, one every 0.2 s, and calls `readyCallback` 2.5 s after.
  void initCircle();

  double angle() const { return angle_; }
  // Wraps into [0, 2π) and places every item and shadow. Nothing before `initCircle`.
  void setAngle(double value);

  // Stops a running snap where it stands.
  void startDrag();
  // Snaps to a step after a release at `speedX` (positive while the angle fell), then reports the front robe.
  void tweenPlay(double speedX);

  double dAngle() const { return dAngle_; }

 private:
  struct Place {
    Point position, shadow;
    double scale, offset;
    bool front;
  };
  Place placeOf(int index, double angle) const;
  void launch(int index);
  void place();
  void snapped(int step);

  Ref<Sprite> shadows_;
  std::vector<Ref<Image>> shadowImages_;
  double angle_ = 0;
  int n_ = 0;
  double dAngle_ = 0;
  Tween snap_;
};

}  // namespace app
