/*
 * Lights nine dragons with a beam that a finger shines through a turnable prism, then swaps them
 * for a wall of dragons. Touches set angles and start fades; onFrame turns the angles into an
 * outgoing one and, at full beam, hands it to addColor, which finds the dragon under the beam and
 * raises its level. The ninth dragon shuts touch off and sends the event; addDragonWall, showWall
 * and wallDone then follow one another by timers. A level outlasts an interrupted beam, whereas
 * the count of waiting frames starts again.
 */
#include "app/views/module2/TriangularPrism.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180;
constexpr double sector = 30 * degree;

// The wall's dragons in the wall group: the first in the middle, then alternately farther out.
constexpr std::array<Point, TriangularPrism::DRAGONS> wallDragons{{{459, 114},
                                                                   {363, 113},
                                                                   {567, 113},
                                                                   {251, 115},
                                                                   {664, 114},
                                                                   {136, 113},
                                                                   {783, 113},
                                                                   {15, 111},
                                                                   {875, 106}}};

// std::remainder can return either end of -pi to pi; moving -pi to pi leaves one value for that
// direction. The ranges in angleArr are written for this span: 280 degrees has to come in as -80
// to match one.
double wrapped(double angle) {
  angle = std::remainder(angle, 2 * pi);
  return angle <= -pi ? angle + 2 * pi : angle;
}

// The screen's y runs downward, so angles grow clockwise: a point straight below CENTRE gives pi /
// 2.
double angleAbout(Point point) {
  return std::atan2(point.y - TriangularPrism::CENTRE.y, point.x - TriangularPrism::CENTRE.x);
}

}  // namespace

TriangularPrism::TriangularPrism(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  addChild(getImage("prism-bg"));
  for (int d = 0; d < DRAGONS; ++d) {
    Dragon& dragon = dragons_[d];
    const std::string number = std::to_string(d + 1);
    dragon.picture = getImage("part" + number);
    dragon.glowGroup = addChild(make<Sprite>());
    dragon.glowGroup->setName("glow" + number);
    // Two opacities multiply here: the group's follows the beam, and the glow's inside it rises
    // once, when the dragon lights. With the beam on an unlit dragon there is thus still no glow
    // to see.
    dragon.glowGroup->setAlpha(0);
    dragon.glow = dragon.glowGroup->addChild(getImage("shadow" + number));
    if (dragon.glow) {
      dragon.glow->setPivot(dragon.glow->width() / 2, dragon.glow->height() / 2);
      dragon.glow->setAlpha(0);
    }
    if (!dragon.picture) continue;
    dragon.picture->setName("part" + number);
    dragon.picture->setPosition(posArr[d].x, posArr[d].y);
    dragon.picture->setAlpha(0);
    dragon.glowGroup->setPosition(posArr[d].x + dragon.picture->width() / 2,
                                  posArr[d].y + dragon.picture->height() / 2);
    addChild(dragon.picture);
  }

  lightInput_ = addChild(getImage("light-input"));
  if (lightInput_) {
    lightInput_->setName("lightInput");
    // Pivoted at its right end, the picture reaches left from CENTRE at rotation 0, which is why
    // onFrame adds pi to point it at the finger.
    lightInput_->setPivot(lightInput_->width(), lightInput_->height() / 2);
    lightInput_->setPosition(CENTRE.x, CENTRE.y);
    lightInput_->setAlpha(0);
  }
  lightOut_ = addChild(getImage("light-out"));
  if (lightOut_) {
    lightOut_->setName("lightOut");
    lightOut_->setPivot(0, lightOut_->height() / 2);
    lightOut_->setPosition(CENTRE.x, CENTRE.y);
    lightOut_->setAlpha(0);
  }
  // Added after both beams, so it covers the point where they meet.
  prism_ = addChild(getImage("light-prism"));
  if (prism_) {
    prism_->setName("prism");
    prism_->setPivot(prism_->width() / 2, prism_->height() * 2 / 3);
    prism_->setPosition(CENTRE.x, CENTRE.y);
  }
  addClose();

  addEventListener(TouchEvent::TOUCH, {this, &TriangularPrism::onTouch});
  addEventListener(Event::ENTER_FRAME, {this, &TriangularPrism::onFrame});
}

