/*
 * Places robes and their shadows on an ellipse from one shared angle. initCircle launches the
 * items one after another into the front or back holder, setAngle moves them all through place,
 * and tweenPlay eases the angle to a whole step and reports the robe that came to the front.
 * launch and place both take their geometry from placeOf, so a robe flies to where place would put
 * it.
 */
#include "app/views/module1/ClothCircle.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Ease.h"

namespace app {

namespace {
constexpr double pi = std::numbers::pi;
}

ClothCircle::Place ClothCircle::placeOf(int index, double angle) const {
  // A quarter turn is added so that item 0 is at the front at angle 0. There s is 1, giving
  // position (0, 20) and scale 1; at the very back depth is 0.5, whose square 0.25 is raised to
  // 0.5.
  const double a = angle + pi / 2 + index * dAngle_;
  const double s = std::sin(a), c = std::cos(a);
  const double depth = (((1 + s) / 2) + 1) / 2;
  return {.position = {RX * c, RY * s - 70},
          .shadow = {RX * c, RY * s - 50 - (1 + s) * 25},
          .scale = std::max(depth * depth, 0.5),
          .offset = (1 + s) / 2,
          .front = s > 0};
}

void ClothCircle::initCircle() {
  n_ = static_cast<int>(dataArr.size());
  if (n_ == 0) return;
  dAngle_ = 2 * pi / n_;
  // Only shadows are added to this sprite, so the robes in sp1 and sp2 are not dimmed.
  setAlpha(0.3);
  if (!shadows_) shadows_ = addChild(make<Sprite>());
  for (int i = 0; i < n_; ++i) {
    const Ref<Cloth2>& item = dataArr[i];
    const Place at = placeOf(i, angle_);
    item->index = i;
    item->initCloth();
    item->setPosition(290, 20);
    item->setScale(at.scale);
    item->setOffset(at.offset);
    auto shadow = imageOf(light);
    if (shadow) {
      shadow->setPivot(shadow->width() / 2, shadow->height() / 2);
      shadow->setPosition(at.shadow.x, at.shadow.y);
      shadow->setScale(at.scale);
      shadows_->addChild(shadow);
    }
    // Pushed even when null, to keep the indexes in step with dataArr.
    shadowImages_.push_back(shadow);
    delayedCall(i * 0.2, {this, [this, i] { launch(i); }});
  }
  // With 5 items the last flight starts at 0.8 s and ends at 1.8 s, before this call at 2.5 s.
  delayedCall(n_ / 2.0, {this, [this] { readyCallback(); }});
}

void ClothCircle::launch(int index) {
  if (index >= static_cast<int>(dataArr.size())) return;
  const Ref<Cloth2>& item = dataArr[index];
  const Place to = placeOf(index, angle_);
  if (const auto& holder = to.front ? sp1 : sp2) holder->addChild(item);
  item->playEnter(to.position);
}

void ClothCircle::setAngle(double value) {
  if (n_ == 0) return;
  angle_ = std::fmod(value, 2 * pi);
  if (angle_ < 0) angle_ += 2 * pi;
  // A whole turn that comes out a hair short is no turn.
  if (2 * pi - angle_ < 1e-9) angle_ = 0;
  place();
}

void ClothCircle::place() {
  for (int i = 0; i < n_ && i < static_cast<int>(dataArr.size()); ++i) {
    const Ref<Cloth2>& item = dataArr[i];
    const Place at = placeOf(i, angle_);
    item->setPosition(at.position.x, at.position.y);
    item->setScale(at.scale);
    item->setOffset(at.offset);
    const auto& holder = at.front ? sp1 : sp2;
    if (holder && item->parent() != holder.get()) holder->addChild(item);
    if (const auto& shadow = shadowImages_[i]) {
      shadow->setPosition(at.shadow.x, at.shadow.y);
      shadow->setScale(at.scale);
    }
  }
}

void ClothCircle::startDrag() { snap_.kill(); }

void ClothCircle::tweenPlay(double speedX) {
  if (n_ == 0) return;
  snap_.kill();
  double q = angle_ / dAngle_;
  // A step or half step that division leaves a hair off is taken as it stands.
  if (const double half = std::round(q * 2) / 2; std::abs(q - half) < 1e-9) q = half;
  // With q at 1.4, no speed settles on step 1, a speed of 0.1 on 0 and -0.1 on 3.
  const int e = std::abs(speedX) > 0.05 ? 1 : 0;
  int step;
  if (speedX == 0) {
    step = static_cast<int>(std::floor(q + 0.5));
  } else if (speedX > 0) {
    step = static_cast<int>(std::floor(q)) - e;
  } else {
    step = static_cast<int>(std::ceil(q)) + e;
  }
  snap_ =
      tween(this, std::abs(speedX) > 0.02 ? 1 : 0.5)
          .property(
              "angle", [this] { return angle_; }, [this](double value) { setAngle(value); }, step * dAngle_)
          .ease(ease::backOut)
          .onComplete({this, [this, step] { snapped(step); }});
}

void ClothCircle::snapped(int step) {
  // The robe in front is the one whose index cancels the step: with 5 robes, step 2 gives 3 and
  // step -1 gives 1.
  const int j = ((n_ - step) % n_ + n_) % n_;
  if (j >= static_cast<int>(dataArr.size())) return;
  checkIndex(dataArr[j]->type);
}

}  // namespace app
