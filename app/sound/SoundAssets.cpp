/*
 * Registers sounds by named list and plays them through `SoundManager`, adding the player's
 * volumes. `crtBGM` names the current music and `scDic_` keeps its channel, which the volume
 * methods need to reach music already playing. The level heard is the player's volume times the
 * duck factor. A list must be added before its ids are played, and `initVol` reads the open
 * player's store.
 */
#include "app/sound/SoundAssets.h"

#include <algorithm>

#include "app/controllers/SoundManager.h"
#include "app/models/SOService.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace app {
namespace {

constexpr int musicLoops = 999;
constexpr double defaultBgmVol = 0.6, defaultSfxVol = 1;

SoundManager& sm() { return SoundManager::instance(); }

}  // namespace

const std::map<std::string, std::vector<std::string>>& SoundAssets::lists() {
  static const std::map<std::string, std::vector<std::string>> all{
      {"initArr",
       {"main",     "camera",     "bingo",    "sad",         "buttonclick", "centerflip", "gamerecord",
        "lionshow", "getachieve", "getcard",  "mapbgm",      "dang",        "gameBGM",    "gameWin",
        "gameLose", "kinghappy",  "kinglook", "kingnaughty", "popup",       "starsound"}},
      {"module1",
       {"lighton", "opendoor", "step", "dresson", "switching", "clockmatch", "clockroll", "windowwrong",
        "boxopen", "boxscale", "twistermatch", "twisting", "s11bgm", "blockmatch", "taihou"}},
      {"module2",
       {"bug", "drum", "shelfin", "shelfout", "flute", "scrollout", "dragonlighton", "ringblock",
        "ringrolling", "telescale", "blockmatch"}},
      {"module3",
       {"dishout", "fly", "kingeat", "kingpoison", "kingdragged", "blockfall", "blockhit", "blockmatch",
        "dishon"}},
      {"module4", {"s41bgm", "gamebg52"}},
      {"module5",
       {"kingdragged", "cough", "sigh", "gamebg52", "fire", "bodyfall", "maskok", "maskwrong", "taihou"}},
      {"module6", {"horse", "shoot", "hitted"}},
      {"gamescene",
       {"dishon", "dishout", "fly", "kingeat", "kingpoison", "blockfall", "blockmatch", "hitted", "gamebg52",
        "bodyfall", "maskok", "maskwrong", "horse", "shoot"}},
  };
  return all;
}

bool SoundAssets::isMusic(const std::string& id) {
  static constexpr std::string_view music[] = {"main", "mapbgm", "gameBGM", "gamebg52", "s11bgm", "s41bgm"};
  return std::ranges::find(music, id) != std::end(music);
}

void SoundAssets::init() { addModuleSnd("initArr"); }

void SoundAssets::initVol() {
  const SOService& store = SOService::instance();
  const Json sfx = store.getSO(SFX), bgm = store.getSO(BGM);
  // A damaged store may hold any number.
  setSfxVol(sfx.is_number() ? std::clamp(sfx.get<double>(), 0.0, 1.0) : defaultSfxVol);
  setBgmVol(bgm.is_number() ? std::clamp(bgm.get<double>(), 0.0, 1.0) : defaultBgmVol);
}

void SoundAssets::addModuleSnd(const std::string& name) {
  const auto list = lists().find(name);
  if (list == lists().end()) return;
  for (const std::string& id : list->second) {
    auto sound = Assets::current().embeddedSound(id);
    if (!sound) {
      logWarning(LogCategory::Sound, "the built-in sound \"", id, "\" is missing");
      // One missing sound does not keep the rest of the list from being registered.
      continue;
    }
    sm().addSound(id, std::move(sound), isMusic(id) ? musicLoops : 0);
  }
}

void SoundAssets::removeModuleSnd(const std::string& name) {
  const auto list = lists().find(name);
  if (list == lists().end()) return;
  for (const std::string& id : list->second) {
    sm().clear(id);
    // The channel is dropped along with the sound, so later volume changes do not reach for a
    // stopped one.
    scDic_->erase(id);
    // Stopped with the rest: a later playBGM of it must start it again.
    if (id == *crtBGM) crtBGM = std::string();
  }
}

void SoundAssets::playBGM(const std::string& id) {
  if (id == *crtBGM) return;
  stopBGM();
  // Set before playing and kept even when no channel comes back, so that a later `setBgmVol` can
  // try to start this music again.
  crtBGM = id;
  auto channel = scDic_->contains(id) ? scDic_->at(id) : nullptr;
  // Starts at volume 0; the real level, with the duck factor, is set below once the channel is
  // known.
  if (!channel || !channel->playing()) channel = sm().play(id, 0, 0);
  if (!channel) return;
  (*scDic_)[id] = channel;
  channel->setVolume(bgmVol() * *bgmDuck_);
}

void SoundAssets::stopBGM(bool /*force*/) {
  if (!crtBGM->empty()) {
    sm().stop(*crtBGM);
    scDic_->erase(*crtBGM);
  }
  crtBGM = std::string();
}

void SoundAssets::playSFX(const std::string& id, bool forceStop, double forceVol) {
  // Stopping first makes the effect start again from its beginning.
  if (forceStop) sm().stop(id);
  // Since 0 means the player's own volume, `forceVol` cannot ask for silence.
  sm().play(id, 0, forceVol != 0 ? forceVol : sfxVol());
}

void SoundAssets::stopSFX(const std::string& id) { sm().stop(id); }

double SoundAssets::bgmVol() { return bgmVolume_->value_or(defaultBgmVol); }

void SoundAssets::setBgmVol(double value) {
  // An unset volume equals no number, so the first call always goes on to store its value.
  if (*bgmVolume_ == value) return;
  bgmVolume_ = value;
  SOService::instance().setSO(BGM, value);
  if (crtBGM->empty()) return;
  // The store gets the plain value and only the channel gets the ducked one: 0.8 under a factor of
  // 0.5 is stored as 0.8 and heard as 0.4.
  const double playing = value * *bgmDuck_;
  const auto remembered = scDic_->find(*crtBGM);
  if (remembered != scDic_->end()) {
    remembered->second->setVolume(playing);
  } else if (const auto channel = sm().play(*crtBGM, 0, playing)) {
    (*scDic_)[*crtBGM] = channel;
  }
}

double SoundAssets::sfxVol() { return sfxVolume_->value_or(defaultSfxVol); }

void SoundAssets::setSfxVol(double value) {
  if (*sfxVolume_ == value) return;
  sfxVolume_ = value;
  SOService::instance().setSO(SFX, value);
}

void SoundAssets::duckBGM(double factor) {
  // The factor is remembered for later `playBGM` and `setBgmVol` calls. At volume 0.6, a factor of
  // 0.5 gives 0.3, and a factor of 1 brings back 0.6.
  bgmDuck_ = factor;
  setPlayingBGMVolume(bgmVol() * factor);
}

void SoundAssets::setPlayingBGMVolume(double value) {
  // Only the channel changes, so the next `setBgmVol` with a new value, or the next `duckBGM`,
  // replaces this level.
  const auto remembered = scDic_->find(*crtBGM);
  if (remembered != scDic_->end()) remembered->second->setVolume(value);
}

}  // namespace app
