/*
 * Defers layout: invalidate marks a control and enters it in the LayoutQueue, which lays out what
 * is due once a frame or when validate asks. One flag says that layout is needed, another that the
 * control is already queued, so repeated marks enter it once. Off the stage or before
 * initialization only the mark is kept, and onAdded turns it into an entry later. The size setters
 * measure first and let resized compare.
 */
#include "engine/ui/Control.h"

namespace engine {
namespace {

// Layouts that keep marking each other would otherwise hold the frame for ever.
constexpr int maxRounds = 16;

int depthOf(const DisplayObject& object) {
  int depth = 0;
  for (const DisplayObject* up = object.parent(); up; up = up->parent()) ++depth;
  return depth;
}

}  // namespace

Control::Control() { addEventListener(Event::ADDED_TO_STAGE, {this, &Control::onAdded}); }

void Control::invalidate() {
  if (disposed()) return;
  invalid_ = true;
  if (!initialized_ || queued_ || !stage()) return;
  if (auto* queue = LayoutQueue::find()) queue->add(*this);
}

void Control::validate() {
  if (!initialized_) return;
  // Done directly, so that it also works off the stage; the queue then handles the controls below.
  layOutNow();
  if (auto* queue = LayoutQueue::find()) queue->validate(this);
}

void Control::onAdded() {
  // The flag is set before the call, so initialize runs once even if it leads back here.
  if (!std::exchange(initialized_, true)) initialize();
  if (invalid_) invalidate();
}

void Control::layOutNow() {
  if (!invalid_ || disposed()) return;
  // Cleared before layOut, so that a mark made during the layout survives and asks for another
  // round.
  invalid_ = false;
  layOut();
}

Rect Control::contentBounds() const {
  Extent extent;
  for (const auto& child : children()) extent.add(child->bounds());
  return extent.rect();
}

double Control::ownWidth() const {
  if (width_) return *width_;
  // Contents that start at x 10 and are 30 wide make the control 40 wide; what lies left of the
  // origin does not count.
  return background_ ? background_->width() : std::max(0.0, contentBounds().right());
}

double Control::ownHeight() const {
  if (height_) return *height_;
  return background_ ? background_->height() : std::max(0.0, contentBounds().bottom());
}

void Control::setWidth(double width) {
  const Point before{ownWidth(), ownHeight()};
  width_ = std::max(0.0, width);
  resized(before);
}

void Control::setHeight(double height) {
  const Point before{ownWidth(), ownHeight()};
  height_ = std::max(0.0, height);
  resized(before);
}

void Control::setSize(double width, double height) {
  const Point before{ownWidth(), ownHeight()};
  width_ = std::max(0.0, width);
  height_ = std::max(0.0, height);
  resized(before);
}

void Control::setBackground(Ref<DisplayObject> background) {
  if (background == background_) return;
  const Point before{ownWidth(), ownHeight()};
  if (background_ && background_->parent() == this) removeChild(background_);
  background_ = std::move(background);
  if (background_) {
    addChildAt(background_, 0);
    background_->setPosition(0, 0);
  }
  resized(before);
}

void Control::resized(Point before) {
  // An unchanged size ends here, so setting the same size again costs no layout and sends no
  // event.
  if (Point{ownWidth(), ownHeight()} == before) return;
  changed();
  invalidate();
  dispatchEventWith(Event::RESIZE);
}

std::optional<Rect> Control::localRect() const {
  if (!width_ && !height_ && !background_) return std::nullopt;
  return Rect{0, 0, ownWidth(), ownHeight()};
}

DisplayObject* Control::hitTest(Point local) {
  DisplayObject* hit = Sprite::hitTest(local);
  return hit == this && !width_ && !height_ ? nullptr : hit;
}

LayoutQueue::LayoutQueue() { frames_.start(); }

void LayoutQueue::add(Control& control) {
  control.queued_ = true;
  queued_.emplace_back(&control);
}

void LayoutQueue::validate(const DisplayObject* root) {
  const auto* within = dynamic_cast<const Sprite*>(root);
  for (int round = 0; round < maxRounds; ++round) {
    // What is due leaves the queue before any layout runs, because a layout may add controls to
    // the queue. Those wait for the next round.
    std::vector<std::pair<int, Ref<Control>>> due;
    std::erase_if(queued_, [&](const Weak<Control>& entry) {
      const auto control = entry.lock();
      if (!control) return true;
      // Controls outside the root stay queued, with their flag still set.
      if (root && root != control.get() && !(within && within->contains(control.get()))) return false;
      control->queued_ = false;
      // Off the stage it waits: it comes back when it is added again.
      if (!control->stage()) return true;
      due.emplace_back(depthOf(*control), control);
      return true;
    });
    if (due.empty()) return;
    // Parents go first because their layout may resize their children, which are then laid out
    // with the final size. Equal depths keep the order in which they were queued.
    std::ranges::stable_sort(due, {}, &std::pair<int, Ref<Control>>::first);
    for (const auto& [depth, control] : due) control->layOutNow();
  }
  logWarning(LogCategory::Display, "controls keep marking each other for layout; the rest waits a frame");
}

}  // namespace engine
