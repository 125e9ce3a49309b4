/*
 * Opens the SDL_mixer device, decodes sounds into 16-bit stereo samples and measures them. The
 * samples are kept in the Sound itself, filled either at once by samples() or from a worker by
 * decodeOnWorker. Offsets into them and lengths are counted in frames of the one fixed format, and
 * the device must be open before anything is decoded.
 */
#include "engine/sound/Mixer.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/sound/MixerLibrary.h"

namespace engine {
namespace {

constexpr int sampleRate = 44100;
constexpr std::size_t frameBytes = 4;  // 16-bit stereo
constexpr Duration frameLength = Duration(std::chrono::seconds(1)) / sampleRate;

// Loaded: there is a mixer.
const MixerLibrary& mix() { return *mixerLibrary(); }

// A copy rather than the Mix_Chunk, because a sound may outlive the mixer.
struct Samples : Sound::Decoded {
  std::vector<std::uint8_t> bytes;
};

// Needs the device open, for its format. Touches nothing but the bytes, which never change.
std::unique_ptr<Samples> decode(const Sound& sound) {
  auto decoded = std::make_unique<Samples>();
  SDL_RWops* file = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
  // The 1 has SDL_mixer close the file, also when it fails.
  if (Mix_Chunk* chunk = mix().LoadWAV_RW(file, 1)) {
    decoded->bytes.assign(chunk->abuf, chunk->abuf + chunk->alen);
    mix().FreeChunk(chunk);
  } else {
    logWarning(LogCategory::Sound, "cannot decode \"", sound.name, "\": ", Mix_GetError());
  }
  // A damaged file gives empty samples rather than null, so it counts as decoded and is not tried
  // and logged again.
  return decoded;
}

}  // namespace

std::unique_ptr<Mixer> Mixer::open(bool audible) {
  if (!mixerLibrary()) return nullptr;  // which it has told
  // The hint holds only for this start of SDL's audio and is taken back right after, so that a
  // later audible one does not get the dummy driver.
  if (!audible) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audible) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  // The last 0 allows no other format: SDL converts for the device, so sampleRate and frameBytes
  // hold for every chunk.
  if (started && mix().OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0) {
    mix().AllocateChannels(32);
    return std::unique_ptr<Mixer>(new Mixer);
  }
  logWarning(LogCategory::Sound, "no audio device, playing silently: ", SDL_GetError());
  if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return nullptr;
}

Mixer::~Mixer() {
  mix().CloseAudio();
  mix().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::span<std::uint8_t> Mixer::samples(Sound& sound, Duration start) {
  if (!sound.decoded) sound.decoded = decode(sound);
  const std::span all(static_cast<Samples&>(*sound.decoded).bytes);
  // Cuts at a whole frame, as a cut inside one would mix up the channels: a start of 10.5 frame
  // lengths skips 40 bytes. A start past the end gives an empty span.
  return all.subspan(std::min(all.size(), static_cast<std::size_t>(start / frameLength) * frameBytes));
}

void Mixer::decodeOnWorker(const std::shared_ptr<Mixer>& mixer, const Ref<Sound>& sound) {
  if (sound->decoded || sound->decoding) return;
  sound->decoding = true;
  auto result = std::make_shared<std::unique_ptr<Samples>>();
  WorkerPool::current().run([mixer, sound, result] { *result = decode(*sound); },
                            unowned([weak = std::weak_ptr<Sound>(sound), result] {
                              const auto decodedSound = weak.lock();
                              if (!decodedSound) return;
                              decodedSound->decoding = false;
                              // samples() may have decoded the sound in the meantime. Those bytes
                              // stay, because spans handed out point into them.
                              if (!decodedSound->decoded) decodedSound->decoded = std::move(*result);
                            }));
}

Duration Mixer::lengthOf(Sound& sound) {
  // A compressed file's own account of its length is read without decoding it.
  if (!sound.decoded) {
    SDL_RWops* file = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
    if (Mix_Music* music = mix().LoadMUS_RW(file, 1)) {
      const double seconds = mix().MusicDuration(music);
      mix().FreeMusic(music);
      if (seconds > 0) return fromSeconds(seconds);
    }
  }
  // 176,400 bytes are 44,100 frames, about one second.
  return frameLength * static_cast<std::int64_t>(samples(sound, {}).size() / frameBytes);
}

}  // namespace engine