// Works in the prism's own frame: phi comes off first and is added back at the end. The source
// falls into one of twelve 30-degree sectors, and the result swings up to 30 degrees either way
// from its face's base. For theta 100 and phi 0 degrees, n is 3, r is 10 and the base 270, so 280
// wraps to -80; for theta 70, n is 2, r is 10, and 270 - 20 wraps to -110.
double TriangularPrism::applyAngle2(double theta, double phi) {
  double rho = std::fmod(theta - phi, 2 * pi);
  if (rho < 0) rho += 2 * pi;
  // A rounding may leave a full turn, or a quotient of 12.
  const int n = std::clamp(static_cast<int>(std::floor(rho / sector)), 0, 11);
  const double r = rho - n * sector;
  // Each face takes 120 degrees of input, from 30 to 150, 150 to 270 and 270 to 30.
  const double base = n >= 1 && n <= 4 ? 270 * degree : n >= 5 && n <= 8 ? 30 * degree : 150 * degree;
  // Even sectors measure from their far end and odd ones from their near end, which keeps the beam
  // from jumping within a face: at 60 degrees sectors 1 and 2 both give 30, at 90 sectors 2 and 3
  // both give 0.
  const double deviation = n % 2 == 0 ? sector - r : r;
  const double sign = n % 4 == 0 || n % 4 == 3 ? 1 : -1;
  return wrapped(base + sign * deviation + phi);
}

// The gaps between ranges are misses: 0.05 lies between -0.04 and 0.16 and gives -1. No range
// spans the seam at pi, so plain comparisons are enough.
int TriangularPrism::areaIndexOf(double angle) const {
  for (int d = 0; d < DRAGONS; ++d) {
    if (angle > angleArr[d].first && angle < angleArr[d].second) return d;
  }
  return -1;
}

void TriangularPrism::onTouch(TouchEvent& event) {
  if (allLit_) return;
  for (const Touch* touch : event.getTouches(this)) {
    if (prism_ && touch->isTouching(prism_.get())) {
      if (touch->phase == TouchPhase::Moved) turnPrism(*touch);
      // A touch on the prism ends here, so turning it neither moves the light nor switches it.
      continue;
    }
    if (closeBtn && touch->isTouching(closeBtn.get())) continue;
    switch (touch->phase) {
      case TouchPhase::Began: lightOn(*touch); break;
      case TouchPhase::Moved: crtRotation_ = angleAbout(touch->getLocation(*this)); break;
      case TouchPhase::Ended: lightOff(); break;
      case TouchPhase::Stationary: break;
    }
  }
}

// Crossing the seam left of CENTRE, say from 179 to -179 degrees, gives -358 instead of 2. That is
// the same rotation, and applyAngle2 takes out full turns.
void TriangularPrism::turnPrism(const Touch& touch) {
  const double turn = angleAbout(touch.getLocation(*this)) - angleAbout(touch.getPreviousLocation(*this));
  prism_->setRotation(prism_->rotation() + turn);
}

void TriangularPrism::lightOn(const Touch& touch) {
  // lightOff has faded the last glow group out; forgetting it here makes addColor fade it in again
  // even if the beam returns to the same dragon.
  lastAreaIndex_ = -1;
  crtRotation_ = angleAbout(touch.getLocation(*this));
  inFade_.kill();
  outFade_.kill();
  inFade_ = tween(lightInput_, 0.5).alpha(1);
  outFade_ = tween(lightOut_, 1).alpha(1);
}

void TriangularPrism::lightOff() {
  inFade_.kill();
  outFade_.kill();
  inFade_ = tween(lightInput_, 1).alpha(0);
  outFade_ = tween(lightOut_, 0.5).alpha(0);
  if (crtAreaIndex_ >= 0) {
    fadeGlowGroup(crtAreaIndex_, 0);
    // No dragon has this index, so the next beam starts its waiting count from 0.
    crtAreaIndex_ = -1;
  }
}

void TriangularPrism::onFrame() {
  const double out = applyAngle2(crtRotation_, prism_ ? prism_->rotation() : 0);
  if (lightInput_) lightInput_->setRotation(pi + crtRotation_);
  if (!lightOut_) return;
  lightOut_->setRotation(out);
  // Only a beam at full strength, neither coming nor going, lights anything.
  if (lightOut_->alpha() >= 1 && !outFade_.active()) addColor(out);
}

