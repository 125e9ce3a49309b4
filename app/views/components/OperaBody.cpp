/*
 * Builds a head and body that turn about a shared point, and moves the figure on its rope.
 * `shake`, called once a frame, turns both parts and swings the figure, each by a counter times an
 * amplitude that fades. `ready` divides the work: the drop and rise tweens own the position while
 * it is false, and dragging or the swing owns it while it is true. `reset` must come first, as it
 * sets the pivots and the point the drop starts from.
 */
#include "app/views/components/OperaBody.h"

#include <cmath>
#include <numbers>

#include "app/models/FontVo.h"
#include "app/sound/SoundAssets.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweener.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;

// One step of a counter that runs up and down between 0 and `top`, turning at both ends.
void stepCounter(int& count, int& step, int top) {
  count += step;
  // Flips the step on reaching an end, so a count that starts at an end needs a step that points
  // inwards.
  if (count >= top || count <= 0) step = -step;
}

}  // namespace

void OperaBody::Sway::start(double value, double sec) {
  amplitude = value;
  // The loss per frame at 30 frames a second: 5 seconds spread the amplitude over 150 frames. With
  // no duration it goes in a single frame.
  fade = sec > 0 ? std::abs(value) / (sec * 30) : std::abs(value);
}

void OperaBody::Sway::fadeOut() {
  amplitude = amplitude > 0 ? std::max(0.0, amplitude - fade) : std::min(0.0, amplitude + fade);
}

Ref<OperaBody> OperaBody::swaying(Ref<Image> body, Ref<Image> head, Point offsetsXY) {
  const auto figure = make<OperaBody>();
  figure->body = std::move(body);
  figure->head = std::move(head);
  figure->offsetsXY = offsetsXY;
  figure->reset();
  figure->setTouchable(false);
  return figure;
}

void OperaBody::reset(bool shake) {
  const double headWidth = head ? head->width() : 0, headHeight = head ? head->height() : 0;
  // The head turns about the middle of its lower edge, the body about the point the offset gives.
  headHolder_->setPivot(std::floor(headWidth / 2), headHeight - fixY);
  // Both pivots land on the figure's origin, which joins the parts there. A head pivot of (50,
  // 110) with offsets (5, 70) puts the body's at (45, 40).
  if (body) body->setPivot(headHolder_->pivotX() - offsetsXY.x, headHolder_->pivotY() - offsetsXY.y);
  addChild(body);
  addChild(headHolder_);
  // At index 0 the head stays beneath any mask added to the holder.
  headHolder_->addChildAt(head, 0);

  if (shake) {
    startShakeHead(pi / 20, 5);
    startShakeBody(pi / 30, 5);
  }
  if (stagePt) {
    enterPt = {stagePt->x, -300};
    setPosition(enterPt.x, enterPt.y);
  }
  addEventListener(TouchEvent::TOUCH, {this, &OperaBody::onTouch});
}

void OperaBody::shake() {
  stepCounter(swayCount_, swayStep_, 9);
  // The factor runs from -1 to 0.8, and the body's is its opposite, so the two lean against each
  // other.
  headHolder_->setRotation(headSway_.amplitude * (swayCount_ - 5) / 5);
  if (body) body->setRotation(bodySway_.amplitude * (5 - swayCount_) / 5);
  headSway_.fadeOut();
  bodySway_.fadeOut();

  // The swing sets the position, so it has to wait while a tween or a finger does the same.
  if (!ready || dragging || swing_.amplitude == 0) return;
  stepCounter(swingCount_, swingStep_, 29);
  setAngle(swing_.amplitude * (swingCount_ - 15) / 15);
  swing_.fadeOut();
}

void OperaBody::startShakeHead(double value, double sec) { headSway_.start(value, sec); }

void OperaBody::startShakeBody(double value, double sec) { bodySway_.start(value, sec); }

void OperaBody::swing(double value, double sec) {
  // Starts the counter at the end that matches the sign, so a release on the right swings on from
  // the right.
  swingCount_ = value > 0 ? 29 : 0;
  swingStep_ = value > 0 ? -1 : 1;
  swing_.start(std::abs(value), sec);
}

