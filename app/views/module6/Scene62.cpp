/*
 * Answers taps on the archery ground by testing fixed rectangles in turn, and carries the bow
 * through to the archery game. The two spoken lines come first; onTaskSaid then adds the touch
 * listener. The bow's path runs from onBow over its bubble and onBowSaid to openGame, and the
 * game's events lead back to closeGame, with a fresh game after a restart. bowPending_ stands for
 * the touch lock on the whole display list, so flag and lock are set and released together.
 */
#include "app/views/module6/Scene62.h"

#include <algorithm>
#include <cmath>

#include "app/controllers/MC.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/module6/ArcherGame.h"
#include "engine/display/TouchEvent.h"

namespace app {

// showWeapon indexes this with the result of columnAt, so the order is that of the rack from left
// to right, and a repeated name is a column of its own.
const std::array<Scene62::Weapon, Scene62::COLUMNS> Scene62::weaponsname{{
    {"shu", true},
    {"yan", true},
    {"tang", true},
    {"yan", true},
    {"刀", false},
    {"阿虎枪", false},
    {"矛", false},
    {"tang", true},
    {"ji", true},
    {"ji", true},
}};
const std::array<const char*, 2> Scene62::warriorTexts{
    "射箭的时候，要看准箭靶的位置哦！",
    "拉开弓可要有好臂力，天天练才行！",
};
const char* const Scene62::kingLine = "哇，这么多兵器！朕每一样都想拿起来试一试！";
const char* const Scene62::taskLine = "皇上，拿起这张桦皮弓，好好练一练骑射吧！";
const char* const Scene62::instrumentText =
    "箭亭是清朝皇帝和皇子们练习骑马射箭的地方，武举考试也在这里举行。乾隆皇帝在亭里立了石碑，提醒子孙不要忘记骑射。";

Scene62::Scene62(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 5;
  addBG("bg62");

  Point kingAt{};
  if (const auto king = addChild(getImage("kingxx"))) {
    king->setName("king");
    kingAt = {static_cast<double>(static_cast<int>(1024 - king->width()) >> 1), 768 - king->height()};
    king->setPosition(kingAt.x, kingAt.y);
    king->setTouchable(false);
  }
  const auto quiver = addChild(make<Sprite>());
  quiver->setName("quiver");
  quiver->setTouchable(false);
  for (const Point at : arrowPosArr) {
    if (const auto arrow = quiver->addChild(getImage("arrow1"))) arrow->setPosition(kingAt.x + at.x, kingAt.y + at.y);
  }
  // Added after the arrows, so it is drawn over them.
  if (const auto bag = quiver->addChild(getImage("bag1"))) bag->setPosition(kingAt.x + bagAt.x, kingAt.y + bagAt.y);
  addCraw(crawAt);
}

void Scene62::init() {
  DurvanScene::init();
  Prompt::showTXT(bubbleAt.x, bubbleAt.y, kingLine, 20, {this, &Scene62::onKingSaid}, this);
}

void Scene62::onKingSaid() { LionMC::instance().say(taskLine, 0, 0, 0, {this, &Scene62::onTaskSaid}, 20, true); }

void Scene62::onTaskSaid() {
  if (ready_) return;
  ready_ = true;
  if (bg) bg->addEventListener(TouchEvent::TOUCH, {this, &Scene62::onTouch});
  setBirdIndex(3);
}

int Scene62::columnAt(double x) {
  // Each column is 71 wide: x = 300 gives 179 / 710 * 10 = 2.5, so column 2. The right edge, 831,
  // would give 10 and is clamped to 9.
  const double column = std::floor((x - weaponArea.x) / weaponArea.width * COLUMNS);
  return static_cast<int>(std::clamp(column, 0.0, COLUMNS - 1.0));
}

void Scene62::onTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(bg.get(), TouchPhase::Ended);
  if (!touch) return;
  const Point at = touch->getLocation(*this);
  // The order decides where areas overlap. The bow's reaches x 903 and the right warrior's begins
  // at 858, so the bow wins there; instrumentArea reaches down to y 300 and so takes the upper
  // part of the rack from weaponArea.
  if (gameArea.contains(at)) return onBow();
  if (kingArea.contains(at)) {
    Prompt::showTXT(bubbleAt.x, bubbleAt.y, kingLine, 20, {}, this);
  } else if (instrumentArea.contains(at)) {
    Prompt::showTXT(instrumentArea.x + instrumentArea.width / 3, instrumentArea.bottom() - 30, instrumentText, 20, {},
                    this, 1, true);
  } else if (weaponArea.contains(at)) {
    showWeapon(columnAt(at.x), at);
  } else {
    for (std::size_t i = 0; i < warriorArr.size(); ++i) {
      const Rect& area = warriorArr[i];
      if (!area.contains(at)) continue;
      // The right warrior's bubble is mirrored, its tail toward him.
      Prompt::showTXT(area.x + area.width / 2, area.y + area.height / 4, warriorTexts[i], 20, {}, this,
                      i == 0 ? 1 : 3);
      return;
    }
  }
}

void Scene62::showWeapon(int column, Point at) {
  if (const auto shown = weaponP_.lock()) shown->playHide();
  const Weapon& weapon = weaponsname.at(static_cast<std::size_t>(column));
  weaponP_ = weapon.picture ? Prompt::showIMG(at.x, at.y, getImage(weapon.name), {}, this)
                            : Prompt::showTXT(at.x, at.y, weapon.name, 20, {}, this);
}

void Scene62::onBow() {
  if (game_ || bowPending_) return;
  // The label says what is about to open; nothing may be tapped until it has.
  const auto label = Prompt::showTXT(gameArea.x + gameArea.width / 2, gameArea.y + gameArea.height / 2, BOW, 20,
                                     {this, &Scene62::onBowSaid}, this, 1, false, 1);
  // Without a bubble no callback would come, so the game opens at once and no touches are locked.
  if (!label) return openGame();
  bowPending_ = true;
  MC::instance().main->setTouchable(false);
}

void Scene62::onBowSaid() {
  bowPending_ = false;
  MC::instance().main->setTouchable(true);
  openGame();
}

void Scene62::openGame() {
  if (game_) return;
  game_ = make<ArcherGame>(assetManager);
  game_->setName("archergame");
  game_->addEventListener(DurvanGame::GAME_OVER, {this, &Scene62::onGameOver});
  game_->addEventListener(DurvanGame::GAME_RESTART, {this, &Scene62::onGameRestart});
  addChild(game_);
}

void Scene62::closeGame() {
  // Emptying the member first makes a second call do nothing, while the local reference keeps the
  // game alive until it is removed.
  const auto game = std::exchange(game_, nullptr);
  if (!game) return;
  game->removeEventListener(DurvanGame::GAME_OVER, {this, &Scene62::onGameOver});
  game->removeEventListener(DurvanGame::GAME_RESTART, {this, &Scene62::onGameRestart});
  removeChild(game, true);
}

void Scene62::onGameOver() {
  if (!game_) return;
  // Read now, because closeGame lets go of the game.
  const bool won = game_->isWin();
  sceneOver();
  if (won) showAchievement(4);
  closeGame();
}

void Scene62::onGameRestart() {
  // openGame does nothing while game_ is set, so the old game has to go first.
  closeGame();
  openGame();
}

void Scene62::onDispose() {
  // The bow's bubble goes with the scene and never calls back: the touches it held back come back here.
  if (std::exchange(bowPending_, false)) {
    if (const auto& main = MC::instance().main) main->setTouchable(true);
  }
  game_ = nullptr;
  DurvanScene::onDispose();
}

}  // namespace app
