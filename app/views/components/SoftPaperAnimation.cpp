#include "app/views/components/SoftPaperAnimation.h"

#include <cmath>

namespace app {
namespace {

// Steps of a velocity such as 0.05 may add up to a hair below 1; the last of them still ends the turn.
constexpr double arrived = 1 - 1e-9;

}  // namespace

SoftPaperAnimation::SoftPaperAnimation(double width, double height) : bookWidth(width), bookHeight(height) {
  addEventListener(Event::ADDED_TO_STAGE, {this, &SoftPaperAnimation::onAddedToStage});
}

void SoftPaperAnimation::makeRestingPictures() {
  if (left_) return;
  left_ = make<Image>(nullptr);
  right_ = make<Image>(nullptr);
  right_->setX(bookWidth / 2);
  for (const auto& picture : {left_, right_}) picture->setTouchable(false);
  // Below the leaf, which may be there already.
  addChildAt(left_, 0);
  addChildAt(right_, 1);
}

void SoftPaperAnimation::setFixPageTexture(Ref<Texture> left, Ref<Texture> right) {
  makeRestingPictures();
  if (left_->texture() != left) left_->setTexture(left);
  if (right_->texture() != right) right_->setTexture(right);
  page_1 = std::move(left);
  page_2 = std::move(right);
}

void SoftPaperAnimation::setSoftPageTexture(Ref<Texture> page1, Ref<Texture> page2, Ref<Texture> page3,
                                            Ref<Texture> page4) {
  page_1 = std::move(page1);
  page_2 = std::move(page2);
  page_3 = std::move(page3);
  page_4 = std::move(page4);
}

void SoftPaperAnimation::start(bool pageUp, double velocity) {
  pageUp_ = pageUp;
  velocity_ = velocity > 0 && std::isfinite(velocity) ? velocity : VELOCITY;
  progress_ = 0;
  running_ = true;
  makeRestingPictures();
  if (left_->texture() != page_1) left_->setTexture(page_1);
  if (right_->texture() != page_4) right_->setTexture(page_4);
  dressLeaf();
}

// The leaf takes the turn's textures and lies at its progress, so that no frame shows it as the last turn
// left it.
void SoftPaperAnimation::dressLeaf() {
  if (!leaf_) return;
  leaf_->setOriginalTexture(pageUp_ ? page_3 : page_2);
  leaf_->setAnotherTexture(pageUp_ ? page_2 : page_3);
  leaf_->setLocation(progress_, pageUp_);
}

void SoftPaperAnimation::onAddedToStage() {
  if (leaf_) return;
  leaf_ = addChild(make<SoftPageImage>(bookWidth, bookHeight));
  if (running_) dressLeaf();
  addEventListener(Event::ENTER_FRAME, {this, &SoftPaperAnimation::onEnterFrame});
}

void SoftPaperAnimation::onEnterFrame() {
  if (!running_) return;
  progress_ += velocity_;
  if (progress_ >= arrived) {
    progress_ = 1;
    leaf_->setLocation(1, pageUp_);
    stop();
    dispatchEventWith(Event::COMPLETE);
    return;
  }
  leaf_->setLocation(progress_, pageUp_);
}

void SoftPaperAnimation::onDispose() {
  running_ = false;
  removeEventListeners(Event::ENTER_FRAME);
  removeEventListeners(Event::ADDED_TO_STAGE);
  Sprite::onDispose();  // the resting pictures and the leaf with it
}

}  // namespace app
