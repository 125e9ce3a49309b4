/*
 * Starts sounds on a backend and holds their channels in a list, so a sound plays on when its
 * caller drops the channel. A frame subscription polls the voices, reports those that have run out
 * and drops stopped channels.
 */
#include "engine/sound/SoundPlayer.h"

namespace engine {

SoundPlayer::SoundPlayer(Ref<SoundBackend> backend) : backend_(std::move(backend)) { completions_.start(); }

SoundPlayer::~SoundPlayer() {
  for (const auto& channel : channels_) channel->stop();  // no voice may outlive the backend
}

Ref<SoundChannel> SoundPlayer::play(const Ref<Sound>& sound, double startMilliseconds, int loops,
                                    double volume) {
  if (!sound) return nullptr;
  auto channel = channels_.emplace_back(make<SoundChannel>());
  channel->setVolume(volume);
  channel->voice_ =
      backend_->play(sound, fromSeconds(startMilliseconds / 1000), std::max(0, loops), channel->volume());
  return channel;
}

int SoundPlayer::playingChannels() const {
  return static_cast<int>(std::ranges::count_if(channels_, [](const auto& channel) { return channel->playing(); }));
}

void SoundPlayer::reportCompletions() {
  // Walks a copy, because a listener may call play, which appends to channels_ and can reallocate
  // it.
  for (const auto& channel : std::vector(channels_)) {
    if (!channel->playing() || !channel->voice_->finished()) continue;
    // Stopped before the event, so listeners already see playing() as false.
    channel->stop();
    channel->dispatchEventWith(SoundChannel::SOUND_COMPLETE);
  }
  std::erase_if(channels_, [](const auto& channel) { return !channel->playing(); });
}

}  // namespace engine
