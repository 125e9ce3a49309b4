/*
 * Steps a clip through its frames by swapping the texture of its one bitmap child. Both jumps and
 * playing change the frame through show(), which also notes the stage frame; advance() reads that
 * note to tell whether the current frame is still fresh.
 */
#include "engine/classic/TimelineClip.h"

#include "engine/core/FrameLoop.h"

namespace engine::classic {

TimelineClip::TimelineClip(const std::string& className)
    : definition_(clipDefinition(className)), picture_(addChild(make<Bitmap>(nullptr))) {
  setName(className);
  picture_->setPosition(-definition_->origin.x, -definition_->origin.y);
  gotoAndPlay(1);
}

void TimelineClip::play() {
  playing_ = true;
  frames_.start();
}

void TimelineClip::stop() {
  playing_ = false;
  frames_.stop();
}

void TimelineClip::gotoAndPlay(int frame) {
  show(frame);
  play();
}

void TimelineClip::gotoAndStop(int frame) {
  show(frame);
  stop();
}

int TimelineClip::frameOf(std::string_view label) const {
  if (const auto found = definition_->labels.find(label); found != definition_->labels.end())
    return found->second;
  logWarning(LogCategory::Display, "clip \"", name(), "\" has no label \"", label, "\"");
  return currentFrame_;
}

void TimelineClip::show(int frame) {
  currentFrame_ = std::clamp(frame, 1, totalFrames());
  shownAt_ = FrameLoop::current().frameCount();
  const auto& pictures = definition_->pictures;
  // Spreads the pictures evenly over the frames: with 10 frames and 5 pictures, frame 7 takes
  // picture 6 * 5 / 10 = 3.
  if (!pictures.empty())
    picture_->setTexture(pictures[(currentFrame_ - 1) * pictures.size() / totalFrames()]);
}

void TimelineClip::advance() {
  if (shownAt_ == FrameLoop::current().frameCount()) return;  // not drawn yet
  // The last frame wraps to the first: 10 % 10 + 1 = 1.
  show(currentFrame_ % totalFrames() + 1);
  dispatchEventWith(FRAME_CONSTRUCTED);
}

}  // namespace engine::classic
