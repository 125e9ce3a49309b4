/*
 * Keeps one channel for each sound id, so different sounds can overlap while playing an id again
 * stops its earlier run first.
 */
#pragma once

#include "app/utils/Singleton.h"
#include "engine/assets/Assets.h"
#include "engine/sound/SoundPlayer.h"

namespace app {

// Stand-in: plays built-in sounds by id, without registration.
class SoundManager : public Singleton {
 public:
  static SoundManager& instance() { return getInstance<SoundManager>(); }

  void play(const std::string& id, int loops, double volume) {
    stop(id);
    playingSounds[id] = SoundPlayer::current().play(Assets::current().embeddedSound(id), 0, loops, volume);
  }
  void stop(const std::string& id) {
    // The entry is emptied, not erased, which lets stopAll call this while it walks the map. An
    // unknown id just gains an empty entry.
    if (const auto channel = std::exchange(playingSounds[id], nullptr)) channel->stop();
  }
  void stopAll() {
    for (const auto& [id, channel] : playingSounds) stop(id);
  }

 private:
  std::map<std::string, Ref<SoundChannel>> playingSounds;
};

}  // namespace app
