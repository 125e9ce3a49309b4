#pragma once

#include <optional>

#include "engine/sound/SilentBackend.h"

namespace engine {

// Plays through SDL_mixer, or silently when there is no audio device. The device is opened at the first
// sound, which keeps it out of the start-up time. A long sound played before it is decoded is decoded on a
// worker and starts once it is, a frame or a few later.
class MixerBackend : public SoundBackend {
 public:
  std::unique_ptr<Voice> play(const Ref<Sound>& sound, Duration start, int loops, double volume) override;

 private:
  std::optional<std::shared_ptr<Mixer>> mixer_;
  SilentBackend silent_;
};

}  // namespace engine
