/*
 * Gives a story scene its stay time, its flying bird and its two rewards, the achievement banner
 * and the card. `setBirdIndex` starts a timer that ends in `onComplete`, which sends the bird; the
 * pause and resume events stop and restart that timer. A reward is written to the player's store
 * first, then shown, and its callback lets the story go on. `bannerOut_` and `cardsShowing_` hold
 * the bird until every reward is gone. `onDispose` takes down whatever is still running, including
 * pop-ups outside the scene's own children.
 */
#include "app/views/components/base/DurvanScene.h"

#include <algorithm>

#include <charconv>
#include <numbers>

#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/AchieveVO.h"
#include "app/models/FontVo.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/utils/StringUtils.h"
#include "app/views/components/CollectionCard.h"
#include "app/views/components/Craw.h"
#include "app/views/components/DurvanBird.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/base/DurvanGame.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Timer.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/ui/PopUpManager.h"

namespace app {
namespace {

// Height at which the banner waits above the screen; it slides between here and 0.
constexpr double bannerTop = -170;

bool stored(const std::string& key) { return asBool(SOService::instance().getSO(key)); }

}  // namespace

DurvanScene::DurvanScene(Ref<AssetStore> am) {
  const std::string name = sceneName();
  setName(name);
  if (name.starts_with("scene")) SOService::instance().setSO(SOKey::lastScene, name.substr(5, 2));
  // A weak reference, so prompts do not keep a scene alive. The scene built last takes the place
  // over.
  Prompt::parent = Weak<Sprite>(this);
  assetManager = std::move(am);
  MC::instance().main->removeMask();
  // These hear both the scene's own rewards and the games inside it, whose events bubble up.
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
  // The pivot of 20 is added back, so `pt` stays the upper left corner: a point at 100, 200 gives
  // a position of 120, 220.
  craw->setPosition(pt.x + 20, pt.y + 20);
  craw->index = index;
  if (clickFunc) {
    craw->addEventListener(TouchEvent::TOUCH, std::move(clickFunc));
  } else {
    // Without a handler it is mere decoration and must not catch touches.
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
  // The index is kept even when it is negative or the bird is already caught, but then no timer
  // starts.
  if (value < 0 || stored(SOKey::birdCatched(value))) return;
  birdImg_ = getImage("bird_collection_" + std::to_string(value));
  birdBg_ = getImage("background_2");
  if (birdBg_) birdBg_->setScale(2);
  if (birdTimer_) birdTimer_->stop();
  // The bird comes after ten rounds of `birdDelay`.
  birdTimer_ = make<Timer>(birdDelay, 10);
  birdTimer_->addEventListener(Timer::TIMER_COMPLETE, {this, &DurvanScene::onComplete});
  birdTimer_->start();
}

// True while the timer is waiting, even when paused, and while the bird itself exists. `bird_` is
// weak, so this turns false by itself once the bird is gone.
bool DurvanScene::birdComing() const { return birdTimer_ != nullptr || bird_.lock() != nullptr; }

void DurvanScene::onPauseTimer() {
  if (birdTimer_) birdTimer_->stop();
}

void DurvanScene::onResumeTimer(Event& event) {
  if (birdTimer_ && !birdHeld(event.target())) birdTimer_->start();
}

// The bird waits while a game of the scene is open or a reward shows, whoever sent the resume: a card that
// ends inside a game must not bring the bird over it. The game that sends it from its disposal is leaving.
bool DurvanScene::birdHeld(const EventDispatcher* resumer) const {
  // Both reward paths lower their mark before they send the resume; otherwise their own event
  // would be turned down here.
  if (bannerOut_ || cardsShowing_ > 0) return true;
  return std::ranges::any_of(children(), [resumer](const Ref<DisplayObject>& child) {
    const auto* game = dynamic_cast<const DurvanGame*>(child.get());
    return game && game != resumer && !game->disposed();
  });
}

void DurvanScene::onComplete() {
  // This runs inside the timer's own event, so the timer is parked in `spentTimer_` rather than
  // released. With `birdTimer_` null, later pause and resume events find nothing to act on.
  spentTimer_ = std::exchange(birdTimer_, nullptr);
  // If either picture is missing, no bird flies.
  if (!birdImg_ || !birdBg_) return;
  const auto flyer = make<DurvanBird>();
  flyer->setName("bird");
  flyer->pause = pause;
  flyer->crtIndex = _birdIndex;
  flyer->img = birdImg_;
  flyer->bg = birdBg_;
  flyer->bird = make<MovieClip>((*MC::assetManager)->getTextures("bird"), 18);
  flyer->close = make<ElasticButton>(getImage("button_close"), getImage("button_close_down"), ElasticButton::closeLook);
  flyer->closed = {this, &DurvanScene::onBirdCardClosed};
  flyer->fly();
  addChild(flyer);
  bird_ = flyer;
  UserBehaviorAnalysis::trackEvent("collect", "bird", "", _birdIndex);
}

bool DurvanScene::allBirdsCaught() {
  for (int bird = 0; bird < BIRDS; ++bird) {
    if (!stored(SOKey::birdCatched(bird))) return false;
  }
  return true;
}

// The catch whose card has closed may have been the last bird missing.
void DurvanScene::onBirdCardClosed() {
  if (allBirdsCaught()) showAchievement(ALL_BIRDS_ACHIEVEMENT);
}

void DurvanScene::showAchievement(int _achieveIndex, Action _callback) {
  const std::string key = SOKey::achieve(_achieveIndex);
  if (stored(key)) {
    // A reward already earned shows nothing, but the callback still runs at once, so the story
    // does not wait for a banner.
    if (_callback) _callback();
    return;
  }
  dispatchEventWith(PAUSE_TIMER, true);
  UserBehaviorAnalysis::trackEvent("collect", "achievement", "", _achieveIndex);
  SoundAssets::playSFX("getachieve");
  SOService& so = SOService::instance();
  so.setSO(key, true);
  // Read before the next line sets the same key. `firstAchieveDue_` then stays up until the player
  // touches the hint away.
  if (!stored(SOKey::isFirstAchieve)) firstAchieveDue_ = true;
  so.setSO(SOKey::isFirstAchieve, true);

  std::string title;
  // An index outside the list, or an empty entry, leaves the title blank; the achievement is
  // granted all the same.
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
    // The field is 400 wide, so -200 centres it on the banner.
    bannerText_->setPosition(-200, 15);
  } else {
    // A grant while the banner is out takes it over; every callback still runs when it finally leaves.
    bannerRest_.kill();
    bannerMotion_.kill();
    bannerLeaving_ = false;
    banner_->setY(bannerTop);
    // With six children the cover has index 5 and the banner goes to 4.
    setChildIndex(banner_, numChildren() - 2);  // just beneath the new cover
  }
  bannerText_->setText("恭喜您获得成就: " + title);
  if (_callback) bannerCallbacks_.push_back(std::move(_callback));
  bannerOut_ = true;
  bannerMotion_ = tween(banner_, 0.5).y(0);
  if (!firstAchieveDue_) {
    // Counted from now, the 2.5 seconds include the half second of sliding in, so the banner rests
    // for about two.
    bannerRest_ = delayedCall(2.5, {this, &DurvanScene::slideBack});
  } else if (firstAchieveCover_) {
    // Its dark screen waits for a touch, which the new invisible cover must not take.
    addChild(firstAchieveCover_);
    addChild(firstAchieveHint_);
  } else {
    // The first grant's banner was still on its way: the hint still comes when this one arrives.
    bannerMotion_.onComplete({this, &DurvanScene::onBannerDown});
  }
}

void DurvanScene::onBannerDown() {
  firstAchieveCover_ = addChild(makeCover(0.6));
  firstAchieveCover_->setName("firstAchieveCover");
  TopBar::instance().setVisible(true);
  firstAchieveHint_ = addChild(getImage("firstAchieve"));
  if (firstAchieveHint_) firstAchieveHint_->setPosition(79, 82);
  // Listening on the stage lets a touch anywhere dismiss the hint.
  if (Stage* const on = stage()) on->addEventListener(TouchEvent::TOUCH, {this, &DurvanScene::onFirstAchieveTouch});
}

void DurvanScene::onFirstAchieveTouch(TouchEvent& event) {
  Stage* const on = stage();
  if (!on || !event.getTouch(on, TouchPhase::Ended)) return;
  // Cleared here, so the next banner leaves by its timer instead of waiting for a touch.
  firstAchieveDue_ = false;
  removeFirstAchieveHint();
  slideBack();
}

void DurvanScene::removeFirstAchieveHint() {
  // The listener can be removed only while the scene has a stage. That holds during disposal too,
  // since a container disposes itself while still attached.
  if (Stage* const on = stage()) on->removeEventListener(TouchEvent::TOUCH, {this, &DurvanScene::onFirstAchieveTouch});
  removeChild(std::exchange(firstAchieveCover_, nullptr), true);
  removeChild(std::exchange(firstAchieveHint_, nullptr), true);
}

void DurvanScene::slideBack() {
  // The timer and the touch both lead here, and a banner already on its way up must not start
  // again.
  if (!bannerOut_ || bannerLeaving_) return;
  bannerLeaving_ = true;
  bannerRest_.kill();
  bannerMotion_ = tween(banner_, 0.5).y(bannerTop).onComplete({this, &DurvanScene::onBannerUp});
}

void DurvanScene::onBannerUp() {
  // Has to come before the resume event, because `birdHeld` refuses while `bannerOut_` is set.
  bannerOut_ = bannerLeaving_ = false;
  removeMask();
  dispatchEventWith(RESUME_TIMER, true);
  // The list is emptied before the callbacks run. One of them may grant another achievement, whose
  // callback then goes into the fresh list and waits for its own banner.
  for (const Action& callback : std::exchange(bannerCallbacks_, {})) callback();
}

void DurvanScene::showCard(const std::string& _cardName, Action callback) {
  const std::string key = SOKey::cardCollected(_cardName);
  if (stored(key)) {
    if (callback) callback();
    return;
  }
  dispatchEventWith(PAUSE_TIMER, true);
  // A count, not a flag, because cards can overlap: when the first of two closes, 1 remains and
  // the bird still waits.
  ++cardsShowing_;
  int number = 0;
  // Reads the leading digits, so "12b" is reported as 12, and a name that does not start with a
  // digit as 0.
  std::from_chars(_cardName.data(), _cardName.data() + _cardName.size(), number);
  UserBehaviorAnalysis::trackEvent("collect", "card", "", number);
  SoundAssets::playSFX("getcard");
  SOService& so = SOService::instance();
  so.setSO(key, true);
  // Has to be read before the next line stores the key, or no card would count as the first.
  const bool first = !stored(SOKey::firstCard);
  so.setSO(SOKey::firstCard, true);

  const auto popUp = make<Sprite>();
  popUp->setName("cardPopUp");
  popUp->setPosition(512, 384);
  PopUpManager::current().addPopUp(popUp, true, false);
  // Kept weakly, so that disposal can close those still open without keeping closed ones alive.
  cardPopUps_.emplace_back(popUp);
  const auto holder = popUp->addChild(make<Sprite>());
  // The halo turns inside this stretched holder, so its flattened outline stays put while it
  // spins.
  holder->setScaleX(1.25);
  holder->setScaleY(0.8);
  const auto halo = holder->addChild(getImage("halo"));
  if (halo) halo->setPivot(halo->width() / 2, halo->height() / 2);
  // The pop-up goes only once the card has flown too: both end at the same moment, and taking the card away
  // first would drop the callback the scene's story waits for.
  struct Reveal {
    bool flown = false, closed = false;
  };
  const auto reveal = std::make_shared<Reveal>();
  const Weak<Sprite> weakPopUp = popUp;
  const auto removePopUp = [weakPopUp] {
    if (const auto shown = weakPopUp.lock()) PopUpManager::current().removePopUp(shown, true);
  };
  const auto card = make<CollectionCard>(Action{this, [reveal, removePopUp, callback = std::move(callback)] {
    // Whichever of `flown` and `closed` comes second removes the pop-up. The callback runs before
    // that, while the card is still there.
    reveal->flown = true;
    if (callback) callback();
    if (reveal->closed) removePopUp();
  }});
  if (const auto picture = card->addChild(getImage("collection_card_" + _cardName)))
    picture->setPivot(picture->width() / 2, picture->height() / 2);
  popUp->addChild(card);
  card->show(!first);

  const Weak<Sprite> weakHolder = holder;
  const Weak<CollectionCard> weakCard = card;
  const auto closeStep = [this, weakHolder, reveal, removePopUp] {
    if (const auto shown = weakHolder.lock()) shown->setVisible(false);
    delayedCall(0.5, {this, [this, reveal, removePopUp] {
                  // Lowered before the resume event, so that this card no longer counts in
                  // `birdHeld`.
                  --cardsShowing_;
                  dispatchEventWith(RESUME_TIMER, true);
                  reveal->closed = true;
                  if (reveal->flown) removePopUp();
                }});
  };
  const auto turned = [this, first, weakPopUp, weakCard, closeStep] {
    // Later cards close by themselves after the halo's turn. The first one stays up until the
    // player touches the ribbon.
    if (!first) return closeStep();
    const auto shown = weakPopUp.lock();
    if (!shown) return;
    const auto ribbon = shown->addChild(getImage("ribbon"));
    const auto hint = shown->addChild(getImage("firstCard"));
    if (hint) hint->setPosition(-433, -302);
    if (!ribbon) return;
    ribbon->setName("ribbon");
    ribbon->setPosition(-557, -346);
    // The listener is stored on the ribbon, so a strong reference to the ribbon in it would keep
    // the ribbon alive for good.
    const Weak<DisplayObject> weakRibbon = ribbon, weakHint = hint;
    ribbon->addEventListener(TouchEvent::TOUCH, {this, [this, weakRibbon, weakHint, weakCard, closeStep](Event& event) {
                               const auto touched = weakRibbon.lock();
                               if (!touched ||
                                   !static_cast<TouchEvent&>(event).getTouch(touched.get(), TouchPhase::Ended))
                                 return;
                               touched->removeFromParent(true);
                               if (const auto shownHint = weakHint.lock()) shownHint->removeFromParent(true);
                               if (const auto flying = weakCard.lock()) flying->hide();
                               closeStep();
                               delayedCall(0.5, {this, [] { TopBar::instance().showBookAndAvatar(); }});
                             }});
  };
  if (halo) {
    tween(halo, 2.5).rotation(std::numbers::pi).ease(ease::quadOut).onComplete({this, turned});
  } else {
    // Without the halo picture the same 2.5 seconds pass, so the card still reaches its closing
    // step.
    delayedCall(2.5, {this, turned});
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
  // The callbacks are dropped, not run: the story of a leaving scene does not go on.
  bannerCallbacks_.clear();
  if (banner_) Tweener::current().killTweensOf(banner_);
  // Covers the waits bound to this scene, such as the closing steps of a card.
  Tweener::current().killDelayedCallsOf(this);
  // These hang in the pop-up manager, not below the scene, so `removeChildren` would miss them.
  for (const auto& popUp : std::exchange(cardPopUps_, {})) {
    if (const auto shown = popUp.lock()) PopUpManager::current().removePopUp(shown, true);
  }
  if (const auto flyer = std::exchange(bird_, {}).lock()) {
    // Asked before `closeCard` takes the card down, as the test below depends on it.
    const bool cardUp = PopUpManager::current().isPopUp(flyer.get());
    // Cleared first, so that closing the card cannot start an achievement banner on a scene that
    // is leaving.
    flyer->closed = {};
    flyer->closeCard();
    // The scene leaves with the card of the last bird up: no banner, but the achievement is earned.
    const std::string key = SOKey::achieve(ALL_BIRDS_ACHIEVEMENT);
    if (cardUp && allBirdsCaught() && !stored(key)) {
      UserBehaviorAnalysis::trackEvent("collect", "achievement", "", ALL_BIRDS_ACHIEVEMENT);
      SOService::instance().setSO(key, true);
    }
  }
  if (assetManager) std::exchange(assetManager, nullptr)->purge();
  removeChildren(true);
  TopBar::hide();
  TailBar::hide();
  LionMC::instance().clear();
  Container::onDispose();
}

}  // namespace app
