#pragma once

#include "engine/core/FrameSubscription.h"
#include "engine/core/Service.h"
#include "engine/sound/SoundChannel.h"

namespace engine {

// Plays any number of sounds at once: built-in ones (`Assets::embeddedSound`) and those of asset stores.
class SoundPlayer : public Object, public Service<SoundPlayer> {
 public:
  explicit SoundPlayer(Ref<SoundBackend> backend);
  ~SoundPlayer() override;

  // Plays 1 + `loops` times, each time from `startMilliseconds`. None when there is no sound.
  Ref<SoundChannel> play(const Ref<Sound>& sound, double startMilliseconds = 0, int loops = 0,
                         double volume = 1);
  int playingChannels() const;

 private:
  void reportCompletions();

  Ref<SoundBackend> backend_;
  std::vector<Ref<SoundChannel>> channels_;
  FrameSubscription completions_{Phase::Completions, {this, &SoundPlayer::reportCompletions}};
};

}  // namespace engine
