/*
 * Takes the place of playback without a device: a voice makes no sound and is finished once the
 * frame loop's clock has reached its end. The length is looked for in the cheapest place first:
 * the WAV header, then SDL's own WAV reader, then the mixer.
 */
#include "engine/sound/SilentBackend.h"

#include <SDL_audio.h>

#include <optional>
#include <string_view>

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
  // Each repeat begins at `start` again: a sound of 2 seconds played from 0.5 with 2 loops lasts
  // 1.5 * 3 = 4.5 seconds.
  const double once = toSeconds(lengthOf(*sound) - start);
  return std::make_unique<SilentVoice>(fromSeconds(once * (loops + 1.0)));
}

namespace {

// The last byte is the highest: 44 AC gives 0xAC44, which is 44100. The caller must have checked
// that the bytes are there.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The length that the header of a plain PCM or float WAV file gives, read without its samples; none for
// any other file.
std::optional<Duration> wavLength(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
  std::uint32_t frameBytes = 0, rate = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id(bytes.data() + at, 4);
    const std::uint32_t size = littleEndian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
      const std::uint32_t kind = littleEndian(bytes, body, 2);
      if (kind != 1 && kind != 3) return {};  // compressed inside
      rate = littleEndian(bytes, body + 4, 4);
      frameBytes = littleEndian(bytes, body + 12, 2);
    } else if (id == "data") {
      // A data chunk that comes before its format or is cut short is left to the other readers.
      if (frameBytes == 0 || rate == 0 || body + size > bytes.size()) return {};
      return fromSeconds(static_cast<double>(size / frameBytes) / rate);
    }
    // Chunks are padded to an even size: after one of 5 bytes with its body at 20, the next starts
    // at 26.
    at = body + size + (size & 1);
  }
  return {};
}

}  // namespace

Duration SilentBackend::lengthOf(Sound& sound) {
  // Reading the samples of a long file would cost a frame.
  if (const auto length = wavLength(sound.bytes)) return *length;
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 size = 0;
  SDL_RWops* file = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
  if (SDL_LoadWAV_RW(file, 1, &format, &samples, &size)) {
    SDL_FreeWAV(samples);
    // 176,400 bytes of 16-bit stereo at 44100 are 88,200 samples, so 44,100 frames and one second.
    return fromSeconds(size * 8.0 / SDL_AUDIO_BITSIZE(format.format) / format.channels / format.freq);
  }
  if (!decoder_) decoder_ = Mixer::open(false);
  // With no decoder the length is zero, and the voice is finished the first time it is asked.
  return decoder_ ? decoder_->lengthOf(sound) : Duration::zero();
}

}  // namespace engine
