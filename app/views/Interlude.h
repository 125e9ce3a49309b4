#pragma once

#include <span>

#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/classic/Classic.h"
#include "engine/display/TouchEvent.h"
#include "engine/sound/SoundChannel.h"

namespace engine::classic {
class Preparation;
class TimelineClip;
}

namespace app {

// One of the day's two cut-scenes on the classic root: a fixed run of timeline clips, cut at fixed times,
// over a soundtrack and inside a frame. While it plays the GPU display list is hidden and takes no touches,
// and the stage runs at 24 frames a second. It starts when it is added to the stage and cannot be restarted.
class Interlude : public classic::Sprite {
 public:
  // The delay before the skip button shows.
  static constexpr double seconds = 8;

  // The clip classes of the intro (0) or the ending (any other index), and their cut times: one more than
  // clips, the last the end.
  static std::span<const char* const> clipsOf(int index);
  static std::span<const double> cutsOf(int index);

  explicit Interlude(int index, bool passable = true, Action onStart = {}, Action onStop = {});

  // Reads and decodes the cut-scene's frame and first clip in the background and puts them on the renderer,
  // then calls `ready`; while the preparation is held, the cut-scene starts without a slow frame. Each later
  // clip is made ready while the one before it plays.
  static Ref<classic::Preparation> prepare(int index, Action ready = {});

  // Ends the cut-scene: the music, the GPU display list and 30 frames a second come back, `onStop` is called
  // and the cut-scene leaves its parent. Once off the stage it does nothing.
  void end();

  int index() const { return index_; }
  bool passable() const { return passable_; }
  // The clip that plays, or the last one to come in.
  const Ref<classic::TimelineClip>& current() const { return current_; }
  const Ref<classic::Sprite>& holder() const { return holder_; }

 private:
  void start();
  void nextStep();
  void showSkip();
  void onSkipTouch(TouchEvent& event);
  void onDispose() override;

  int index_;
  bool passable_;
  Action onStart_, onStop_;
  std::span<const char* const> clips_;
  std::span<const double> cuts_;
  int step_ = 0;
  Ref<classic::Sprite> holder_;
  Ref<classic::TimelineClip> current_, previous_;
  Ref<classic::Bitmap> frame_, skip_;
  Ref<classic::Shape> cover_;
  Tween coverFade_, pendingStep_, pendingSkip_, pendingPreparation_;
  Ref<classic::Preparation> nextClip_;
  Ref<SoundChannel> channel_;
  std::string lastBGM_;
  bool started_ = false;
};

}  // namespace app
