#include "engine/sound/SilentBackend.h"

#include <SDL_audio.h>

#include "engine/core/FrameLoop.h"

namespace engine {
namespace {

class SilentVoice : public SoundBackend::Voice {
 public:
  explicit SilentVoice(Duration length) : end_(FrameLoop::current().now() + length) {}
  void setVolume(double) override {}
  bool finished() const override { return FrameLoop::current().now() >= end_; }

 private:
  Duration end_;
};

}  // namespace

std::unique_ptr<SoundBackend::Voice> SilentBackend::play(const Ref<Sound>& sound, Duration start, int loops,
                                                         double) {
  const double once = toSeconds(lengthOf(*sound) - start);
  return std::make_unique<SilentVoice>(fromSeconds(once * (loops + 1.0)));
}

Duration SilentBackend::lengthOf(Sound& sound) {
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 size = 0;
  SDL_RWops* file = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
  if (SDL_LoadWAV_RW(file, 1, &format, &samples, &size)) {
    SDL_FreeWAV(samples);
    return fromSeconds(size * 8.0 / SDL_AUDIO_BITSIZE(format.format) / format.channels / format.freq);
  }
  if (!decoder_) decoder_ = Mixer::open(false);
  return decoder_ ? decoder_->lengthOf(sound) : Duration::zero();
}

}  // namespace engine
