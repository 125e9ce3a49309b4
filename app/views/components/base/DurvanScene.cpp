#include "app/views/components/base/DurvanScene.h"

#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/AchieveVO.h"
#include "app/models/FontVo.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/standins/Bars.h"
#include "app/standins/LionMC.h"
#include "app/utils/StringUtils.h"
#include "app/views/components/Craw.h"
#include "app/views/components/Prompt.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Timer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr double bannerTop = -170;

bool stored(const std::string& key) { return asBool(SOService::instance().getSO(key)); }

}  // namespace

DurvanScene::DurvanScene(Ref<AssetStore> am) {
  const std::string name = sceneName();
  if (name.starts_with("scene")) SOService::instance().setSO(SOKey::lastScene, name.substr(5, 2));
  Prompt::parent = Weak<Sprite>(this);
  assetManager = std::move(am);
  MC::instance().main->removeMask();
  addEventListener(PAUSE_TIMER, {this, &DurvanScene::onPauseTimer});
  addEventListener(RESUME_TIMER, {this, &DurvanScene::onResumeTimer});
}

std::string DurvanScene::sceneName() const { return StringUtils::getClassName(*this); }

std::int64_t DurvanScene::getTimer() {
  return static_cast<std::int64_t>(toSeconds(FrameLoop::current().now()) * 1000);
}

void DurvanScene::onStage() {
  TopBar::show();
  Container::onStage();
}

void DurvanScene::init() {
  initTime = getTimer();
  UserBehaviorAnalysis::trackView(sceneName());
  SoundAssets::playBGM("main");
}

Ref<Image> DurvanScene::getImage(const std::string& name) const {
  return imageOf(AssetStore::getTexture({MC::assetManager->get(), assetManager.get()}, name));
}

void DurvanScene::addBG(const std::string& src) { bg = addChild(getImage(src)); }

void DurvanScene::addCraw(Point pt, Listener clickFunc, Sprite* pr, int index) {
  const auto craw = make<Craw>(getImage("craw"), getImage("craw-light"), pr ? *pr : *this);
  craw->setPivotX(20);
  craw->setPivotY(20);
  craw->setPosition(pt.x + 20, pt.y + 20);
  craw->index = index;
  if (clickFunc) {
    craw->addEventListener(TouchEvent::TOUCH, std::move(clickFunc));
  } else {
    craw->setTouchable(false);
  }
}

void DurvanScene::sceneOver() {
  dispatchEventWith(SCENE_OVER, true);
  removeMask();
}

void DurvanScene::setBirdIndex(int value) {
  if (value == _birdIndex) return;
  _birdIndex = value;
  if (value < 0 || stored(SOKey::birdCatched(value))) return;
  birdImg_ = getImage("bird_collection_" + std::to_string(value));
  birdBg_ = getImage("background_2");
  if (birdBg_) birdBg_->setScale(2);
  if (birdTimer_) birdTimer_->stop();
  birdTimer_ = make<Timer>(birdDelay, 10);
  birdTimer_->addEventListener(Timer::TIMER_COMPLETE, {this, &DurvanScene::onComplete});
  birdTimer_->start();
}

void DurvanScene::onPauseTimer() {
  if (birdTimer_) birdTimer_->stop();
}

void DurvanScene::onResumeTimer() {
  if (birdTimer_) birdTimer_->start();
}

void DurvanScene::onComplete() {
  spentTimer_ = std::exchange(birdTimer_, nullptr);
  if (!birdImg_ || !birdBg_) return;
  UserBehaviorAnalysis::trackEvent("collect", "bird", "", _birdIndex);
}

