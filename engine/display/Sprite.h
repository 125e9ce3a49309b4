#pragma once

#include "engine/display/DisplayObject.h"

namespace engine {

// A container of display objects, drawn first to last.
class Sprite : public DisplayObject {
 public:
  ~Sprite() override;

  // Puts the child on top, taking it from any other parent; for one of this sprite's own children only the
  // order changes. None is passed over, so a missing picture just does not show. Gives the child back.
  template <class T>
  Ref<T> addChild(Ref<T> child) {
    addChildAt(child, numChildren());
    return child;
  }
  // The index is clamped to the children there are.
  void addChildAt(Ref<DisplayObject> child, int index);

  // The child hears "removedFromStage" while it is still attached. Another sprite's child is left alone.
  void removeChild(Ref<DisplayObject> child, bool dispose = false);
  void removeChildren(bool dispose = false);

  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<Ref<DisplayObject>>& children() const { return children_; }
  // None when out of range.
  Ref<DisplayObject> getChildAt(int index) const;
  // -1 when it is not a child.
  int getChildIndex(const Ref<DisplayObject>& child) const;
  void setChildIndex(const Ref<DisplayObject>& child, int index);
  void swapChildren(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b);
  // Whether the object is this sprite or lies anywhere below it.
  bool contains(const DisplayObject* object) const;

  // Limits drawing, touches and bounds to a rectangle in the sprite's own coordinates.
  const std::optional<Rect>& clipRect() const { return clipRect_; }
  void setClipRect(std::optional<Rect> rect) { update(clipRect_, rect); }

  DisplayObject* hitTest(Point local) override;
  void draw(Painter& painter, const Matrix& matrix, double alpha) const override;

 protected:
  void onDispose() override;
  std::optional<Rect> localRect() const override { return std::nullopt; }
  // Its children may lie anywhere.
  std::optional<Rect> paintedRect() const final { return std::nullopt; }
  void addBounds(const Matrix& matrix, Extent& extent) const override;
  void visit(const std::function<void(DisplayObject&)>& visitor) override;
  static void drawChild(const DisplayObject& child, Painter& painter, const Matrix& matrix, double alpha);
  // The highest index that the child may take; a sprite that keeps something on top lowers it for the others.
  virtual int topIndexFor(const DisplayObject&) const { return numChildren(); }

 private:
  static void announce(DisplayObject& object, bool onStage);

  std::vector<Ref<DisplayObject>> children_;
  std::optional<Rect> clipRect_;
};

}  // namespace engine
