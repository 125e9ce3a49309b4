#pragma once

#include "app/views/components/SoftPageImage.h"

namespace app {

// A page turn over a book of `bookWidth` by `bookHeight`, played on four half-page stills: two resting halves
// and the leaf between them, which turns a little on every frame before it is drawn. It sends "complete"
// when the leaf lies on the other half, and then stands still until the next `start`.
//
// | direction                  | resting left | resting right | leaf front | leaf back |
// | forward: the right page    | page 1       | page 4        | page 2     | page 3    |
// | backward: the left page    | page 1       | page 4        | page 3     | page 2    |
class SoftPaperAnimation : public Sprite {
 public:
  static constexpr double VELOCITY = 0.05;  // 20 frames a turn

  SoftPaperAnimation(double width, double height);

  // Shows these halves at rest, as pages 1 and 2, to cover the view while it changes beneath. A half that
  // is already shown is left as it is.
  void setFixPageTexture(Ref<Texture> left, Ref<Texture> right);
  // For the next `start`.
  void setSoftPageTexture(Ref<Texture> page1, Ref<Texture> page2, Ref<Texture> page3, Ref<Texture> page4);
  // From progress 0, by `velocity` a frame; one that would never arrive turns at the usual speed.
  void start(bool pageUp = false, double velocity = VELOCITY);
  // Ends the turn where it is, sending nothing.
  void stop() { running_ = false; }

  bool running() const { return running_; }
  double progress() const { return progress_; }
  bool pageUp() const { return pageUp_; }
  // None until first on the stage.
  const Ref<SoftPageImage>& leaf() const { return leaf_; }
  const Ref<Image>& restingLeft() const { return left_; }
  const Ref<Image>& restingRight() const { return right_; }

  const double bookWidth, bookHeight;

 private:
  void makeRestingPictures();
  void dressLeaf();
  void onAddedToStage();
  void onEnterFrame();
  void onDispose() override;

  Ref<Texture> page_1, page_2, page_3, page_4;
  Ref<Image> left_, right_;
  Ref<SoftPageImage> leaf_;
  bool pageUp_ = false, running_ = false;
  double progress_ = 0, velocity_ = VELOCITY;
};

}  // namespace app
