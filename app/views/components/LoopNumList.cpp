/*
 * Draws a LoopWheel as a column of labels behind a clipped window and passes it touches and
 * frames. The wheel keeps the numbers and positions; after each touch event or frame the labels
 * are redrawn if its revision differs from the one last drawn. A new value goes out as a CHANGE
 * event through `changed`, which is called by the wheel's callback when the wheel was made here,
 * and by its keeper when it is shared.
 */
#include "app/views/components/LoopNumList.h"

#include <cstdio>

#include "app/models/FontVo.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;

}  // namespace

LoopNumList::LoopNumList(int min, int max) : wheel_(std::make_shared<LoopWheel>(min, max)), owns_(true) {
  wheel_->onChange = [this](int value) { changed(value); };
  build();
}

// Sets no callback: a shared wheel's `onChange` belongs to its keeper.
LoopNumList::LoopNumList(std::shared_ptr<LoopWheel> wheel) : wheel_(std::move(wheel)) { build(); }

void LoopNumList::build() {
  setName("loopNumList");
  for (auto& label : labels_) {
    label = addChild(make<TextField>(
        labelWidth, LoopWheel::rowHeight, "",
        TextFormat{.font = FontVo::DURVAN_FONT, .size = 26, .color = ink, .hAlign = HAlign::Left}));
    label->setTouchable(false);
  }
  // The labels take no touches, so this invisible quad over the whole window is what a finger
  // hits.
  surface_ = addChild(make<Quad>(labelWidth, LoopWheel::windowHeight, 0x000000));
  surface_->setAlpha(0);
  surface_->setName("surface");
  setClipRect(Rect{0, 0, labelWidth, LoopWheel::windowHeight});
  addEventListener(TouchEvent::TOUCH, {this, &LoopNumList::onTouch});
  addEventListener(Event::ENTER_FRAME, {this, &LoopNumList::onFrame});
  redraw();
}

std::string LoopNumList::text(int number) {
  // 7 gives "07" and 2015 gives "2015"; the buffer has room for a 32-bit int with its sign.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return digits;
}

void LoopNumList::setCrtNum(int value) {
  wheel_->setCrtNum(value);
  redraw();
}

void LoopNumList::resetMinToMax(int min, int max) {
  wheel_->resetMinToMax(min, max);
  redraw();
}

void LoopNumList::changed(int value) { dispatchEventWith(Event::CHANGE, false, value); }

void LoopNumList::redraw() {
  drawn_ = wheel_->revision();
  const auto& rows = wheel_->rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    labels_[i]->setY(rows[i].y);
    labels_[i]->setText(text(rows[i].number));
  }
}

void LoopNumList::onTouch(TouchEvent& event) {
  for (const Touch* touch : event.getTouches(this)) {
    // The first finger on the window drives it until it lifts.
    if (finger_ >= 0 && touch->id != finger_) continue;
    const double y = touch->getLocation(*this).y, time = static_cast<double>(touch->time);
    switch (touch->phase) {
      case TouchPhase::Began:
        finger_ = touch->id;
        wheel_->began(y, time);
        break;
      case TouchPhase::Moved:
        if (finger_ == touch->id) wheel_->moved(y, time);
        break;
      case TouchPhase::Ended:
        if (finger_ == touch->id) wheel_->ended(y, time);
        finger_ = -1;
        break;
      case TouchPhase::Stationary: break;
    }
  }
  if (drawn_ != wheel_->revision()) redraw();
}

void LoopNumList::onFrame() {
  wheel_->frame();
  // This also picks up changes made to a shared wheel from elsewhere, such as a day range that
  // follows the month.
  if (drawn_ != wheel_->revision()) redraw();
}

void LoopNumList::onDispose() {
  removeEventListener(TouchEvent::TOUCH, {this, &LoopNumList::onTouch});
  removeEventListener(Event::ENTER_FRAME, {this, &LoopNumList::onFrame});
  // The callback holds `this`, so it must not outlive the view; a shared wheel's is left alone.
  if (owns_) wheel_->onChange = nullptr;
  for (const auto& label : labels_) label->dispose();
  Sprite::onDispose();
}

}  // namespace app
