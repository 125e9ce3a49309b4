#pragma once

#include "engine/core/EventDispatcher.h"
#include "engine/sound/SoundBackend.h"

namespace engine {

// One playing of a sound. It plays on when nobody holds it.
class SoundChannel : public EventDispatcher {
 public:
  // Sent in the frame loop when the sound has run to its end; not after `stop`.
  static constexpr const char* SOUND_COMPLETE = "soundComplete";

  bool playing() const { return voice_ != nullptr; }
  void stop() { voice_.reset(); }

  // From 0 to 1.
  double volume() const { return volume_; }
  void setVolume(double volume) {
    volume_ = volume > 0 ? std::min(volume, 1.0) : 0;
    if (voice_) voice_->setVolume(volume_);
  }

 private:
  friend class SoundPlayer;

  std::unique_ptr<SoundBackend::Voice> voice_;
  double volume_ = 1;
};

}  // namespace engine
