#pragma once

#include "engine/core/FrameSubscription.h"
#include "engine/core/Service.h"
#include "engine/display/Sprite.h"

namespace engine {

// A view that builds its contents when it is first added to the stage (`initialize`) and, whenever it has
// been marked with `invalidate`, lays them out (`layOut`) once before the next frame is drawn, however often
// it was marked. Its size is the one set with `setSize`, `setWidth` or `setHeight`, which do not scale it;
// otherwise that of its background, or else that of its contents. A change of size sends "resize" (not
// bubbling). Within a size that was set it takes the touches that its children miss; sized by its background
// or contents it lets them through, so an untouchable background stays untouchable.
class Control : public Sprite {
 public:
  Control();

  bool isInitialized() const { return initialized_; }
  // Also while it is off the stage: it then lays out once it is back.
  void invalidate();
  bool isInvalid() const { return invalid_; }
  // Lays out now what waits in this control and below it, parents first; before a snapshot, say.
  void validate();

  // `width()` and `height()` are its size in its parent, as for any display object; these set its own.
  void setWidth(double width) override;
  void setHeight(double height) override;
  void setSize(double width, double height);
  // Its own size, unscaled.
  double ownWidth() const;
  double ownHeight() const;

  const Ref<DisplayObject>& background() const { return background_; }
  // At the bottom, at the origin; none takes the old one away.
  void setBackground(Ref<DisplayObject> background);

  DisplayObject* hitTest(Point local) override;

 protected:
  virtual void initialize() {}
  virtual void layOut() {}

  // The width and the height that were set.
  const std::optional<double>& explicitWidth() const { return width_; }
  const std::optional<double>& explicitHeight() const { return height_; }
  bool sizeSet() const { return width_ || height_; }
  // For a change that may have changed its size, `before` being the size then: if it did, it lays out again
  // and sends "resize".
  void resized(Point before);

  std::optional<Rect> localRect() const override;

 private:
  friend class LayoutQueue;

  void onAdded();
  void layOutNow();
  Rect contentBounds() const;

  bool initialized_ = false;
  bool invalid_ = true;
  bool queued_ = false;
  std::optional<double> width_, height_;
  Ref<DisplayObject> background_;
};

// The controls waiting to be laid out; the Runtime empties it once a frame, before drawing.
class LayoutQueue : public Object, public Service<LayoutQueue> {
 public:
  LayoutQueue();

  void add(Control& control);
  // Those on the stage and within `root` (all of them without one), parents first; what their layout marks
  // is laid out in the same call.
  void validate(const DisplayObject* root = nullptr);

 private:
  std::vector<Weak<Control>> queued_;
  FrameSubscription frames_{Phase::Layout, {this, [this] { validate(); }}};
};

}  // namespace engine
