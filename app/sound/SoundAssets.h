#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/Prelude.h"
#include "app/models/SOKey.h"
#include "engine/sound/SoundChannel.h"

namespace app {

// The sounds built into the app, by id: one background music at a time, any number of effects, the
// player's two volumes, and the lists of ids that a story module registers while it runs.
struct SoundAssets {
  static constexpr const char* BGM = SOKey::BGMVOL;
  static constexpr const char* SFX = SOKey::SFXVOL;

  // The lists by name; "initArr" is registered at start-up.
  static const std::map<std::string, std::vector<std::string>>& lists();
  // The music ids, which loop.
  static bool isMusic(const std::string& id);

  static void init();
  // The current player's volumes, or 1 for effects and 0.6 for music.
  static void initVol();
  // A name that is no list does nothing.
  static void addModuleSnd(const std::string& name);
  static void removeModuleSnd(const std::string& name);

  // Music changes are cuts. The music already current is not restarted.
  static void playBGM(const std::string& id);
  static void stopBGM(bool force = false);
  // Without `forceStop` an effect that still sounds is left alone; a `forceVol` other than 0 replaces the
  // effects volume.
  static void playSFX(const std::string& id, bool forceStop = false, double forceVol = 0);
  static void stopSFX(const std::string& id);

  static double bgmVol();
  // Stored in the player's store and applied to the music at once.
  static void setBgmVol(double value);
  static double sfxVol();
  // Stored; effects already playing keep their volume.
  static void setSfxVol(double value);
  // The playing music only, stored nowhere.
  static void setPlayingBGMVolume(double value);
  // Under a jingle the music, and any music started before the duck ends, sounds at `factor` of the
  // player's level; 1 ends the duck. The player's stored level never changes by it, so a run killed during
  // a jingle leaves nothing lowered.
  static void duckBGM(double factor);

  // The current music; empty when none plays.
  static inline PerRun<std::string> crtBGM;

 private:
  // Unset until the first player's volumes are loaded, so that those are stored.
  static inline PerRun<std::optional<double>> bgmVolume_, sfxVolume_;
  static inline PerRun<double> bgmDuck_{1.0};
  // The channel of each music that was started, so that its volume can be changed.
  static inline PerRun<std::map<std::string, Ref<SoundChannel>>> scDic_;
};

}  // namespace app
