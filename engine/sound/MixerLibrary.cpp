/*
 * Opens the SDL_mixer library while the program runs and collects the functions used from it in a
 * table. mixerLibrary() hands out the one table, made at its first call. load() gives a complete
 * table or none, so a caller checks a single pointer and not each function.
 */
#include "engine/sound/MixerLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Its name as the linker would have recorded it.
constexpr const char* libraryFile = "libSDL2_mixer-2.0.so.0";

// RTLD_NOW resolves the library's symbols here, so that a missing one shows as a failed load and
// not at a later call.
std::optional<MixerLibrary> load() {
  // Never unloaded: its decoders' threads and the sound servers' clients live until the process ends.
  void* library = dlopen(libraryFile, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!library) {
    logWarning(LogCategory::Sound, "cannot load ", libraryFile, ", playing no sound: ", dlerror());
    return std::nullopt;
  }
  bool complete = true;
  // The field's type gives the type for the cast. A missing function does not end the search, so
  // the log names each one.
  const auto find = [&]<typename Function>(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) {
      logWarning(LogCategory::Sound, libraryFile, " lacks ", name, ", playing no sound");
      complete = false;
    }
  };
  MixerLibrary mix{};
  find(mix.OpenAudioDevice, "Mix_OpenAudioDevice");
  find(mix.AllocateChannels, "Mix_AllocateChannels");
  find(mix.CloseAudio, "Mix_CloseAudio");
  find(mix.Quit, "Mix_Quit");
  find(mix.LoadWAV_RW, "Mix_LoadWAV_RW");
  find(mix.QuickLoad_RAW, "Mix_QuickLoad_RAW");
  find(mix.FreeChunk, "Mix_FreeChunk");
  find(mix.VolumeChunk, "Mix_VolumeChunk");
  find(mix.PlayChannel, "Mix_PlayChannel");
  find(mix.Playing, "Mix_Playing");
  find(mix.GetChunk, "Mix_GetChunk");
  find(mix.GroupAvailable, "Mix_GroupAvailable");
  find(mix.LoadMUS_RW, "Mix_LoadMUS_RW");
  find(mix.MusicDuration, "Mix_MusicDuration");
  find(mix.FreeMusic, "Mix_FreeMusic");
  if (!complete) return std::nullopt;
  return mix;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
  static std::once_flag once;
  static std::optional<MixerLibrary> library;
  // A failed load counts as done too: it is not tried again, and later callers get null.
  std::call_once(once, [] { library = load(); });
  return library ? &*library : nullptr;
}

}  // namespace engine
