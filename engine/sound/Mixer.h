#pragma once

#include <span>

#include "engine/core/Object.h"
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

  // Files from this size on, music and other long sounds, take long enough to decode that a frame would
  // show it: they are decoded on a worker.
  static constexpr std::size_t decodedOnWorker = 256 << 10;
  // Decodes the sound on a worker, which holds the mixer open until it is done, and hands the samples to the
  // frame loop (`sound.decoded`). Nothing if it is decoded or decoding already.
  static void decodeOnWorker(const std::shared_ptr<Mixer>& mixer, const Ref<Sound>& sound);

 private:
  Mixer() = default;
};

}  // namespace engine
