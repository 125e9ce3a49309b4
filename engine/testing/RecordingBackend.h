/*
 * Wraps each silent voice in one that writes volume changes and its own end into a shared record,
 * while the silent voice still decides when the sound is over. Entries are not removed, so ended
 * sounds stay listed.
 */
#pragma once

#include <vector>

#include "engine/sound/SilentBackend.h"

namespace engine::testing {

// The silent backend, with a record of everything that was played.
class RecordingBackend : public SilentBackend {
 public:
  struct Played {
    std::string name;
    Duration start;
    int loops;
    double volume;  // as last set
    // Cleared when the voice is destroyed, not when it finishes.
    bool sounding = true;
  };

  const std::vector<Played>& played() const { return played_; }

  std::vector<std::string> sounding() const {
    std::vector<std::string> names;
    for (const Played& entry : played_) {
      if (entry.sounding) names.push_back(entry.name);
    }
    return names;
  }

  std::unique_ptr<Voice> play(const Ref<Sound>& sound, Duration start, int loops, double volume) override {
    // The entry must go in first: the voice takes the last index as its own.
    played_.push_back({sound->name, start, loops, volume});
    return std::make_unique<RecordedVoice>(played_, SilentBackend::play(sound, start, loops, volume));
  }

 private:
  class RecordedVoice : public Voice {
   public:
    RecordedVoice(std::vector<Played>& record, std::unique_ptr<Voice> silent)
        : record_(record), index_(record.size() - 1), silent_(std::move(silent)) {}
    ~RecordedVoice() override { record_[index_].sounding = false; }
    void setVolume(double volume) override { record_[index_].volume = volume; }
    bool finished() const override { return silent_->finished(); }

   private:
    std::vector<Played>& record_;
    // An index stays valid when the vector grows, where a pointer to the entry would not. The
    // voice must not outlive the backend, since its destructor writes to the record.
    std::size_t index_;
    std::unique_ptr<Voice> silent_;
  };

  std::vector<Played> played_;
};

}  // namespace engine::testing
