#pragma once

#include "engine/core/EventDispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/core/PerRun.h"
#include "engine/display/BlendMode.h"

namespace engine {

class DisplayObject;
class Painter;
class Sprite;
class Stage;

// Draws an object in the place of its own drawing, such as blurred: it may draw it into a picture first.
class DrawFilter {
 public:
  virtual ~DrawFilter() = default;
  // As `DisplayObject::draw`; the object's own `draw` gives what it shows unfiltered.
  virtual void draw(const DisplayObject& object, Painter& painter, const Matrix& matrix,
                    double alpha) const = 0;
};

// A node of a display tree; made with `make`. A parent owns its children, nothing owns its parent.
class DisplayObject : public EventDispatcher {
 public:
  DisplayObject();

  double x() const { return x_; }
  double y() const { return y_; }
  Point position() const { return {x_, y_}; }
  void setX(double x) { update(x_, x); }
  void setY(double y) { update(y_, y); }
  void setPosition(double x, double y) { update(x_, x), update(y_, y); }

  // The point of the object that stands at x, y and that it turns and scales about.
  double pivotX() const { return pivotX_; }
  double pivotY() const { return pivotY_; }
  void setPivotX(double x) { update(pivotX_, x); }
  void setPivotY(double y) { update(pivotY_, y); }
  void setPivot(double x, double y) { update(pivotX_, x), update(pivotY_, y); }

  // A negative scale mirrors.
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double scale) { update(scaleX_, scale); }
  void setScaleY(double scale) { update(scaleY_, scale); }
  void setScale(double scale) { update(scaleX_, scale), update(scaleY_, scale); }

  // Radians, clockwise, wrapped into -pi..pi.
  double rotation() const { return rotation_; }
  void setRotation(double radians);

  // Clamped to 0..1. An object at alpha 0 still takes touches.
  double alpha() const { return alpha_; }
  void setAlpha(double alpha) { update(alpha_, alpha > 0 ? std::min(alpha, 1.0) : 0); }

  // For the object and what it holds; `Auto` keeps the parent's.
  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode mode) { update(blendMode_, mode); }

  bool visible() const { return visible_; }
  void setVisible(bool visible) { update(visible_, visible); }
  // False lets touches pass through the object and all its children.
  bool touchable() const { return touchable_; }
  void setTouchable(bool touchable) { touchable_ = touchable; }

  // None draws the object as it is. A filter may be shared by many objects.
  const Ref<const DrawFilter>& filter() const { return filter_; }
  void setFilter(Ref<const DrawFilter> filter) { update(filter_, filter); }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // The size of the bounds in the parent; setting it scales the object.
  virtual double width() const { return bounds().width; }
  virtual double height() const { return bounds().height; }
  virtual void setWidth(double width);
  virtual void setHeight(double height);

  Sprite* parent() const { return parent_; }
  // None while the object is not in a stage's tree.
  Stage* stage() const;
  void removeFromParent(bool dispose = false);

  // From the object's own coordinates to its parent's.
  Matrix transform() const {
    Matrix m{cos_ * scaleX_, sin_ * scaleX_, -sin_ * scaleY_, cos_ * scaleY_};
    m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
    m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    return m;
  }
  // To the coordinates of `space`; null means global ones, those of the stage.
  Matrix transformTo(const DisplayObject* space) const;
  Point localToGlobal(Point local) const { return transformTo(nullptr).apply(local); }
  Point globalToLocal(Point global) const;

  Rect bounds() const { return boundsUnder(transform()); }
  Rect getBounds(const DisplayObject* space) const { return boundsUnder(transformTo(space)); }

  // The frontmost visible, touchable object under a point given in this object's coordinates.
  virtual DisplayObject* hitTest(Point local);

  // `matrix` leads from the object's own coordinates to device pixels; `alpha` includes its own.
  virtual void draw(Painter& painter, const Matrix& matrix, double alpha) const = 0;

 protected:
  // To be called on every change to what the object shows, so that the frame after it is drawn. It marks
  // the object and its ancestors up to the first one already marked since the last frame drawn.
  void changed() {
    if (changedIn_ != *drawing) markChanged();
  }
  template <class T>
  void update(T& field, const T& value) {
    if (field == value) return;
    field = value;
    changed();
  }

  // What the object itself covers, in its own coordinates; none for an object that shows nothing.
  virtual std::optional<Rect> localRect() const = 0;
  virtual void addBounds(const Matrix& matrix, Extent& extent) const;
  EventDispatcher* bubbleParent() const override;

 private:
  friend class Sprite;
  friend class Stage;

  Rect boundsUnder(const Matrix& matrix) const;
  void markChanged();
  // Parents before their children.
  virtual void visit(const std::function<void(DisplayObject&)>& visitor) { visitor(*this); }

  double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1;
  double rotation_ = 0, sin_ = 0, cos_ = 1, alpha_ = 1;
  BlendMode blendMode_ = BlendMode::Auto;
  bool visible_ = true, touchable_ = true;
  bool announced_ = false;  // has heard "addedToStage" and not yet "removedFromStage"
  Sprite* parent_ = nullptr;
  std::string name_;
  Ref<const DrawFilter> filter_;

  // The frame being prepared, counted in frames drawn; an object marked in it has changed since the last.
  static inline PerRun<std::uint64_t> drawing{1};
  std::uint64_t changedIn_ = 0;
};

}  // namespace engine