// On arriving at a dragon areaCount_ is 0, and on the 17th frame it is 16, which passes the wait
// and takes a fresh level from 0 to 1. Held without a break, that level reads LIGHT_LEVEL on the
// 57th frame.
void TriangularPrism::addColor(double angle) {
  const int d = areaIndexOf(angle);
  areaCount_ = d == crtAreaIndex_ ? areaCount_ + 1 : 0;
  crtAreaIndex_ = d;
  if (d < 0) {
    if (lastAreaIndex_ >= 0) fadeGlowGroup(lastAreaIndex_, 0);
    lastAreaIndex_ = -1;
    return;
  }
  // Fades start on a change of dragon only, not on each frame the beam rests.
  if (d != lastAreaIndex_) {
    if (lastAreaIndex_ >= 0) fadeGlowGroup(lastAreaIndex_, 0);
    lastAreaIndex_ = d;
    fadeGlowGroup(d, 1);
  }
  if (areaCount_ <= WAIT_FRAMES) return;
  // Only one step reads the lighting level, so each dragon lights once.
  if (levels_[d] == LIGHT_LEVEL) light(d);
  levels_[d] = std::min(100, levels_[d] + 1);
  if (dragons_[d].picture) dragons_[d].picture->setAlpha(litLevel(d));
}

void TriangularPrism::fadeGlowGroup(int d, double alpha) {
  tween(dragons_.at(d).glowGroup, 0.5).alpha(alpha);
}

void TriangularPrism::light(int d) {
  SoundAssets::playSFX("dragonlighton");
  tween(dragons_[d].glow, 0.5).alpha(1);
  if (++count_ == DRAGONS) allLit();
}

// Reached through addColor, so the beam has finished fading in and no running fade has to be
// killed. Its falling opacity then keeps onFrame from calling addColor again.
void TriangularPrism::allLit() {
  allLit_ = true;
  if (closeBtn) closeBtn->setVisible(false);
  inFade_ = tween(lightInput_, 1).alpha(0);
  outFade_ = tween(lightOut_, 0.5).alpha(0);
  tween(prism_, 2).alpha(0);
  dispatchEventWith(ADD_CARD);
}

void TriangularPrism::onCloseClick(Event& event) {
  // A press just before the ninth dragon lit clicks during the rewards: the wall must still come.
  if (allLit_ && !isWin()) return;
  DurvanGame::onCloseClick(event);
}

void TriangularPrism::addDragonWall() {
  // A second call would run the timers again and build a second wall.
  if (wallStarted_) return;
  wallStarted_ = true;
  for (const int d : {crtAreaIndex_, lastAreaIndex_}) {
    if (d >= 0) fadeGlowGroup(d, 0);
  }
  for (int d = 0; d < DRAGONS; ++d) tween(dragons_[d].picture, 0.3).delay(d * 0.2).alpha(0);
  // The last picture starts to fade at 1.6 s and is gone at 1.9; the wall follows at 2.3.
  delayedCall(DRAGONS * 0.2 + 0.5, {this, &TriangularPrism::showWall});
}

void TriangularPrism::showWall() {
  if (const auto title = addChild(getImage("wall-title"))) title->setPosition(447, 98);
  if (const auto words = addChild(getImage("wall-word"))) words->setPosition(92, 516);
  const auto wall = addChild(make<Sprite>());
  wall->setName("wall");
  wall->setPosition(0, 171);
  wall->addChild(getImage("wall"));
  for (int i = 0; i < DRAGONS; ++i) {
    const auto dragon = wall->addChild(getImage("dragon" + std::to_string(i + 1)));
    if (!dragon) continue;
    dragon->setPosition(wallDragons[i].x, wallDragons[i].y);
    dragon->setAlpha(0);
    tween(dragon, 0.3).delay(i * 0.1).alpha(1);
  }
  // The last dragon starts at 0.8 s and is fully in at 1.1; wallDone comes at 1.4.
  delayedCall(DRAGONS * 0.1 + 0.5, {this, &TriangularPrism::wallDone});
}

void TriangularPrism::wallDone() {
  if (closeBtn) closeBtn->setVisible(true);
  // From here onCloseClick lets a click through again.
  setIsWin(true);
}

}  // namespace app
