/*
 * Turns a touch into a delayed click through a chain of tweens: squeeze, spring back, CLICK, then
 * a wait before the next press. The spring needs both the end of the squeeze and the release of
 * the finger, whichever comes last. One finger is followed by its id, and busy_ locks the button
 * from the press until rearm().
 */
#include "app/views/components/ElasticButton.h"

#include "app/models/FontVo.h"
#include "app/sound/SoundAssets.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/display/Canvas.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/text/Unicode.h"

namespace app {
namespace {

constexpr double squeezeSeconds = 0.3, springSeconds = 0.5, pressedScale = 0.6;
constexpr double moveLimit = 38;
constexpr double rearmMilliseconds = 500;
constexpr std::uint32_t plainColor = 0xF6C445, plainLineColor = 0x8B4A1C, plainTextColor = 0x561A1A;
constexpr double plainLine = 3;

}  // namespace

ElasticButton::ElasticButton(Ref<DisplayObject> img, Ref<DisplayObject> img2, std::optional<Plain> plain)
    : plain_(std::move(plain)) {
  show(std::move(img), std::move(img2));
  addEventListener(TouchEvent::TOUCH, {this, &ElasticButton::onTouch});
}

void ElasticButton::changeSkin(Ref<DisplayObject> img, Ref<DisplayObject> img2, std::optional<Plain> plain) {
  // Kept for later skins too, whose picture may also be missing.
  if (plain) plain_ = std::move(plain);
  removeChildren(true);
  show(std::move(img), std::move(img2));
}

void ElasticButton::show(Ref<DisplayObject> img, Ref<DisplayObject> img2) {
  // Without it a child could be left with no way on.
  if (!img && plain_) img = drawPlain(*plain_);
  if (img) {
    addChild(img);
    // Cut to whole numbers: a picture 81 wide gets a pivot of 40. The button scales about this
    // point.
    setPivot(static_cast<int>(img->width()) / 2, static_cast<int>(img->height()) / 2);
  }
  shadow = std::move(img2);
}

Ref<DisplayObject> ElasticButton::drawPlain(const Plain& plain) {
  const auto look = make<Sprite>();
  look->setName("plain");
  const Rect area{0, 0, plain.width, plain.height};
  const double radius = std::min(plain.width, plain.height) / 4;
  const auto shape = look->addChild(make<Canvas>());
  shape->fillRoundRect(area, radius, plainColor);
  // Moved in by half the line's width, so the outline stays inside the area and the look keeps the
  // picture's size.
  shape->strokeRoundRect(area.grown(-plainLine / 2), radius, plainLine, plainLineColor);
  // The label may fill 80% of the width, taking each character as wide as the font size. For
  // closeLook both limits give 32: 0.8 * 80 / 2 and 80 * 0.4.
  const double fits = 0.8 * plain.width / std::max(1, utf16Length(plain.label));
  const TextFormat format{
      .font = FontVo::DURVAN_FONT, .size = std::floor(std::min(plain.height * 0.4, fits)), .color = plainTextColor,
      .bold = true, .wordWrap = false};
  const auto label = look->addChild(make<TextField>(plain.width, plain.height, plain.label, format));
  label->setName("label");
  label->setTouchable(false);
  return look;
}

void ElasticButton::setEnable(bool value) {
  enable_ = value;
  setTouchable(value);
}

void ElasticButton::onTouch(TouchEvent& event) {
  // Holders of the button do not see its touches, so a press here cannot also set off what they do
  // on a touch.
  event.stopPropagation();
  if (!touchId_) {
    const Touch* began = event.getTouch(this, TouchPhase::Began);
    if (!began || busy_ || !enable_) return;  // a touch that begins while busy is ignored to its end
    touchId_ = began->id;
    busy_ = true;
    pressPoint_ = began->getLocation(*this);
    if (shadow) {
      // Added at each press, which brings it above the picture; it stays a child and is only
      // hidden afterwards.
      addChild(shadow);
      shadow->setVisible(true);
    }
    tween(this, squeezeSeconds)
        .scale(pressedScale)
        .ease(ease::cubicIn)
        .onComplete({this, &ElasticButton::onSqueezed});
    return;
  }
  for (const Touch* ended : event.getTouches(this, TouchPhase::Ended)) {
    // Another finger lifted from the button does not end this press.
    if (ended->id != *touchId_) continue;
    touchId_.reset();
    // Taken in the button's own coordinates now, which grow as it shrinks.
    if (pressPoint_ && distance(ended->getLocation(*this), *pressPoint_) > moveLimit) moved_ = true;
    pressPoint_.reset();
    released_ = true;
    // After a quick tap the squeeze is still running, and onSqueezed() starts the spring instead.
    if (squeezed_) springBack();
    return;
  }
}

void ElasticButton::onSqueezed() {
  squeezed_ = true;
  // While the finger is still down the button stays small, and the release starts the spring.
  if (released_) springBack();
}

void ElasticButton::springBack() {
  SoundAssets::playSFX("buttonclick");
  tween(this, springSeconds).scale(1).ease(ease::elasticOut).onComplete({this, &ElasticButton::onSprungBack});
}

void ElasticButton::onSprungBack() {
  if (shadow) shadow->setVisible(false);
  // A plain timer, so that paused tweens do not keep the button locked.
  rearmTimer_ = make<Timer>(rearmMilliseconds, 1);
  rearmTimer_->addEventListener(Timer::TIMER_COMPLETE, {this, &ElasticButton::rearm});
  // Started before the click is sent: a listener may dispose the button, and onDispose() can then
  // stop the timer.
  rearmTimer_->start();
  // A press that moved too far still springs back, sounds and rearms; only the click is dropped.
  // The exchange also clears the flag for the next press.
  if (std::exchange(moved_, false) || !reachable()) return;
  dispatchEventWith(CLICK);
}

// The click comes 0.8 s after the press: by then the owner may have hidden the button, made it or what holds
// it untouchable, or taken it away.
bool ElasticButton::reachable() const {
  if (!stage()) return false;
  // Walks up through the parents, since a hidden or untouchable holder puts the button out of
  // reach too.
  for (const DisplayObject* at = this; at; at = at->parent()) {
    if (!at->visible() || !at->touchable()) return false;
  }
  return true;
}

void ElasticButton::rearm() {
  rearmTimer_ = nullptr;
  // moved_ is not reset here because onSprungBack() has already done so.
  busy_ = squeezed_ = released_ = false;
}

void ElasticButton::onDispose() {
  if (rearmTimer_) rearmTimer_->stop();
  rearmTimer_ = nullptr;
  Sprite::onDispose();
}

}  // namespace app
