/*
 * Places display objects in their tree, measures them and decides whether a change needs a new
 * frame. Transforms are built by climbing parent_, and bounds, hit conversion and visibility all
 * rest on them. A change marks the object and its ancestors with the number of the frame being
 * prepared, unless it was not drawn lately and cannot show now.
 */
#include "engine/display/DisplayObject.h"

#include "engine/core/Log.h"
#include "engine/display/Painter.h"
#include "engine/display/Stage.h"

namespace engine {

DisplayObject::DisplayObject() {
  if (!wasMade()) detail::fail("display objects must be made with engine::make");
  // type() already names the class given to make, though only the base part exists yet.
  detail::noteDisplayClass(type());
}

void DisplayObject::setRotation(double radians) {
  if (!std::isfinite(radians)) return;
  // Three quarters of a turn, 3pi/2, becomes -pi/2.
  const double wrapped = std::abs(radians) <= pi ? radians : std::remainder(radians, 2 * pi);
  if (wrapped == rotation_) return;
  rotation_ = wrapped;
  sin_ = std::sin(rotation_);
  cos_ = std::cos(rotation_);
  changed();
}

void DisplayObject::setWidth(double width) {
  const double old = scaleX_;
  // Measures at scale 1 but keeps the mirroring: at scale -2 and a natural width of 50, a width of
  // 150 gives -3. With no natural width the scale stays at 1 or -1.
  scaleX_ = std::copysign(1.0, scaleX_);
  if (const double natural = bounds().width; natural > 0) scaleX_ *= width / natural;
  if (scaleX_ != old) changed();
}

void DisplayObject::setHeight(double height) {
  const double old = scaleY_;
  scaleY_ = std::copysign(1.0, scaleY_);
  if (const double natural = bounds().height; natural > 0) scaleY_ *= height / natural;
  if (scaleY_ != old) changed();
}

void DisplayObject::markChanged() {
  // On screen in the last frame drawn, or in a screenshot since.
  const bool wasDrawn = drawnIn_ + 1 >= *drawing;
  // An object just hidden already fails mayShow, so having been drawn is what gets its
  // disappearance onto the screen.
  if (wasDrawn || mayShow()) markChain();
}

// When an object moves to another parent, that parent is marked anew: a mark never leaves an
// unmarked ancestor above it, which is what lets the walk stop at the first marked one.
void DisplayObject::markChain() {
  for (DisplayObject* node = this; node && node->changedIn_ != *drawing; node = node->parent_)
    node->changedIn_ = *drawing;
}

bool DisplayObject::mayShow() const {
  if (!parent_) return true;  // a root, such as a stage
  const Stage* stage = nullptr;
  for (const DisplayObject* node = this; node; node = node->parent_) {
    if (!node->visible_ || node->alpha_ <= 0) return false;
    if (!node->parent_) stage = dynamic_cast<const Stage*>(node);
  }
  if (!stage) return false;
  const auto painted = paintedRect();
  // With no known painted area it cannot be ruled out, so it counts as showing.
  if (!painted) return true;
  // What of it lies on the stage and inside every clip above it: a letterboxed game clips its sides.
  Rect shown = Rect{0, 0, stage->stageWidth(), stage->stageHeight()}.intersection(transformTo(nullptr).apply(*painted));
  for (const Sprite* node = parent_; node && !shown.empty(); node = node->parent_) {
    if (const auto& clip = node->clipRect()) shown = shown.intersection(node->transformTo(nullptr).apply(*clip));
  }
  return !shown.empty();
}

void DisplayObject::noteDrawn(const Painter& painter, const Matrix& matrix) const {
  const auto painted = paintedRect();
  if (!painted || !painter.clip().intersection(matrix.apply(*painted)).empty()) drawnIn_ = *drawing;
}

Stage* DisplayObject::stage() const {
  auto* top = const_cast<DisplayObject*>(this);
  while (top->parent_) top = top->parent_;
  return dynamic_cast<Stage*>(top);
}

void DisplayObject::removeFromParent(bool dispose) {
  if (parent_) {
    // The reference made here keeps the object alive through the call, even if the parent held the
    // last one.
    parent_->removeChild(refTo(this), dispose);
  } else if (dispose) {
    this->dispose();
  }
}

Matrix DisplayObject::transformTo(const DisplayObject* space) const {
  Matrix matrix;
  const DisplayObject* node = this;
  for (; node && node != space; node = node->parent_) matrix = node->transform() * matrix;
  if (node == space) return matrix;
  // The climb passed the root without meeting `space`, so matrix now leads to global coordinates
  // and goes back down through the inverse. A space without an inverse, such as one scaled to 0,
  // collapses everything to one point.
  return space->transformTo(nullptr).inverted().value_or(Matrix{0, 0, 0, 0}) * matrix;
}

Point DisplayObject::globalToLocal(Point global) const {
  const auto inverse = transformTo(nullptr).inverted();
  return inverse ? inverse->apply(global) : Point{};
}

Rect DisplayObject::boundsUnder(const Matrix& matrix) const {
  Extent extent;
  addBounds(matrix, extent);
  // An object that shows nothing still gets a position: an empty rectangle where its origin lands.
  if (extent.empty()) extent.add(matrix.apply(Point{}));
  return extent.rect();
}

void DisplayObject::addBounds(const Matrix& matrix, Extent& extent) const {
  if (const auto rect = localRect()) extent.add(matrix.apply(*rect));
}

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!visible_ || !touchable_) return nullptr;
  const auto rect = localRect();
  // The point is already in local coordinates, so rotation and scale play no part here.
  return rect && rect->contains(local) ? this : nullptr;
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

}  // namespace engine
