#pragma once

#include "engine/classic/Classic.h"
#include "engine/classic/ClipLibrary.h"
#include "engine/core/FrameSubscription.h"

namespace engine::classic {

// A clip of the app's library. It starts playing at once, shows one frame for each frame of the stage and
// loops. Frames are numbered from 1.
class TimelineClip : public Sprite {
 public:
  // Sent each time playing has brought up a new frame.
  static constexpr const char* FRAME_CONSTRUCTED = "frameConstructed";

  explicit TimelineClip(const std::string& className);

  void play();
  void stop();
  void gotoAndPlay(int frame);
  void gotoAndStop(int frame);
  void gotoAndPlay(std::string_view label) { gotoAndPlay(frameOf(label)); }
  void gotoAndStop(std::string_view label) { gotoAndStop(frameOf(label)); }

  bool isPlaying() const { return playing_; }
  int currentFrame() const { return currentFrame_; }
  int totalFrames() const { return definition_->frameCount; }

 private:
  int frameOf(std::string_view label) const;
  void show(int frame);
  void advance();

  Ref<const ClipDefinition> definition_;
  Ref<Bitmap> picture_;
  int currentFrame_ = 1;
  std::int64_t shownAt_ = 0;  // the stage frame in which the current frame came up
  bool playing_ = false;
  FrameSubscription frames_{Phase::Clips, {this, &TimelineClip::advance}};
};

}  // namespace engine::classic
