/*
 * Plays a list of clips against a table of cut times. start() runs once, on reaching the stage: it
 * silences the game's music, hides the GPU stage, builds the layers and takes the first step. Each
 * nextStep() fades a clip in over the outgoing one, schedules the preparation of the following
 * clip and sets a timer for itself, until the cuts run out and it calls end(). A tap on the skip
 * button gets there early. end() undoes what start() changed outside this object, so the two must
 * be kept in step.
 */
#include "app/views/Interlude.h"

#include "app/Const.h"
#include "app/EmbedAssets.h"
#include "app/sound/SoundAssets.h"
#include "engine/assets/Assets.h"
#include "engine/classic/ClipLibrary.h"
#include "engine/classic/TimelineClip.h"
#include "engine/core/FrameLoop.h"
#include "engine/display/TouchEvent.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/SoundPlayer.h"

namespace app {
namespace {

constexpr const char* introClips[] = {"IntroPart1",  "IntroPart2",  "IntroPart3",  "IntroPart4",
                                      "IntroPart5",  "IntroPart6",  "IntroPart7",  "IntroPart8",
                                      "IntroPart9",  "IntroPart10", "IntroPart11", "IntroPart12",
                                      "IntroPart13", "IntroPart14", "IntroPart15"};
// Seconds from the start. Clip i shows from cut i to cut i + 1: the third runs from 17 to 20.5, so
// for 3.5 seconds.
constexpr double introCuts[] = {0, 9, 17, 20.5, 24.5, 30, 35, 39, 43, 47, 53, 60, 65, 72, 77, 82};
constexpr const char* endClips[] = {"EndPart1", "EndPart2", "EndPart3", "EndPart4", "EndPart5"};
constexpr double endCuts[] = {0, 5, 13, 22, 29, 38};
// nextStep() reads the cut after the current clip, so the tables need one more time than clips; a
// clip added without its cut fails to compile.
static_assert(std::size(introCuts) == std::size(introClips) + 1 &&
              std::size(endCuts) == std::size(endClips) + 1);

constexpr double playingRate = 24, baseRate = 30;
constexpr double coverSeconds = 1.5, crossFadeSeconds = 0.5;
constexpr Point holderAt{123, 86}, skipAt{839, 673};
constexpr const char* framePicture = "interludeFrame";
constexpr const char* skipPicture = "interludeSkip";

const char* soundtrackOf(int index) { return index == 0 ? "introSoundtrack" : "endSoundtrack"; }

Stage& gpuStage() { return Runtime::current().stage(); }

}  // namespace

std::span<const char* const> Interlude::clipsOf(int index) {
  return index == 0 ? std::span<const char* const>(introClips) : std::span<const char* const>(endClips);
}

std::span<const double> Interlude::cutsOf(int index) {
  return index == 0 ? std::span<const double>(introCuts) : std::span<const double>(endCuts);
}

Ref<classic::Preparation> Interlude::prepare(int index, Action ready) {
  return make<classic::Preparation>(classic::Prepared{.clips = {clipsOf(index).front()},
                                                      .pictures = {framePicture, skipPicture},
                                                      .sounds = {soundtrackOf(index)}},
                                    std::move(ready));
}

Interlude::Interlude(int index, bool passable, Action onStart, Action onStop)
    : index_(index),
      passable_(passable),
      onStart_(std::move(onStart)),
      onStop_(std::move(onStop)),
      clips_(clipsOf(index)),
      cuts_(cutsOf(index)) {
  setName("interlude");
  addEventListener(Event::ADDED_TO_STAGE, {this, &Interlude::start});
}

void Interlude::start() {
  if (started_) return;  // an ended cut-scene is never played again
  started_ = true;
  // Noted before the music is stopped, for end() to start it again.
  lastBGM_ = *SoundAssets::crtBGM;
  SoundAssets::stopBGM(true);
  gpuStage().setVisible(false);
  gpuStage().setTouchable(false);

  frame_ = addChild(classic::bitmapOf(EmbedAssets::get(framePicture)));
  // A black sheet over the whole screen that fades away while the first clip comes in.
  cover_ = addChild(make<classic::Shape>());
  cover_->fillRect({0, 0, Const::WIDTH, Const::HEIGHT}, 0x000000);
  if (passable_) {
    skip_ = addChild(classic::bitmapOf(EmbedAssets::get(skipPicture)));
    // Without its picture there is no button, and the cut-scene then runs to its last cut unless
    // end() is called from elsewhere.
    if (skip_) {
      skip_->setName("skip");
      skip_->setPosition(skipAt.x, skipAt.y);
      skip_->setVisible(false);
      skip_->addEventListener(TouchEvent::TOUCH, {this, &Interlude::onSkipTouch});
    }
  }
  FrameLoop::current().setFrameRate(playingRate);

  holder_ = make<classic::Sprite>();
  holder_->setName("clips");
  holder_->setPosition(holderAt.x, holderAt.y);
  // At the bottom, so that the clips play beneath the frame, the cover and the skip button added
  // above. It must be in place before nextStep(), which adds the first clip to it.
  addChildAt(holder_, 0);
  nextStep();

  // It is music: a player who turned the music off hears none.
  const auto soundtrack = Assets::current().embeddedSound(soundtrackOf(index_));
  if (soundtrack && SoundAssets::bgmVol() > 0) channel_ = SoundPlayer::current().play(soundtrack);
  coverFade_ = tween(cover_, coverSeconds).alpha(0).onComplete({this, [this] {
                                                                  removeChild(cover_, true);
                                                                  cover_ = nullptr;
                                                                }});
  if (onStart_) onStart_();
  if (passable_) pendingSkip_ = delayedCall(seconds, {this, &Interlude::showSkip});
}

void Interlude::nextStep() {
  // The last cut starts no clip. With 16 intro cuts, step_ is 15 once the last clip is in, and the
  // next call ends the cut-scene.
  if (step_ + 1 >= std::ssize(cuts_)) return end();
  if (current_) {
    previous_ = std::exchange(current_, nullptr);
    // The fade holds the clip weakly and gives up if it is gone.
    tween(previous_, crossFadeSeconds)
        .alpha(0)
        .onComplete({this, [this, outgoing = Weak<classic::TimelineClip>(previous_)] {
                       const auto clip = outgoing.lock();
                       if (!clip) return;
                       clip->stop();
                       holder_->removeChild(clip, true);
                       // A later step may already have put another clip here, which must stay.
                       if (previous_ == clip) previous_ = nullptr;
                     }});
  }
  // Made before nextClip_ is dropped below, so the preparation for this clip is still held while
  // the clip is built.
  current_ = holder_->addChild(make<classic::TimelineClip>(clips_[step_]));
  current_->setName(clips_[step_]);
  current_->setAlpha(0);
  current_->gotoAndPlay(1);
  // Each clip plays once and holds its last frame until its cut.
  current_->addEventListener(classic::TimelineClip::FRAME_CONSTRUCTED,
                             {current_.get(), [clip = current_.get()] {
                                if (clip->currentFrame() >= clip->totalFrames()) clip->stop();
                              }});
  tween(current_, crossFadeSeconds).alpha(1);
  // For the first ending clip this is 5 - 0 = 5 seconds, and for the second 13 - 5 = 8.
  const double wait = cuts_[step_ + 1] - cuts_[step_];
  ++step_;
  // The next clip is read once this one shows, so that neither the frame that brings this one in nor the
  // one that brings the next in waits for it.
  nextClip_ = nullptr;
  // step_ already points at the following clip; after the last one there is nothing to prepare.
  if (step_ < std::ssize(clips_)) {
    pendingPreparation_ =
        delayedCall(crossFadeSeconds, {this, [this, next = std::string(clips_[step_])] {
                                         nextClip_ = make<classic::Preparation>(classic::Prepared{
                                             .clips = {next}, .pictures = {}, .sounds = {}});
                                       }});
  }
  pendingStep_ = delayedCall(wait, {this, &Interlude::nextStep});
}

void Interlude::showSkip() {
  if (skip_) skip_->setVisible(true);
}

void Interlude::onSkipTouch(TouchEvent& event) {
  // Ends on the press, not the release. The visibility check keeps touches from counting before
  // the button is shown.
  if (skip_->visible() && event.getTouch(skip_.get(), TouchPhase::Began)) end();
}

void Interlude::end() {
  // Removal at the bottom takes the stage away, so a later call stops here.
  if (!stage()) return;
  const auto self = refTo(this);  // the stop callback or the removal may drop the last other reference
  if (!lastBGM_.empty()) SoundAssets::playBGM(std::exchange(lastBGM_, {}));
  gpuStage().setVisible(true);
  gpuStage().setTouchable(true);
  // Left running, these would fade a cover or take another step in a cut-scene that has ended.
  coverFade_.kill();
  pendingStep_.kill();
  pendingSkip_.kill();
  pendingPreparation_.kill();
  if (holder_) {
    // During a cross-fade there are two clips here, so both are stopped, not just the current one.
    for (const auto& child : holder_->children()) {
      if (const auto clip = std::dynamic_pointer_cast<classic::TimelineClip>(child)) clip->stop();
    }
    holder_->removeChildren(true);
  }
  current_ = previous_ = nullptr;
  nextClip_ = nullptr;
  if (channel_) std::exchange(channel_, nullptr)->stop();
  FrameLoop::current().setFrameRate(baseRate);
  // Moved to a local first, so that a callback that calls end() again is not run twice.
  const Action stop = std::exchange(onStop_, {});
  onStart_ = {};
  if (stop) stop();
  removeFromParent(true);
}

// Taken away without ending (a restart clearing the root), it must not leave its soundtrack playing.
void Interlude::onDispose() {
  // After end() the channel is already null and this does nothing.
  if (channel_) std::exchange(channel_, nullptr)->stop();
  nextClip_ = nullptr;
  classic::Sprite::onDispose();
}

}  // namespace app
