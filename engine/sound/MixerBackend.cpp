#include "engine/sound/MixerBackend.h"

#include "engine/core/Log.h"
#include "engine/sound/MixerLibrary.h"

namespace engine {
namespace {

// A voice has a mixer, so the library is loaded.
const MixerLibrary& mix() { return *mixerLibrary(); }

// Completion is polled from the frame loop, so nothing of ours runs on the audio thread.
class MixerVoice : public SoundBackend::Voice {
 public:
  // Starts at once, or once a worker has decoded the sound.
  MixerVoice(std::shared_ptr<Mixer> mixer, Ref<Sound> sound, Duration start, int loops, double volume)
      : mixer_(std::move(mixer)), sound_(std::move(sound)), start_(start), loops_(loops), volume_(volume) {
    startIfDecoded();
  }
  // Freeing a chunk halts the channel that plays it.
  ~MixerVoice() override { mix().FreeChunk(chunk_); }

  // The chunk is this voice's alone; the channel may be another's by now.
  void setVolume(double volume) override {
    volume_ = volume;
    if (chunk_) mix().VolumeChunk(chunk_, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  }
  // Asked every frame, which is when a sound decoded on a worker starts.
  bool finished() const override {
    if (waiting_) startIfDecoded();
    if (waiting_) return false;
    return channel_ < 0 || !mix().Playing(channel_) || mix().GetChunk(channel_) != chunk_;
  }

 private:
  void startIfDecoded() const {
    // Short sounds are decoded here and now.
    waiting_ = sound_->decoding;
    if (waiting_) return;
    const std::span<std::uint8_t> samples = mixer_->samples(*sound_, start_);
    if (samples.empty()) return;
    chunk_ = mix().QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
    mix().VolumeChunk(chunk_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    if (mix().GroupAvailable(-1) < 0) mix().AllocateChannels(mix().AllocateChannels(-1) * 2);
    channel_ = mix().PlayChannel(-1, chunk_, loops_);
    if (channel_ < 0) logWarning(LogCategory::Sound, "cannot play \"", sound_->name, "\": ", Mix_GetError());
  }

  std::shared_ptr<Mixer> mixer_;
  Ref<Sound> sound_;  // owns the samples
  Duration start_;
  int loops_;
  double volume_;
  // Started from `finished`, which the sound player asks each frame.
  mutable bool waiting_ = false;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable int channel_ = -1;
};

}  // namespace

std::unique_ptr<SoundBackend::Voice> MixerBackend::play(const Ref<Sound>& sound, Duration start, int loops,
                                                        double volume) {
  if (!mixer_) mixer_ = Mixer::open(true);
  if (!*mixer_) return silent_.play(sound, start, loops, volume);
  if (sound->bytes.size() >= Mixer::decodedOnWorker) Mixer::decodeOnWorker(*mixer_, sound);
  return std::make_unique<MixerVoice>(*mixer_, sound, start, loops, volume);
}

}  // namespace engine
