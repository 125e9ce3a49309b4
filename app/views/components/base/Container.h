#pragma once

#include "app/Prelude.h"
#include "engine/assets/Texture.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace app {

// Base of every module, scene, game and full-screen view of the GPU display list. It disposes itself when it
// leaves the stage, while still attached, so the events it sends on the way reach its parents. To extend
// `dispose`, override `onDispose`.
class Container : public Sprite {
 public:
  explicit Container(double width = 0, double height = 0);

  // The container as a new 1024 by 768 texture.
  virtual Ref<Texture> getCapture();

  // A size other than 0 is reported in place of the measured one; setting it does not scale.
  double width() const override { return width_ != 0 ? width_ : Sprite::width(); }
  double height() const override { return height_ != 0 ? height_ : Sprite::height(); }
  void setWidth(double width) override { width_ = width; }
  void setHeight(double height) override { height_ = height; }

  // Lays a black cover over the children, in place of any earlier one. With `stopTouch` every touch event on
  // it stops there and calls `callback`. At alpha 0 it is an invisible touch blocker.
  void addMask(double alpha = 0.6, bool stopTouch = true, Action callback = {});
  void removeMask();

  virtual void restart() {}

 protected:
  // Each time the container is added to the stage.
  virtual void onStage();
  void onRemoved();
  virtual void init() {}
  void onDispose() override;

  bool autoDisposed = true;

 private:
  double width_, height_;
  Ref<Quad> cover_;
};

// A black quad over the whole design space.
Ref<Quad> makeCover(double alpha);

}  // namespace app
