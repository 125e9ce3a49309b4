/*
 * Holds an ordered list of children and passes drawing, hit testing, bounds, visits and disposal
 * down through it. The list holds counted references, while a child's parent_ is a plain pointer
 * back, so both ends must change together. Stage notices run through announce, whose listeners may
 * alter the tree, so the code after a notice checks parent_ again before it touches the list.
 */
#include "engine/display/Sprite.h"

#include "engine/core/Log.h"
#include "engine/display/Painter.h"

namespace engine {

// A child may outlive its sprite through a reference held elsewhere, and its parent_ would then
// dangle.
Sprite::~Sprite() {
  for (const auto& child : children_) child->parent_ = nullptr;
}

void Sprite::addChildAt(Ref<DisplayObject> child, int index) {
  if (!child) return;
  if (child->parent_ == this) return setChildIndex(child, index);
  const auto isAncestor = [&] {
    const auto* sprite = dynamic_cast<const Sprite*>(child.get());
    return sprite && sprite->contains(this);
  };
  const auto keepAlive = refTo(this);
  // A child that contains this sprite stays where it is, so a refused cycle leaves the tree
  // unchanged.
  if (!isAncestor()) child->removeFromParent();
  // Checked after the removal, whose listeners may have changed anything.
  if (isAncestor()) {
    return logWarning(LogCategory::Display, "\"", child->name(),
                      "\" cannot be added to itself or its own descendant");
  }
  if (child->disposed()) {
    return logWarning(LogCategory::Display, "\"", child->name(), "\" is disposed and cannot be added");
  }
  // A listener that heard the removal has given the child a new parent, and that choice stands.
  if (child->parent_) return;

  children_.insert(children_.begin() + std::clamp(index, 0, topIndexFor(*child)), child);
  child->parent_ = this;
  // A child marked already keeps its new ancestors marked, whether or not they show.
  if (child->changedIn_ == *drawing) {
    markChain();
  } else {
    changed();
  }
  // Below an unannounced sprite nobody is told yet; announce reaches the whole branch once its top
  // joins the stage.
  if (announced_) announce(*child, true);
}

void Sprite::removeChild(Ref<DisplayObject> child, bool dispose) {
  if (!child || child->parent_ != this) return;
  const auto keepAlive = refTo(this);
  announce(*child, false);
  if (dispose) child->dispose();
  // A listener may have moved it meanwhile.
  if (child->parent_ != this) return;
  std::erase(children_, child);
  child->parent_ = nullptr;
  changed();
}

void Sprite::removeChildren(bool dispose) {
  const auto keepAlive = refTo(this);
  // The copy keeps the loop valid while removeChild erases from children_.
  for (const auto& child : std::vector(children_)) removeChild(child, dispose);
}

// Each object hears the two notices strictly in turn, whatever the listeners do to the tree meanwhile.
void Sprite::announce(DisplayObject& object, bool onStage) {
  // Set before the dispatch, the flag lets a nested call see the new state. If an ADDED_TO_STAGE
  // listener removes the object, REMOVED_FROM_STAGE goes out inside that dispatch, and the loop
  // below then finds announced_ false and tells no child.
  if (std::exchange(object.announced_, onStage) == onStage) return;
  object.dispatchEventWith(onStage ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
  auto* sprite = dynamic_cast<Sprite*>(&object);
  if (!sprite) return;
  for (const auto& child : std::vector(sprite->children_)) {
    if (child->parent_ == sprite && sprite->announced_ == onStage) announce(*child, onStage);
  }
}

Ref<DisplayObject> Sprite::getChildAt(int index) const {
  return index >= 0 && index < numChildren() ? children_[index] : nullptr;
}

int Sprite::getChildIndex(const Ref<DisplayObject>& child) const {
  const auto found = std::ranges::find(children_, child);
  return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

void Sprite::setChildIndex(const Ref<DisplayObject>& child, int index) {
  const int from = getChildIndex(child);
  if (from < 0) return logWarning(LogCategory::Display, "setChildIndex: not a child of \"", name(), "\"");
  auto moved = std::move(children_[from]);
  children_.erase(children_.begin() + from);
  // The index counts positions after the erase: in A, B, C, moving A to 2 leaves B, C and then
  // gives B, C, A.
  const int to = std::clamp(index, 0, std::min(numChildren(), topIndexFor(*moved)));
  children_.insert(children_.begin() + to, std::move(moved));
  if (to != from) changed();
}

void Sprite::swapChildren(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b) {
  const int first = getChildIndex(a), second = getChildIndex(b);
  if (first < 0 || second < 0) {
    return logWarning(LogCategory::Display, "swapChildren: not children of \"", name(), "\"");
  }
  std::swap(children_[first], children_[second]);
  if (first != second) changed();
}

bool Sprite::contains(const DisplayObject* object) const {
  while (object && object != this) object = object->parent_;
  return object != nullptr;
}

DisplayObject* Sprite::hitTest(Point local) {
  if (!visible() || !touchable() || (clipRect_ && !clipRect_->contains(local))) return nullptr;
  // Backwards, because the last child is drawn on top. A transform without an inverse, such as a
  // zero scale, lets that child be passed over.
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    const auto inverse = (*child)->transform().inverted();
    if (auto* hit = inverse ? (*child)->hitTest(inverse->apply(local)) : nullptr) return hit;
  }
  return DisplayObject::hitTest(local);
}

void Sprite::draw(Painter& painter, const Matrix& matrix, double alpha) const {
  const Rect outerClip = painter.clip();
  if (clipRect_) painter.setClip(outerClip.intersection(matrix.apply(*clipRect_)));
  for (const auto& child : children_) drawChild(*child, painter, matrix, alpha);
  if (clipRect_) painter.setClip(outerClip);
}

void Sprite::drawChild(const DisplayObject& child, Painter& painter, const Matrix& matrix, double alpha) {
  if (!child.visible_ || child.alpha_ <= 0) return;
  const Matrix placed = matrix * child.transform();
  child.noteDrawn(painter, placed);
  const BlendMode outer = painter.blendMode();
  // Auto keeps the mode in force from the parent; the restore below stops a child's mode from
  // reaching its siblings.
  if (child.blendMode_ != BlendMode::Auto) painter.setBlendMode(child.blendMode_);
  if (child.filter_) {
    child.filter_->draw(child, painter, placed, alpha * child.alpha_);
  } else {
    child.draw(painter, placed, alpha * child.alpha_);
  }
  painter.setBlendMode(outer);
}

void Sprite::addBounds(const Matrix& matrix, Extent& extent) const {
  // A sprite that names a rectangle of its own, such as a control, measures as that.
  if (const auto own = localRect()) return extent.add(matrix.apply(*own));
  Extent clipped;
  for (const auto& child : children_)
    child->addBounds(matrix * child->transform(), clipRect_ ? clipped : extent);
  // clipped is filled only when clipRect_ is set, which guards the dereference. Children spanning
  // 0 to 300 under a clip of 0 to 100 add only 0 to 100.
  if (!clipped.empty()) extent.add(clipped.rect().intersection(matrix.apply(*clipRect_)));
}

// Walks the live list, so a visitor must not add or remove children; Stage gathers its listeners
// first and calls them afterwards.
void Sprite::visit(const std::function<void(DisplayObject&)>& visitor) {
  visitor(*this);
  for (const auto& child : children_) child->visit(visitor);
}

void Sprite::onDispose() {
  // The children go first, so that what they send while being disposed is still heard here.
  for (const auto& child : std::vector(children_)) child->dispose();
  DisplayObject::onDispose();
}

}  // namespace engine
