/*
 * Scrolls by moving one content sprite inside a fixed clip; the scroll position is that sprite's
 * negated y. Touches open a drag, which becomes a scroll once it passes the threshold. The frame
 * handler measures speed during the drag, and after it lets the content glide or springs it back
 * from past an end. A running tween suspends the frame handler's motion, and a scrolling drag or a
 * directly set position kills the tween.
 */
#include "engine/ui/ScrollContainer.h"

#include "engine/core/FrameLoop.h"

namespace engine {
namespace {

// Seconds in which a motion falls to 1/e.
constexpr double glideTime = 0.35;
constexpr double springTime = 0.09;
constexpr double restSpeed = 15;

}  // namespace

ScrollContainer::ScrollContainer(double width, double height, VerticalLayout layout)
    : view_{0, 0, width, height}, layout_(layout), content_(addChild(make<Sprite>())) {
  setClipRect(view_);
  addEventListener(TouchEvent::TOUCH, {this, &ScrollContainer::onTouch});
  addEventListener(Event::ENTER_FRAME, {this, &ScrollContainer::onEnterFrame});
  addEventListener(Event::REMOVED_FROM_STAGE, {this, [this] { drag_.reset(); }});
}

void ScrollContainer::addItemAt(Ref<DisplayObject> item, int index) {
  if (!item) return;
  item->addEventListener(Event::RESIZE, {this, &ScrollContainer::onItemResized});
  content_->addChildAt(std::move(item), index);
  layOut();
}

void ScrollContainer::removeItem(Ref<DisplayObject> item, bool dispose) {
  if (!item || item->parent() != content_.get()) return;
  item->removeEventListener(Event::RESIZE, {this, &ScrollContainer::onItemResized});
  content_->removeChild(std::move(item), dispose);
  layOut();
}

void ScrollContainer::onItemResized(Event& event) {
  // It may have been taken out in some other way since.
  const auto* item = dynamic_cast<const DisplayObject*>(event.currentTarget());
  if (item && item->parent() == content_.get()) layOut();
}

void ScrollContainer::layOut() { contentHeight_ = arrange(layout_, content_->children(), view_.width); }

bool ScrollContainer::dragging(const Touch& touch) {
  // The touch's chain is searched, so a button deep inside the content finds each scroller around
  // it. A drag still below the threshold does not count.
  for (const auto& link : touch.chain) {
    const auto* scroller = dynamic_cast<const ScrollContainer*>(link.lock().get());
    if (scroller && scroller->drag_ && scroller->drag_->touchId == touch.id && scroller->drag_->scrolling) {
      return true;
    }
  }
  return false;
}

void ScrollContainer::setVerticalScrollPosition(double position) {
  scroll_.kill();
  velocity_ = 0;
  moveTo(clamped(position));
}

void ScrollContainer::scrollToPosition(double position, double seconds) {
  scroll_.kill();
  velocity_ = 0;
  // The target is clamped to the content height at the time of the call and negated, as y runs
  // against the position.
  scroll_ = tween(content_, seconds).y(-clamped(position));
}

void ScrollContainer::onTouch(TouchEvent& event) {
  // A drag whose touch is no longer in the event would otherwise block every later touch, since
  // only one id is followed.
  if (drag_ && std::ranges::count(event.touches(), drag_->touchId, &Touch::id) == 0) drag_.reset();
  for (const Touch* touch : event.getTouches(this)) {
    const double y = touch->getLocation(*this).y;
    if (touch->phase == TouchPhase::Began && (!drag_ || drag_->touchId == touch->id)) {
      drag_ = Drag{touch->id, y};
      velocity_ = 0;
    }
    if (!drag_ || drag_->touchId != touch->id) continue;

    if (!drag_->scrolling && std::abs(y - drag_->startY) >= dragThreshold_) {
      // The content follows from the threshold on, without a jump; also when caught past an end.
      scroll_.kill();
      const double position = lastPosition_ = verticalScrollPosition();
      // Undoes the elasticity so that the pull starts where the content stands: at -33 with
      // elasticity 0.33, beyond is -100, which maps back to -33.
      const double beyond = elasticity_ > 0 ? (position - clamped(position)) / elasticity_ : 0;
      drag_->scrolling = true;
      // With a threshold of 10, a touch from 100 to 112 moves the start to 110, so the content
      // moves 2 points, not 12.
      drag_->startY += std::copysign(dragThreshold_, y - drag_->startY);
      drag_->startPosition = clamped(position) + beyond;
    }
    if (drag_->scrolling) {
      const double pulled = drag_->startPosition + drag_->startY - y;
      moveTo(clamped(pulled) + (pulled - clamped(pulled)) * elasticity_);
    }
    if (touch->phase == TouchPhase::Ended) drag_.reset();
  }
}

void ScrollContainer::onEnterFrame() {
  const Duration now = FrameLoop::current().now();
  // The cap keeps a long stall, or the first frame, from throwing the content far.
  const double seconds = std::min(toSeconds(now - std::exchange(lastFrame_, now)), 0.1);
  double position = verticalScrollPosition();
  if (seconds <= 0 || scroll_.active()) return;
  if (drag_) {
    if (drag_->scrolling) {
      // The newest sample weighs 70 percent: 10 points in 0.02 s is 500 a second, so from rest the
      // velocity becomes 350.
      velocity_ = std::lerp(velocity_, (position - std::exchange(lastPosition_, position)) / seconds, 0.7);
    }
    return;
  }

  if (const double end = clamped(position); position != end) {
    velocity_ = 0;
    position = end + (position - end) * std::exp(-seconds / springTime);
    // The decay alone would only approach the end, so the last quarter point is snapped.
    moveTo(std::abs(position - end) < 0.25 ? end : position);
  } else if (std::abs(velocity_) > restSpeed) {
    position += velocity_ * seconds;
    velocity_ *= std::exp(-seconds / glideTime);
    moveTo(clamped(position) + (position - clamped(position)) * elasticity_);
  }
}

}  // namespace engine
