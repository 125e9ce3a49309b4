#pragma once

#include "engine/core/FrameSubscription.h"
#include "engine/core/Time.h"
#include "engine/display/Image.h"

namespace engine {

// A frame animation on the shared animation clock, which pausing or killing tweens does not touch.
// It starts stopped and looping. Without `loop` it holds its last frame and sends "complete" once.
class MovieClip : public Image {
 public:
  explicit MovieClip(std::vector<Ref<Texture>> frames, double fps = 12);

  void play();
  // Stays on the current frame.
  void pause();
  // Goes back to frame 0.
  void stop();

  bool isPlaying() const { return playing_; }
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  double fps() const { return fps_; }
  int numFrames() const { return static_cast<int>(frames_.size()); }
  int currentFrame() const { return currentFrame_; }
  // Shows that frame (clamped to the clip) and does not start the clip; a playing clip goes on from there.
  void setCurrentFrame(int frame);

 private:
  void advance();
  void show(int frame);

  std::vector<Ref<Texture>> frames_;
  double fps_;
  Duration played_{}, lastAdvance_{};
  int currentFrame_ = 0;
  bool loop_ = true, playing_ = false, complete_ = false;
  FrameSubscription ticks_{Phase::Clips, {this, &MovieClip::advance}};
};

}  // namespace engine
