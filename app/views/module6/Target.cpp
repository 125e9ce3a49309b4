/*
 * Builds a target around the centre of its face and scores arrows by their distance from it.
 * checkArrow stores the score and announces it with an event. After miss, checkArrow refuses every
 * arrow; playScore only shows a picture and changes no score.
 */
#include "app/views/module6/Target.h"

#include "app/views/module6/Arrow.h"
#include "engine/anim/Tween.h"

namespace app {
namespace {

// Distances from the centre, in the target's own points, and what a hit inside each ring scores.
constexpr struct {
  double below;
  int score;
} rings[] = {{23, 10}, {49, 9}, {70, 8}};

// Where the stand holds the face, from its top.
constexpr double faceOnBase = 101;

}  // namespace

Target::Target(Ref<Image> base, Ref<Image> target, double scale) {
  if (base) {
    base->setPosition(-std::floor(base->width() / 2), -faceOnBase);
    addChild(std::move(base));
  }
  if (target) {
    target->setPosition(-target->width() / 2, -target->height() / 2);
    target->setName("face");
    addChild(std::move(target));
  }
  setScale(scale);
}

bool Target::checkArrow(const Arrow& arrow) {
  if (missed) return false;
  // Only the sideways distance counts. Dividing by the scale turns it into the target's own
  // points: 20 off at scale 0.5 is 40, which scores 9.
  const double d = std::abs(arrow.x() - x()) / scaleX();
  for (const auto& ring : rings) {
    // The rings go from small to large, so the first match is the best score; exactly 23 already
    // scores 9.
    if (d < ring.below) {
      score = ring.score;
      // The score is set before this, so listeners can read it.
      dispatchEventWith(HITTED, true);
      return true;
    }
  }
  return false;
}

void Target::playScore(Ref<Image> picture) {
  if (!picture) return;
  picture->setPosition(-std::floor(picture->width() / 2), 0);
  picture->setName("plus");
  addChild(picture);
  tween(picture, 0.5).y(-200).alpha(0.7).onComplete({picture.get(), [shown = picture.get()] {
                                                       shown->removeFromParent(true);
                                                     }});
}

void Target::miss(Ref<Image> picture) {
  missed = true;
  if (!picture) return;
  picture->setPosition(-picture->width() / 2, -picture->height() / 2);
  picture->setName("miss");
  addChild(std::move(picture));
}

}  // namespace app
