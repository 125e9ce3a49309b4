#include "engine/sound/MixerBackend.h"

#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Completion is polled from the frame loop, so nothing of ours runs on the audio thread.
class MixerVoice : public SoundBackend::Voice {
 public:
  MixerVoice(Ref<Sound> sound, std::span<std::uint8_t> samples, int loops, double volume)
      : sound_(std::move(sound)) {
    if (samples.empty()) return;
    chunk_ = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
    setVolume(volume);
    if (Mix_GroupAvailable(-1) < 0) Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel_ = Mix_PlayChannel(-1, chunk_, loops);
    if (channel_ < 0) logWarning(LogCategory::Sound, "cannot play \"", sound_->name, "\": ", Mix_GetError());
  }
  // Freeing a chunk halts the channel that plays it.
  ~MixerVoice() override { Mix_FreeChunk(chunk_); }

  // The chunk is this voice's alone; the channel may be another's by now.
  void setVolume(double volume) override {
    if (chunk_) Mix_VolumeChunk(chunk_, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  }
  bool finished() const override {
    return channel_ < 0 || !Mix_Playing(channel_) || Mix_GetChunk(channel_) != chunk_;
  }

 private:
  Ref<Sound> sound_;  // owns the samples
  Mix_Chunk* chunk_ = nullptr;
  int channel_ = -1;
};

}  // namespace

std::unique_ptr<SoundBackend::Voice> MixerBackend::play(const Ref<Sound>& sound, Duration start, int loops,
                                                        double volume) {
  if (!mixer_) mixer_ = Mixer::open(true);
  if (!*mixer_) return silent_.play(sound, start, loops, volume);
  return std::make_unique<MixerVoice>(sound, (*mixer_)->samples(*sound, start), loops, volume);
}

}  // namespace engine
