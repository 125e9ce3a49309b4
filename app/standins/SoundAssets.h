#pragma once

#include "app/models/SOService.h"
#include "app/standins/SoundManager.h"

namespace app {

// Stand-in: one music at a time and plain effects. No sound lists, and volumes are only read.
struct SoundAssets {
  static inline PerRun<std::string> crtBGM;
  static inline PerRun<double> bgmVol{0.6}, sfxVol{1};

  static void init() {}
  static void initVol() {
    sfxVol = asReal(SOService::instance().getSO(SOKey::SFXVOL), 1);
    bgmVol = asReal(SOService::instance().getSO(SOKey::BGMVOL), 0.6);
  }
  static void playBGM(const std::string& id) {
    if (id == *crtBGM) return;
    stopBGM();
    crtBGM = id;
    SoundManager::instance().play(id, 999, bgmVol);
  }
  static void stopBGM(bool /*force*/ = false) { SoundManager::instance().stop(std::exchange(*crtBGM, {})); }
  static void playSFX(const std::string& id, bool /*forceStop*/ = false, double forceVol = 0) {
    SoundManager::instance().play(id, 0, forceVol != 0 ? forceVol : *sfxVol);
  }
};

}  // namespace app
