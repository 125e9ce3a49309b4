#pragma once

#include <span>

#include "engine/core/Time.h"
#include "engine/sound/Sound.h"

namespace engine {

// The open SDL_mixer device. There is one at most.
class Mixer {
 public:
  // A mixer that is not `audible` only decodes. None when there is no such device.
  static std::unique_ptr<Mixer> open(bool audible);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // The sound's samples from `start` on, decoded at first use and valid while the sound lives. Empty, with
  // a log line, for a damaged file.
  std::span<std::uint8_t> samples(Sound& sound, Duration start);
  Duration lengthOf(Sound& sound);

 private:
  Mixer() = default;
};

}  // namespace engine
