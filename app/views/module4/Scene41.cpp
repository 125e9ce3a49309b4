/*
 * Plays a palace-gate scene as a chain of callbacks: four dialogue bubbles follow one another from
 * the constructor on, and then getReady opens the scene to taps. The emperor can be tapped to
 * repeat his question. The claw leads, once, through a card and an achievement to the chancellor's
 * walk and the end of the scene. The chancellor himself takes taps only after the first hint has
 * closed.
 */
#include "app/views/module4/Scene41.h"

#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/Craw.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "engine/anim/Tween.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr int fontSize = 20;
constexpr double hideDelay = 3;
// Invisible: the dialogue only keeps touches off the scene.
constexpr double dialogueVeil = 0;
constexpr double slideSeconds = 0.5;
constexpr double clawShift = 30;

}  // namespace

const char* const Scene41::lines[4] = {
    "皇上每天清早要在宫门前听大臣们奏事、处理国家大事，这叫“御门听政”，大家也常叫它“早朝”。",
    "咦？朕为什么要在门外办公，不到大殿里去呢？",
    "在宫门外听政，是要让天地都看见，皇上办事公正，又勤勤恳恳呀！",
    "上早朝可是件严肃的大事，皇上要把上朝的规矩从头到尾学明白，千万不能马虎哦！",
};
const char* const Scene41::hintArr =
    "御门听政的时候，大臣们按次序一个接一个走到皇上的御案前，跪下禀报政事，再领受皇上的旨意。";

Scene41::Scene41(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 10;
  addBG("bg41");
  if (bg) {
    // The listener is added now but gets nothing until getReady turns touches on again, so the
    // emperor stays quiet during the dialogue.
    bg->setTouchable(false);
    bg->addEventListener(TouchEvent::TOUCH, {this, &Scene41::onBGTouch});
  }
  lionChat1();
}

void Scene41::init() {
  initTime = getTimer();
  UserBehaviorAnalysis::trackView(sceneName());
  SoundAssets::playBGM("s41bgm");
}

// ---- the dialogue: each line follows when the bubble before it closes

void Scene41::lionChat1() {
  LionMC::instance().say2(lines[0], 0, lionAt.x, lionAt.y, {this, &Scene41::kingChat1}, fontSize, false,
                          hideDelay, dialogueVeil);
}

void Scene41::kingChat1() {
  LionMC::instance().say3(lines[1], 0, kingLineAt.x, kingLineAt.y, {this, &Scene41::lionChat2}, fontSize,
                          false, hideDelay, dialogueVeil, false, true);
}

void Scene41::lionChat2() {
  LionMC::instance().say3(lines[2], 0, 0, 0, {this, &Scene41::lionChat3}, fontSize, false, hideDelay,
                          dialogueVeil, false);
}

// The task: the lion leaves with it, and the tail replays it.
void Scene41::lionChat3() {
  LionMC::instance().say3(lines[3], 0, 0, 0, {this, &Scene41::chatOver}, fontSize, true, hideDelay,
                          dialogueVeil);
}

void Scene41::chatOver() { getReady(); }

void Scene41::getReady() {
  // A second pass would add another chancellor and another claw.
  if (ready_) return;
  ready_ = true;
  setBirdIndex(BIRD);
  if (bg) bg->setTouchable(true);
  if ((chancellor_ = addChild(getImage("chancellor")))) {
    chancellor_->setName("chancellor");
    chancellor_->setPosition(chancellorAt.x, chancellorAt.y);
    chancellor_->setTouchable(false);
  }
  addCraw(crawAt, {this, &Scene41::onCrowTouch}, nullptr, 0);
  TailBar::show();
}

// ---- taps

void Scene41::onBGTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(bg.get(), TouchPhase::Ended);
  // The listener covers the whole background, so the spot where the finger lifts is checked
  // against the emperor's area.
  if (!touch || !kingArea.contains(touch->getLocation(*this))) return;
  // A tap while his question is up, or shrinking, only closes it: a new one would be refused as a repeat.
  if (const auto shown = std::exchange(chatP_, {}).lock()) return shown->playHide();
  // chatP_ does not own the bubble: once that has gone, lock() gives null and the next tap shows a
  // new one.
  chatP_ = Prompt::showTXT(kingTapAt.x, kingTapAt.y, lines[1], fontSize, {}, this, 3);
}

void Scene41::onCrowTouch(TouchEvent& event) {
  event.stopPropagation();
  auto* claw = dynamic_cast<Craw*>(event.currentTarget());
  if (!claw || !event.getTouch(claw, TouchPhase::Ended) || clawTapped_) return;
  // The flag, the removed listener and the touch switch together keep the card and all that
  // follows it from starting twice.
  clawTapped_ = true;
  claw->removeEventListener(TouchEvent::TOUCH, {this, &Scene41::onCrowTouch});
  claw->deActive();
  claw->setTouchable(false);
  tween(claw, slideSeconds).x(claw->x() + clawShift);
  // Each step starts from the callback of the one before: the card, the achievement, then the
  // chancellor.
  showCard(CARD, {this, [this] { showAchievement(ACHIEVEMENT, {this, &Scene41::showChancellor}); }});
  SoundAssets::playSFX("popup");
}

void Scene41::showChancellor() { playEnter(); }

void Scene41::playEnter() {
  // Without his picture there is no walk to wait for, so the scene goes straight to its end.
  if (!chancellor_) return onEntered();
  tween(chancellor_, slideSeconds).x(chancellorStop).onComplete({this, &Scene41::onEntered});
}

void Scene41::onEntered() {
  sceneOver();
  showTip(true);
}

void Scene41::showTip(bool first) {
  const Point at = tipAt();
  // Only the first hint, on closing, adds the tap listener. Replays pass an empty action, since
  // the chancellor is listening by then and would otherwise be given the listener again each time.
  const Action closed =
      first ? Action{this,
                     [this] {
                       if (!chancellor_) return;
                       chancellor_->setTouchable(true);
                       chancellor_->addEventListener(TouchEvent::TOUCH, {this, &Scene41::onChancellorTouch});
                     }}
            : Action{};
  Prompt::showTXT(at.x, at.y, hintArr, fontSize, closed, this, 3, true);
}

void Scene41::onChancellorTouch(TouchEvent& event) {
  if (event.getTouch(chancellor_.get(), TouchPhase::Ended)) showTip(false);
}

}  // namespace app