void DurvanScene::showAchievement(int _achieveIndex, Action _callback) {
  const std::string key = SOKey::achieve(_achieveIndex);
  if (stored(key)) {
    if (_callback) _callback();
    return;
  }
  dispatchEventWith(PAUSE_TIMER, true);
  UserBehaviorAnalysis::trackEvent("collect", "achievement", "", _achieveIndex);
  SoundAssets::playSFX("getachieve");
  SOService& so = SOService::instance();
  so.setSO(key, true);
  const bool first = !stored(SOKey::isFirstAchieve);
  so.setSO(SOKey::isFirstAchieve, true);

  std::string title;
  if (_achieveIndex >= 0 && _achieveIndex < AchieveVO::count) {
    if (const auto& entry = AchieveVO::achieveList[static_cast<std::size_t>(_achieveIndex)])
      title = entry->title;
  }
  addMask(0);
  if (!banner_) {
    banner_ = addChild(make<Sprite>());
    banner_->setName("achieveBanner");
    banner_->setTouchable(false);
    banner_->setPosition(512, bannerTop);
    if (const auto bar = banner_->addChild(getImage("acheivebar"))) bar->setPivotX(bar->width() / 2);
    bannerText_ = banner_->addChild(make<TextField>(
        400, 80, "", TextFormat{.font = FontVo::DURVAN_FONT, .size = 32, .color = 0xFBF4CB}));
    bannerText_->setPosition(-200, 15);
  } else {
    // A grant while the banner is out takes it over; every callback still runs when it finally leaves.
    bannerRest_.kill();
    bannerMotion_.kill();
    bannerLeaving_ = false;
    banner_->setY(bannerTop);
    setChildIndex(banner_, numChildren() - 2);  // just beneath the new cover
  }
  bannerText_->setText("恭喜您获得成就: " + title);
  if (_callback) bannerCallbacks_.push_back(std::move(_callback));
  bannerOut_ = true;
  bannerMotion_ = tween(banner_, 0.5).y(0);
  if (first) {
    bannerMotion_.onComplete({this, &DurvanScene::onBannerDown});
  } else if (!firstAchieveHint_) {
    bannerRest_ = delayedCall(2.5, {this, &DurvanScene::slideBack});
  }
}

void DurvanScene::onBannerDown() {
  firstAchieveCover_ = addChild(makeCover(0.6));
  firstAchieveCover_->setName("firstAchieveCover");
  TopBar::instance().visible = true;
  firstAchieveHint_ = addChild(getImage("firstAchieve"));
  if (firstAchieveHint_) firstAchieveHint_->setPosition(79, 82);
  if (Stage* const on = stage()) on->addEventListener(TouchEvent::TOUCH, {this, &DurvanScene::onFirstAchieveTouch});
}

void DurvanScene::onFirstAchieveTouch(TouchEvent& event) {
  Stage* const on = stage();
  if (!on || !event.getTouch(on, TouchPhase::Ended)) return;
  removeFirstAchieveHint();
  slideBack();
}

void DurvanScene::removeFirstAchieveHint() {
  if (Stage* const on = stage()) on->removeEventListener(TouchEvent::TOUCH, {this, &DurvanScene::onFirstAchieveTouch});
  removeChild(std::exchange(firstAchieveCover_, nullptr), true);
  removeChild(std::exchange(firstAchieveHint_, nullptr), true);
}

void DurvanScene::slideBack() {
  if (!bannerOut_ || bannerLeaving_) return;
  bannerLeaving_ = true;
  bannerRest_.kill();
  bannerMotion_ = tween(banner_, 0.5).y(bannerTop).onComplete({this, &DurvanScene::onBannerUp});
}

void DurvanScene::onBannerUp() {
  bannerOut_ = bannerLeaving_ = false;
  removeMask();
  dispatchEventWith(RESUME_TIMER, true);
  for (const Action& callback : std::exchange(bannerCallbacks_, {})) callback();
}

void DurvanScene::showCard(const std::string& _cardName, Action callback) {
  if (stored(SOKey::cardCollected(_cardName))) {
    if (callback) callback();
    return;
  }
}

void DurvanScene::onDispose() {
  if (birdTimer_) birdTimer_->stop();
  birdTimer_ = spentTimer_ = nullptr;
  disposeTime = getTimer();
  if (initTime > 0) {
    UserBehaviorAnalysis::trackTime("stayTime", disposeTime - initTime, sceneName());
    initTime = -1;
  }
  removeFirstAchieveHint();
  bannerRest_.kill();
  bannerMotion_.kill();
  bannerCallbacks_.clear();
  if (banner_) Tweener::current().killTweensOf(banner_);
  if (assetManager) std::exchange(assetManager, nullptr)->purge();
  removeChildren(true);
  TopBar::hide();
  TailBar::hide();
  LionMC::instance().clear();
  Container::onDispose();
}

}  // namespace app
