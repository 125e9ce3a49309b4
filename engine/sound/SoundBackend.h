#pragma once

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/sound/Sound.h"

namespace engine {

class SoundBackend {
 public:
  // One sounding instance; destroying it silences it.
  class Voice {
   public:
    virtual ~Voice() = default;
    virtual void setVolume(double volume) = 0;
    virtual bool finished() const = 0;
  };

  virtual ~SoundBackend() = default;
  // Plays from `start` to the end, 1 + `loops` times. Never none: what cannot be played is finished at once.
  virtual std::unique_ptr<Voice> play(const Ref<Sound>& sound, Duration start, int loops, double volume) = 0;
};

}  // namespace engine
