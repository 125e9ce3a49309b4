/*
 * Runs a matching game in which things are dragged to their own target areas and a thermometer
 * shows the temperature of the latest one placed. A touch ends in check, which either sends the
 * thing home or hands it to place; the light's slide then leads to placed, which moves the mercury
 * and counts. The last thing starts a chain of shake, wait and fade that ends with an introduction
 * picture on the emptied board. The steps are linked by tween completions and one delayed call.
 */
#include "app/views/module2/ThermoMeter.h"

#include <algorithm>
#include <string>

#include "app/sound/SoundAssets.h"
#include "engine/anim/Tweener.h"

namespace app {
namespace {

constexpr double restScale = 0.7;
constexpr double rowHeight = 15;

}  // namespace

ThermoMeter::ThermoMeter(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  addBG();
  // Its coordinates are the game's, and it scales about the screen's centre.
  board_ = addChild(make<Sprite>());
  board_->setName("board");
  board_->setPivot(512, 384);
  board_->setPosition(512, 384);

  for (int i = 0; i < ITEMS; ++i) {
    if (const auto line = board_->addChild(getImage("thermo-line"))) {
      line->setPosition(lineX, lineYArr[i]);
      line->setWidth(lineLengthArr[i] + 7);
      line->setHeight(rowHeight);
    }
  }
  // Lines, lights and pans are added in separate loops so that every light lies above all lines
  // and below all pans.
  for (int i = 0; i < ITEMS; ++i) {
    const auto light = board_->addChild(make<Sprite>());
    light->setName(std::string("light-") + itemsStrArr[i]);
    light->setTouchable(false);
    if (const auto line = light->addChild(getImage("thermo-light"))) {
      line->setPosition(lineX, lineYArr[i]);
      line->setWidth(lineLengthArr[i] + 2);
      line->setHeight(rowHeight);
    }
    if (const auto halo = light->addChild(getImage("thermo-halo")))
      halo->setPosition(panPosArr[i].x, panPosArr[i].y);
    // A window as large as the light, one width to its right, so that nothing shows until it slides back.
    const Rect bounds = light->getBounds(light.get());
    // Kept as the window's final place. With x 200 and width 300 the window starts at 500, and
    // place slides it back to 200, uncovering the light from its right end.
    lightBounds_[i] = bounds;
    light->setClipRect(Rect{bounds.x + bounds.width, bounds.y, bounds.width, bounds.height});
    lights_[i] = light;
  }
  for (int i = 0; i < ITEMS; ++i) {
    if (const auto pan = board_->addChild(getImage("thermo-pan")))
      pan->setPosition(panPosArr[i].x, panPosArr[i].y);
  }
  if (const auto thermo = board_->addChild(getImage("thermo"))) thermo->setPosition(152, 19);

  mercury_ = board_->addChild(make<Sprite>());
  mercury_->setName("mercury");
  mercury_->setPosition(MERCURY_AT.x, MERCURY_AT.y);
  mercury_->addChild(getImage("thermo-mercury"));
  // Empty, as for the bottom of the scale, until the first thing is placed.
  mercury_->setClipRect(Rect{0, MERCURY_HEIGHT, 6, MERCURY_HEIGHT});

  thingsGroup_ = board_->addChild(make<Sprite>());
  thingsGroup_->setName("things");
  for (int i = 0; i < ITEMS; ++i) {
    const std::string key = itemsStrArr[i];
    if (const auto home = thingsGroup_->addChild(getImage("thermo-" + key + "-shadow")))
      home->setPosition(itemsPosArr[i].x, itemsPosArr[i].y);
    // The sprite exists even if its picture is missing, so the entries of things_ can be used
    // without a null check.
    const auto thing = thingsGroup_->addChild(make<Sprite>());
    thing->setName(key);
    thing->setPosition(itemsPosArr[i].x, itemsPosArr[i].y);
    thing->addChild(getImage("thermo-" + key));
    thing->addEventListener(TouchEvent::TOUCH,
                            {this, [this, i](TouchEvent& event) { onThingTouch(i, event); }});
    things_[i] = thing;
  }
  addClose();
}

// The top of the visible mercury in the board's coordinates, read from the moving clip window, so
// it changes during the tween.
double ThermoMeter::mercuryLevel() const {
  return MERCURY_AT.y + (mercury_->clipRect() ? mercury_->clipRect()->y : MERCURY_HEIGHT);
}

void ThermoMeter::onThingTouch(int i, TouchEvent& event) {
  const auto& thing = things_[i];
  const Touch* touch = event.getTouch(thing.get());
  if (!touch) return;
  switch (touch->phase) {
    case TouchPhase::Began:
      // A thing still flying home can be caught; its tween would otherwise go on moving it under
      // the finger.
      Tweener::current().killTweensOf(thing);
      // Adding it again to its own group brings it in front of the other things and the shadows.
      thingsGroup_->addChild(thing);
      break;
    case TouchPhase::Moved: {
      const Point movement = touch->getMovement(*this);
      thing->setPosition(thing->x() + movement.x, thing->y() + movement.y);
      break;
    }
    case TouchPhase::Ended: check(i, touch->getLocation(*this)); break;
    case TouchPhase::Stationary: break;
  }
}

// The finger's position decides, not the thing's corner, and only the thing's own target counts.
void ThermoMeter::check(int i, Point at) {
  if (targetArr[i].contains(at)) {
    place(i);
    return;
  }
  tween(things_[i], 0.5).position(itemsPosArr[i].x, itemsPosArr[i].y);
}

void ThermoMeter::place(int i) {
  const auto& thing = things_[i];
  // A second finger still on it would otherwise drop it again.
  thing->setTouchable(false);
  // With the listener gone each thing is placed at most once, which the count in placed depends
  // on.
  thing->removeEventListeners(TouchEvent::TOUCH);
  SoundAssets::playSFX("blockmatch", true);
  const Point rest{targetArr[i].x + restOffsets[i].x, targetArr[i].y + restOffsets[i].y};
  tween(thing, 0.5).position(rest.x, rest.y).scale(restScale);
  // Uncovered from the pan's side towards the scale.
  tween(lights_[i], 0.5).clipX(lightBounds_[i].x).onComplete({this, [this, i] { placed(i); }});
}

// Runs when the light is fully uncovered, so the win also waits for the last light.
void ThermoMeter::placed(int i) {
  setTemp(tempArr[i]);
  if (++count_ == ITEMS) win();
}

// temp_ takes the new value at once, while the mercury follows over the tween.
void ThermoMeter::setTemp(double t) {
  temp_ = std::clamp(t, MIN_TEMP, MAX_TEMP);
  tween(mercury_, 1).clipY(mercuryTop(temp_));
}

void ThermoMeter::win() {
  setIsWin(true);
  tween(board_, 1.5).shakeScale(0.05, 1);
  // The wait of 2 outlasts both the shake of 1.5 and the last mercury move of 1, so the fade
  // starts on a still board. The handle is kept so that onDispose can cancel the call.
  waitFade_ = delayedCall(2, {this, &ThermoMeter::fadeBoard});
}

void ThermoMeter::fadeBoard() { tween(board_, 0.5).alpha(0).onComplete({this, &ThermoMeter::showIntro}); }

// Called once the board is invisible, so the exchange is not seen. The board's alpha must return
// to 1 because it also applies to its children; the introduction then fades in by its own alpha.
void ThermoMeter::showIntro() {
  board_->removeChildren(true);
  board_->setAlpha(1);
  const auto intro = board_->addChild(getImage("thermo-intro"));
  if (!intro) return;
  intro->setName("intro");
  intro->setPosition(75, 71);
  intro->setAlpha(0);
  tween(intro, 0.5).alpha(1);
}

// The wait would call fadeBoard and the end of the fade showIntro, so both are cancelled before
// the base class disposes.
void ThermoMeter::onDispose() {
  waitFade_.kill();
  Tweener::current().killTweensOf(board_);
  DurvanGame::onDispose();
}

}  // namespace app
