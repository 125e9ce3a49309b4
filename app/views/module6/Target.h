#pragma once

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

class Arrow;

// A target of the archery game: a stand and a face, scaled as a whole. Its origin is the face's centre, from
// which a hit is measured.
class Target : public Sprite {
 public:
  // Bubbling, when an arrow has struck.
  static constexpr const char* HITTED = "targetHitted";

  Target(Ref<Image> base, Ref<Image> target, double scale = 1);

  // Takes the arrow, scoring 10, 9 or 8 by its distance from the centre, unless the target is marked missed or
  // the arrow is too far off.
  bool checkArrow(const Arrow& arrow);
  // The points won, rising from the face.
  void playScore(Ref<Image> picture);
  void miss(Ref<Image> picture);

  bool missed = false;
  // 0 until hit.
  int score = 0;
};

}  // namespace app
