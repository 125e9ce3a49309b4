/*
 * Plays sounds from three maps keyed by id: the registered sounds, their settings and the channels
 * now sounding. An id must be registered first; play then enters it in the playing map, and
 * completion or a stop takes it out, which is what lets it be played again.
 */
#include "app/controllers/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/sound/SoundPlayer.h"

namespace app {

void SoundManager::addSound(const std::string& id, Ref<Sound> sound, int loops, double volume) {
  sounds_[id] = std::move(sound);
  config_[id] = {loops, volume};
}

Ref<SoundChannel> SoundManager::play(const std::string& id, double startPosition, double volume) {
  if (playingSounds_.contains(id)) return nullptr;
  const auto registered = sounds_.find(id);
  if (registered == sounds_.end()) {
    logWarning(LogCategory::Sound, "no sound \"", id, "\" is registered");
    return nullptr;
  }
  // The settings are there whenever the sound is, since addSound writes both maps and clear erases
  // both.
  const auto channel = SoundPlayer::current().play(registered->second, startPosition, config_[id].loops,
                                                   volume >= 0 ? volume : 1);
  if (!channel) return nullptr;
  channel->addEventListener(SoundChannel::SOUND_COMPLETE, {this, &SoundManager::onComplete});
  playingSounds_[id] = {channel, registered->second, volume};
  return channel;
}

void SoundManager::onComplete(Event& event) {
  for (auto entry = playingSounds_.begin(); entry != playingSounds_.end(); ++entry) {
    // The event carries the channel and not the id, so the entry is found by comparing channels.
    if (entry->second.channel.get() == event.target()) {
      playingSounds_.erase(entry);
      return;
    }
  }
}

void SoundManager::stop(const std::string& id) {
  const auto entry = playingSounds_.find(id);
  if (entry == playingSounds_.end()) return;
  entry->second.channel->stop();
  playingSounds_.erase(entry);
}

void SoundManager::clear(const std::string& id) {
  stop(id);
  sounds_.erase(id);
  config_.erase(id);
}

void SoundManager::stopAll() {
  // The map is emptied before the first channel stops, so nothing that runs during a stop can
  // change the map under this loop.
  for (auto& [id, playing] : std::exchange(playingSounds_, {})) playing.channel->stop();
}

}  // namespace app
