/*
 * Runs the hall scene as a chain of callbacks. The lion's task line ends in onTaskSaid, which
 * opens the scene to taps; a tapped guest then goes from answer to seat, and the last one to
 * arrive triggers the achievement and the end of the scene. The stage introduction runs beside
 * this chain and does not affect it. The guest arrays share one index with guestArr.
 */
#include "app/views/module5/Scene51.h"

#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/ItemIntro.h"
#include "app/views/components/LionMC.h"
#include "engine/anim/Tween.h"
#include "engine/display/TouchEvent.h"
#include "engine/ui/PopUpManager.h"

namespace app {

const char* const Scene51::taskLine = "好戏马上就要开场啦！可还有客人站着呢，快请大家都坐好，戏才能开演哦。";

// Offsets count from the guest's own place: the first stands at (228, 562), speaks from (203, 587)
// and walks to (293, 622).
const std::array<Scene51::Guest, Scene51::GUESTS> Scene51::guestArr{{
    {"dachen1", {228, 562}, "label0", {352, 574}, {65, 60}, "cough", {-25, 25},
     "咳咳……老臣年纪大了，腿脚慢，这就坐下，这就坐下。"},
    {"dachen2", {836, 414}, "label0", {891, 391}, {17, 15}, "sigh", {-5, -60},
     "唉，站了这么久，总算能坐下看戏了。不知今天唱的是哪一出？"},
    {"taihou", {624, 517}, "label1", {818, 560}, {147, 62}, "taihou", {30, 5},
     "哀家最爱听戏了。皇帝，快坐到哀家身边来吧！"},
}};

Scene51::Scene51(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 13;
  addBG("bg51");
  if (bg) bg->setName("bg");
  for (std::size_t i = 0; i < guestArr.size(); ++i) {
    const Guest& guest = guestArr[i];
    if ((guests_[i] = addChild(getImage(guest.picture)))) {
      guests_[i]->setName("guest" + std::to_string(i));
      guests_[i]->setPosition(guest.at.x, guest.at.y);
      guests_[i]->addEventListener(TouchEvent::TOUCH, {this, &Scene51::onGuestTouch});
    }
    if ((labels_[i] = addChild(getImage(guest.label)))) {
      labels_[i]->setName("label" + std::to_string(i));
      labels_[i]->setPosition(guest.labelAt.x, guest.labelAt.y);
      labels_[i]->setTouchable(false);
    }
  }
}

void Scene51::init() {
  DurvanScene::init();
  LionMC::instance().say(taskLine, 0, 0, 0, {this, &Scene51::onTaskSaid}, 20, true);
}

void Scene51::onTaskSaid() {
  // A second report of the line's end must not add the background listener again.
  if (ready_) return;
  ready_ = true;
  if (bg) bg->addEventListener(TouchEvent::TOUCH, {this, &Scene51::onBackgroundTouch});
  setBirdIndex(BIRD);
}

// ---- the guests: each answers its first tap once the task is given, wherever the finger is lifted

void Scene51::onGuestTouch(TouchEvent& event) {
  // A tap before the task is given is dropped without marking the guest, which can still answer
  // later.
  if (!ready_) return;
  for (std::size_t i = 0; i < guests_.size(); ++i) {
    // The guests share this handler, so the loop finds the one whose touch has ended.
    if (guests_[i] && !answered_[i] && event.getTouch(guests_[i].get(), TouchPhase::Ended)) {
      return answer(static_cast<int>(i));
    }
  }
}

void Scene51::answer(int index) {
  const auto i = static_cast<std::size_t>(index);
  // Marked before the line is shown, so another tap during the line or the walk cannot start the
  // guest again.
  answered_[i] = true;
  guests_[i]->removeEventListener(TouchEvent::TOUCH, {this, &Scene51::onGuestTouch});
  const Guest& guest = guestArr[i];
  SoundAssets::playSFX(guest.sound);
  const Action then{this, [this, index] { seat(index); }};
  // A line refused as a repeat would never close, and the guest would never sit.
  if (!Prompt::showTXT(guest.at.x + guest.bubbleOffset.x, guest.at.y + guest.bubbleOffset.y, guest.line, 20, then,
                       this)) {
    then();
  }
}

void Scene51::seat(int index) {
  const auto i = static_cast<std::size_t>(index);
  const Guest& guest = guestArr[i];
  const auto& picture = guests_[i];
  if (!picture) return;
  tween(picture, moveSeconds)
      .position(guest.at.x + guest.move.x, guest.at.y + guest.move.y)
      .onComplete({this, [this, i] {
        // Set on arrival and before the test below, so whichever guest arrives last completes the
        // set. The fades are still running when the achievement is asked for.
        seated_[i] = true;
        tween(guests_[i], fadeSeconds).alpha(0);
        tween(labels_[i], fadeSeconds).alpha(0);
        if (std::ranges::all_of(seated_, [](bool done) { return done; })) {
          showAchievement(SEATED_ACHIEVEMENT, {this, [this] { sceneOver(); }});
        }
      }});
}

// ---- the stage introduction

void Scene51::onBackgroundTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(bg.get(), TouchPhase::Began);
  // The touch is taken in the background's coordinates, like stageArea, which spans x 313 to 656
  // and y 121 to 457. An open introduction blocks a second one.
  if (!touch || intro_ || !stageArea.contains(touch->getLocation(*bg))) return;
  openIntro();
}

void Scene51::openIntro() {
  SoundAssets::playSFX("popup");
  intro_ = make<ItemIntro>(0);
  intro_->setName("itemIntro");
  const auto close =
      make<ElasticButton>(getImage("button_close"), getImage("button_close_down"), ElasticButton::closeLook);
  close->setName("close");
  intro_->addIntro(getImage("intro-bg"), getImage("intro-stage"), close);
  intro_->addEventListener(ItemIntro::CLOSE, {this, &Scene51::onIntroClose});
}

// intro_ is emptied before the card is removed, so the stage can be tapped again and onDispose
// does not remove the card twice.
void Scene51::onIntroClose() {
  // The card lies on the pop-up root, outside the scene.
  if (const auto intro = std::exchange(intro_, nullptr)) PopUpManager::current().removePopUp(intro, true);
  showCard(CARD);
}

void Scene51::onDispose() {
  if (const auto intro = std::exchange(intro_, nullptr)) PopUpManager::current().removePopUp(intro, true);
  DurvanScene::onDispose();
}

}  // namespace app
