/*
 * Gives a mini-game its common opening, winning and closing behaviour. Coming on stage hides the
 * host's bars unless the game centre runs the game, and `init` starts the stay clock and sends
 * bubbling events that hold the host's timer and Next button. `onDispose` reverses those steps and
 * brings back the earlier music. The win flag passes through `setIsWin` and decides whether stars
 * are shown and stored.
 */
#include "app/views/components/base/DurvanGame.h"

#include <cstdio>

#include "app/EmbedAssets.h"
#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/utils/StringUtils.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/share/ShareVO.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameLoop.h"

namespace app {
namespace {

constexpr double duckFactor = 0.2;
constexpr double duckAbove = 0.5;
constexpr int ticksPerSecond = 30;

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

DurvanGame::DurvanGame(Ref<AssetStore> am) : assetManager(std::move(am)) {
  // The class name, not `gameName`: a subclass's override does not reach here.
  SOService::instance().setSO(StringUtils::getClassName(*this), true);
}

// `end` runs on the change from false to true, so repeating a win does nothing. Setting the flag
// back to false leaves the next-button skin in place.
void DurvanGame::setIsWin(bool value) {
  if (isWin_ == value) return;
  isWin_ = value;
  if (value) end();
}

std::string DurvanGame::gameName() const { return StringUtils::getClassName(*this); }

void DurvanGame::addBG() {
  bg = addChild(make<Image>(EmbedAssets::get("gameBG")));
  bg->setName("bg");
}

void DurvanGame::addClose(double x, double y) {
  closeBtn = addChild(make<ElasticButton>(getImage("button_close"), getImage("button_close_down"), ElasticButton::closeLook));
  closeBtn->setName("closeBtn");
  closeBtn->setPosition(x, y);
  closeBtn->addEventListener(ElasticButton::CLICK, {this, &DurvanGame::onCloseClick});
}

void DurvanGame::end() {
  // Without a close button there is nothing to reskin, so `addClose` has to come before the win
  // for the new look to appear.
  if (closeBtn) closeBtn->changeSkin(getImage("button_next"), getImage("button_next_down"),
                                    ElasticButton::Plain{80, 80, "下一步"});
}

std::string DurvanGame::getShareContent(const std::string& game, const std::string& score) const {
  return "我在 #Quorendal#" + game + "游戏中获得了" + score + "分。快来挑战我的成绩吧！@Ombrelis";
}

std::string DurvanGame::shareImg() const { return ShareVO::getIMG2("game/" + gameName()); }

Ref<Image> DurvanGame::getImage(const std::string& name) const {
  return imageOf(AssetStore::getTexture({MC::assetManager->get(), assetManager.get()}, name));
}

void DurvanGame::lowerBGM() {
  // A level above 0 in `lastBGMVol` means the duck is already on, so a second jingle keeps the
  // level noted by the first. At exactly 0.5 the music is left alone.
  if (lastBGMVol > 0 || SoundAssets::bgmVol() <= duckAbove) return;
  lastBGMVol = SoundAssets::bgmVol();
  SoundAssets::duckBGM(duckFactor);
}

void DurvanGame::resumeBGM() {
  // Back to the player's level as it is now: a change made during the duck is the one to hear.
  if (lastBGMVol > duckAbove) SoundAssets::duckBGM(1);
  lastBGMVol = 0;
}

void DurvanGame::keepBestStars(int num) {
  if (num <= 0 || !isWin()) return;
  // With 2 stars stored, 3 replaces them, while 1 or 2 leave the record as it is.
  const std::string key = SOKey::numStars(gameName());
  const int best = asInt(SOService::instance().getSO(key));
  if (best == 0 || best < num) SOService::instance().setSO(key, num);
}

void DurvanGame::addStars(int num, Sprite& pr, double y) {
  if (num <= 0 || !isWin()) return;
  keepBestStars(num);

  // With `num` 2 the stars stand at x 450, 526 and 602, the last one grey, and start after 0.3,
  // 0.6 and 0.9 seconds.
  for (int i = 0; i < 3; ++i) {
    const auto star = pr.addChild(getImage(i < num ? "star-red" : "star-grey"));
    if (!star) continue;
    star->setName(i < num ? "star-red" : "star-grey");
    star->setPivot(star->width() / 2, star->height() / 2);
    star->setPosition(450 + 76 * i, y + 36);
    star->setScale(0.1);
    // Hidden until its own tween starts; otherwise a tiny star at scale 0.1 would show during the
    // delay.
    star->setVisible(false);
    tween(star, 0.5)
        .delay(0.3 + 0.3 * i)
        .ease(ease::backOut)
        .scale(1)
        .onStart({star.get(), [shown = star.get()] { shown->setVisible(true); }});
  }
}

std::string DurvanGame::formatTime(int count) {
  // 2725 ticks are 90 seconds and 25 ticks, which gives "01:30:25"; 108000 ticks make a full hour
  // and give "59:59:00".
  const int seconds = count / ticksPerSecond, ticks = count % ticksPerSecond;
  const int hours = seconds / 3600;
  const std::string clock =
      hours == 0 ? twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60) : std::string("59:59");
  return clock + ":" + twoDigits(ticks);
}

void DurvanGame::onStage() {
  Container::onStage();
  if (fromCenter) return;
  MC& mc = MC::instance();
  if (mc.topBarLayer) mc.topBarLayer->setVisible(false);
  if (mc.mcLayer) mc.hideMC();
}

void DurvanGame::init() {
  if (bigGame) {
    // Noted before the game's own music starts, so that `onDispose` can return to it.
    lastBGM = *SoundAssets::crtBGM;
    SoundAssets::playBGM("gameBGM");
  }
  initTime = FrameLoop::current().milliseconds();
  UserBehaviorAnalysis::trackView(gameName());
  dispatchEventWith(PAUSE_TIMER, true);
  dispatchEventWith(HIDE_NEXT, true);
}

void DurvanGame::onCloseClick(Event& /*event*/) {
  UserBehaviorAnalysis::trackEvent("click", "close");
  dispatchEventWith(GAME_OVER);
}

void DurvanGame::onDispose() {
  // Sent with the game as its target, by which `DurvanScene::birdHeld` knows that this game is
  // leaving and no longer holds the bird.
  dispatchEventWith(RESUME_TIMER, true);
  resumeBGM();
  if (bigGame && !lastBGM.empty()) SoundAssets::playBGM(lastBGM);
  lastBGM.clear();
  if (initTime > 0) {
    disposeTime = FrameLoop::current().milliseconds();
    UserBehaviorAnalysis::trackTime("stayTime", disposeTime - initTime, gameName());
    // The -1 marks the stay as reported, so it is not counted twice.
    initTime = -1;
  }
  if (fromCenter) {
    // Only in the game centre does the game empty the store. Elsewhere it just drops its
    // reference, because the hosting scene still draws from the same store.
    if (assetManager) assetManager->purge();
  } else {
    MC& mc = MC::instance();
    if (mc.topBarLayer) mc.topBarLayer->setVisible(true);
    if (mc.mcLayer) mc.showMC();
  }
  assetManager = nullptr;
  Container::onDispose();
  // Still attached, so this reaches the host too.
  dispatchEventWith(SHOW_NEXT, true);
}

}  // namespace app
