#pragma once

#include <map>

#include "app/utils/Singleton.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundChannel.h"

namespace app {

// Plays registered sounds by id, and never lets an id overlap itself.
class SoundManager : public Singleton {
 public:
  static SoundManager& instance() { return getInstance<SoundManager>(); }

  // Registering an id again replaces it.
  void addSound(const std::string& id, Ref<Sound> sound, int loops = 0, double volume = 1);
  // Starts `id` from `startPosition` milliseconds with its registered loops, at `volume` when that is 0 or
  // more, else at full volume. None while the id still sounds, and none, with a log line, for an id that
  // is not registered.
  Ref<SoundChannel> play(const std::string& id, double startPosition = 0, double volume = -1);
  // An id that is not playing is ignored.
  void stop(const std::string& id);
  void clear(const std::string& id);
  void stopAll();

  bool isPlaying(const std::string& id) const { return playingSounds_.contains(id); }
  bool isRegistered(const std::string& id) const { return sounds_.contains(id); }

 private:
  struct Config {
    int loops;
    double volume;  // kept, not used for playing
  };
  struct Playing {
    Ref<SoundChannel> channel;
    Ref<Sound> sound;
    double volume;
  };

  void onComplete(Event& event);

  std::map<std::string, Ref<Sound>> sounds_;
  std::map<std::string, Config> config_;
  std::map<std::string, Playing> playingSounds_;
};

}  // namespace app
