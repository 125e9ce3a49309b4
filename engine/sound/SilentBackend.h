#pragma once

#include "engine/sound/Mixer.h"
#include "engine/sound/SoundBackend.h"

namespace engine {

// Plays nothing; each sound lasts its length on the frame loop's clock.
class SilentBackend : public SoundBackend {
 public:
  std::unique_ptr<Voice> play(const Ref<Sound>& sound, Duration start, int loops, double volume) override;

 private:
  Duration lengthOf(Sound& sound);

  std::unique_ptr<Mixer> decoder_;  // only opened for compressed sounds
};

}  // namespace engine
