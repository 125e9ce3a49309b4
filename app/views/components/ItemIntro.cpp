/*
 * Opens a card as a modal pop-up, reports how long it stayed open, and shrinks it away before
 * telling the listener how it was left. A touch in the hot area and the close button both end in
 * leave(), which lets only the first of them through. addIntro() must be called to fill the card
 * and make it respond.
 */
#include "app/views/components/ItemIntro.h"

#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/views/components/ElasticButton.h"
#include "engine/anim/Tween.h"
#include "engine/core/FrameLoop.h"
#include "engine/display/TouchEvent.h"
#include "engine/ui/PopUpManager.h"

namespace app {

ItemIntro::ItemIntro(int index, std::optional<Rect> rect)
    : index(index), hotArea(rect), openTime_(FrameLoop::current().now()) {
  setPosition(107, 56);
  PopUpManager::current().addPopUp(refTo(this), true, false);
  UserBehaviorAnalysis::trackView("ItemIntro" + std::to_string(index));
}

void ItemIntro::addIntro(Ref<DisplayObject> bg, Ref<DisplayObject> content, Ref<ElasticButton> close) {
  addChild(std::move(bg));
  addChild(std::move(content));
  if ((close_ = std::move(close))) {
    close_->setPosition(800, 30);
    addChild(close_);
    close_->addEventListener(ElasticButton::CLICK, {this, &ItemIntro::onClose});
  }
  addEventListener(TouchEvent::TOUCH, {this, &ItemIntro::onTouch});
}

void ItemIntro::onTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(this, TouchPhase::Began);
  // The location is taken in the card's own coordinates, as hotArea is, so the card's place on the
  // screen does not matter.
  if (leaving_ || !touch || !hotArea || !hotArea->contains(touch->getLocation(*this))) return;
  reportStay();
  UserBehaviorAnalysis::trackEvent("click", "ItemIntro.OPEN");
  leave(OPEN);
}

void ItemIntro::onClose() {
  // The button's click comes well after its press, so a touch in the hot area may have started the
  // leaving by then.
  if (leaving_) return;
  // Reported before the shrinking starts, so its 1 s is not counted as stay.
  reportStay();
  leave(CLOSE);
}

void ItemIntro::reportStay() {
  const auto stayed =
      std::chrono::duration_cast<std::chrono::milliseconds>(FrameLoop::current().now() - openTime_);
  UserBehaviorAnalysis::trackTime("stayTime", stayed.count(), "ItemIntro" + std::to_string(index));
}

void ItemIntro::leave(const char* type) {
  leaving_ = true;
  setTouchable(false);
  // The event waits for the end of the tween, so a listener that disposes the card does not cut it
  // short. Capturing the bare pointer is enough, as OPEN and CLOSE are constants.
  tween(this, 1).ease(ease::elasticOut).position(502, 374).scale(0.07).onComplete({this, [this, type] {
                                                                                     dispatchEventWith(type);
                                                                                   }});
}

}  // namespace app
