#include "app/controllers/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/sound/SoundPlayer.h"

namespace app {

void SoundManager::addSound(const std::string& id, Ref<Sound> sound, int loops, double volume) {
  sounds[id] = std::move(sound);
  config[id] = {loops, volume};
}

Ref<SoundChannel> SoundManager::play(const std::string& id, double startPosition, double volume) {
  if (playingSounds.contains(id)) return nullptr;
  const auto registered = sounds.find(id);
  if (registered == sounds.end()) {
    logWarning(LogCategory::Sound, "no sound \"", id, "\" is registered");
    return nullptr;
  }
  const auto channel = SoundPlayer::current().play(registered->second, startPosition, config[id].loops,
                                                   volume >= 0 ? volume : 1);
  if (!channel) return nullptr;
  channel->addEventListener(SoundChannel::SOUND_COMPLETE, {this, &SoundManager::onComplete});
  playingSounds[id] = {channel, registered->second, volume};
  return channel;
}

void SoundManager::onComplete(Event& event) {
  for (auto entry = playingSounds.begin(); entry != playingSounds.end(); ++entry) {
    if (entry->second.channel.get() == event.target()) {
      playingSounds.erase(entry);
      return;
    }
  }
}

void SoundManager::stop(const std::string& id) {
  const auto entry = playingSounds.find(id);
  if (entry == playingSounds.end()) return;
  entry->second.channel->stop();
  playingSounds.erase(entry);
}

void SoundManager::clear(const std::string& id) {
  stop(id);
  sounds.erase(id);
  config.erase(id);
}

void SoundManager::stopAll() {
  for (auto& [id, playing] : std::exchange(playingSounds, {})) playing.channel->stop();
}

}  // namespace app
