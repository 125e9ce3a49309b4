/*
 * Draws one enlarged card and turns it over by squeezing its width to nothing and widening it
 * again. resetData() puts the card back to its front and starts the timer; the timer and taps both
 * lead to turn(), which swaps the face halfway.
 */
#include "app/views/global/books/userCenter/CollectionShow.h"

#include "app/models/FontVo.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/anim/Tweener.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;
constexpr double lineHeight = 60, lineBottom = 40, lineMargin = 20;
constexpr double backWidth = 246, backHeight = 220, backTop = 120;

}  // namespace

CollectionShow::CollectionShow() {
  bg_ = addChild(BooksManager::getImage("background_collection_0"));
  // An empty image keeps the background usable if the picture is missing, as later code uses it
  // untested.
  if (!bg_) bg_ = addChild(make<Image>(nullptr));
  const double width = bg_->width(), height = bg_->height();
  line_ = addChild(make<TextField>(width - 2 * lineMargin, lineHeight, "",
                                   TextFormat{.font = FontVo::DURVAN_FONT, .size = 30, .color = ink}));
  line_->setPosition(lineMargin, height - lineBottom - lineHeight);
  line_->setTouchable(false);
  back_ = addChild(make<TextField>(
      backWidth, backHeight, "",
      TextFormat{.font = FontVo::DURVAN_FONT, .size = 20, .color = ink, .hAlign = HAlign::Left, .vAlign = VAlign::Center}));
  back_->setPosition((width - backWidth) / 2, backTop);
  back_->setTouchable(false);
  back_->setVisible(false);
  // With the pivot in the middle, a turn closes towards the card's centre line, not its left edge.
  setPivotX(width / 2);
  addEventListener(TouchEvent::TOUCH, {this, &CollectionShow::onTouch});
}

void CollectionShow::resetData(const CollectionVO& record) {
  hold();
  Tweener::current().killTweensOf(this);
  // A turn stopped midway leaves the card narrowed.
  setScale(1);
  record_ = record;
  isBack_ = false;
  turning_ = false;
  // One not collected counts as turned already, so that it never turns.
  turned_ = !record_.isCollected;
  if (record_.isCollected && !icon_) {
    icon_ = addChild(make<Image>(nullptr));
    icon_->setTouchable(false);
  }
  updateViewByIsBack();
  due_ = delayedCall(turnDelay, {this, &CollectionShow::autoTurn});
}

// A stopped turn leaves the turning flag set, so taps stay without effect until resetData() clears
// it.
void CollectionShow::hold() {
  due_.kill();
  if (turning_) Tweener::current().killTweensOf(this);
}

void CollectionShow::updateViewByIsBack() {
  const bool collected = record_.isCollected;
  if (const auto texture =
          BooksManager::getTexture(collected ? "background_collection_1" : "background_collection_0"))
    bg_->setTexture(texture);
  TextFormat format = line_->format();
  format.size = collected ? 30 : 22;
  line_->setFormat(format);
  line_->setText(collected ? record_.name : record_.explain);
  // Both faces are filled each time; only visibility decides which one is seen.
  back_->setText(record_.content);
  back_->setVisible(collected && isBack_);
  if (icon_) {
    icon_->setVisible(collected && !isBack_);
    if (collected) {
      icon_->setTexture(BooksManager::getTexture("icon_collection_" + record_.id));
      // Centred on a fixed height whatever the icon's size: one 200 high starts at 190 - 100 = 90.
      icon_->setPosition((bg_->width() - icon_->width()) / 2, iconCentre - icon_->height() / 2);
    }
  }
}

void CollectionShow::autoTurn() {
  // A card already turned by a tap is not turned back by the timer.
  if (!turned_) turn();
}

void CollectionShow::turn() {
  due_.kill();
  isBack_ = !isBack_;
  turned_ = true;
  turning_ = true;
  // The face changes while the width is zero, so the swap is not seen. Both halves take 1 s
  // together, and the turning flag stays set until the second ends.
  tween(this, halfTurn).scaleX(0).ease(ease::cubicIn).onComplete({this, [this] {
    updateViewByIsBack();
    tween(this, halfTurn).scaleX(1).ease(ease::cubicInOut).onComplete({this, [this] { turning_ = false; }});
  }});
}

void CollectionShow::onTouch(TouchEvent& event) {
  if (!event.getTouch(this, TouchPhase::Ended)) return;
  // Taps during a turn are dropped, not queued.
  if (record_.isCollected && !turning_) turn();
}

}  // namespace app
