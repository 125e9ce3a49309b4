#pragma once

#include <map>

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
  // That frame shows that long instead of 1/fps, in every round. A frame the clip lacks is passed over.
  void holdFrame(int frame, double seconds);

 private:
  void advance();
  void show(int frame);
  Duration unheldLength(int frame) const;
  Duration startOf(int frame) const;
  // The frame under way at that time of the first round; past the round, frames go on counting.
  int frameAt(Duration played) const;

  std::vector<Ref<Texture>> frames_;
  double fps_;
  std::map<int, Duration> holds_;
  Duration played_{}, lastAdvance_{};
  int currentFrame_ = 0;
  bool loop_ = true, playing_ = false, complete_ = false;
  FrameSubscription ticks_{Phase::Clips, {this, &MovieClip::advance}};
};

}  // namespace engine