double OperaBody::duration() const { return stagePt ? DROP_TIME * (stagePt->y - enterPt.y) / 1024 : 0; }

void OperaBody::playEnter(bool needCount) {
  if (!stagePt) return;
  needCount_ = needCount;
  SoundAssets::playSFX("bodyfall", true);
  // From wherever it hangs: after `reset` or a rise that is enterPt, and a drop started again on the way
  // takes its full time from where it was stopped.
  tween(this, duration())
      .position(stagePt->x, stagePt->y)
      .ease(ease::bounceOut)
      .onComplete({this, &OperaBody::onEntered});
}

void OperaBody::onEntered() {
  if (needCount_ && countBG) {
    countBG->setPosition(30, -5);
    countBG->setTouchable(false);
    addChild(countBG);
    if (countTxt_) removeChild(countTxt_, true);
    // 8 is the default `timeCount` of 240 frames in seconds; `countDown` then writes the real
    // number.
    countTxt_ = make<TextField>(countBG->width(), countBG->height(), "8",
                                TextFormat{.font = FontVo::DURVAN_FONT, .size = 24});
    countTxt_->setPosition(30, -5);
    countTxt_->setTouchable(false);
    addChild(countTxt_);
  }
  ready = true;
}

void OperaBody::playExit(Action callback) {
  // Cleared before the tween starts, so that neither swing nor drag pulls against the rise and the
  // countdown stops.
  ready = false;
  tween(this, duration()).position(enterPt.x, enterPt.y).ease(ease::bounceIn).onComplete(std::move(callback));
}

void OperaBody::setAngle(double value) {
  angle_ = value;
  // A circle about (stagePt x, 0) with the rope as radius; angle 0 is stagePt itself. A rope of
  // 600 at 15 degrees puts the figure about 155 to the side and at y 580.
  if (stagePt) setPosition(stagePt->x + stagePt->y * std::sin(value), stagePt->y * std::cos(value));
}

void OperaBody::addMask(const Ref<OperaMask>& mask, bool isAuto) {
  if (!mask) return;
  if (isAuto) {
    isMatched = true;
    dragging = false;  // no touch can end on it any more
    removeEventListener(TouchEvent::TOUCH, {this, &OperaBody::onTouch});
  }
  // A mask on its way back to the tray stays on the head.
  Tweener::current().killTweensOf(mask);
  headHolder_->addChild(mask);
  mask->setPosition(maskPos.x, maskPos.y);
  mask->setScale(1);
  mask->setPivot(0, 0);
  startShakeHead(pi / 18, 2);
}

void OperaBody::countDown() {
  if (!ready || !countTxt_ || isMatched) return;
  timeCount = std::max(0, timeCount - 1);
  // Rounds to the nearest second: 225 frames still show 8, 224 show 7, and the last 14 show 0.
  countTxt_->setText(std::to_string(static_cast<int>(std::floor(timeCount / 30.0 + 0.5))));
}

double OperaBody::pushAngle(const Touch& touch) const {
  const double rope = stagePt->y;
  // Measured in the parent, since the figure itself moves with the push. On a rope of 600, a push
  // of 100 gives about 9.5 degrees, and one of 300 is held at 15. The caller has checked stagePt
  // and the parent.
  const double push = touch.getLocation(*parent()).x - stagePt->x;
  const double reach = std::min(std::abs(push), rope / 2);
  const double angle = std::min(std::atan2(reach, rope), pi / 12);
  return push > 0 ? angle : -angle;
}

void OperaBody::onTouch(TouchEvent& event) {
  if (!stagePt || !parent()) return;
  if (event.getTouch(this, TouchPhase::Began)) {
    dragging = true;
  } else if (const Touch* moved = event.getTouch(this, TouchPhase::Moved)) {
    if (ready && dragging) setAngle(pushAngle(*moved));
  } else if (const Touch* ended = event.getTouch(this, TouchPhase::Ended)) {
    // The swing takes over from the angle at release and dies away over 5 seconds.
    swing(pushAngle(*ended), 5);
    dragging = false;
    startShakeHead(pi / 20, 3);
    startShakeBody(pi / 30, 3);
  }
}

}  // namespace app
