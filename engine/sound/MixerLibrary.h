#pragma once

#include <SDL_mixer.h>

namespace engine {

// SDL_mixer's functions, from the library loaded at their first use rather than with the program: it brings
// dozens of libraries of its own (synthesizers, sound servers, codecs), whose loading would hold up the first
// frame. `Runtime` has a worker load it once the first frame is up.
struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_VolumeChunk) VolumeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_GetChunk) GetChunk;
  decltype(&Mix_GroupAvailable) GroupAvailable;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&Mix_MusicDuration) MusicDuration;
  decltype(&Mix_FreeMusic) FreeMusic;
};

// Loads it at the first call, from any thread (another caller waits for that). None, with a log line, when it
// cannot be loaded: then there is no sound.
const MixerLibrary* mixerLibrary();

}  // namespace engine
