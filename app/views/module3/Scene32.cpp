/*
 * Answers taps on a room with a bubble or a game, and turns the game's outcome into rewards.
 * buildGame() hooks up the two events a game can send: a restart swaps in a fresh game, while the
 * end of one closes it and leads to sceneOver(). As long as inGame_ or game_ is set, the room
 * ignores taps.
 */
#include "app/views/module3/Scene32.h"

#include "app/sound/SoundAssets.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/module3/scene32/MenuGame.h"
#include "engine/anim/Ease.h"
#include "engine/display/TouchEvent.h"

namespace app {

const char* const Scene32::taskLine = "皇上，这些菜都有吉祥的名字，请把每道菜和它的吉祥菜名配对吧！";
const char* const Scene32::leftLine = "快些，快些，皇上要用膳啦！";
const char* const Scene32::rightLine = "皇上在哪儿用膳，这膳桌就抬到哪儿去。";

Scene32::Scene32(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 8;
  addBG("bg-22");
  if (bg) bg->setName("background");
  addEventListener(TouchEvent::TOUCH, {this, &Scene32::onTouch});
  addCraw(crawAt);
}

void Scene32::init() {
  DurvanScene::init();
  // The bird is set when the lion's line ends, not when the scene opens.
  LionMC::instance().say(taskLine, 0, 0, 0, {this, [this] { setBirdIndex(7); }}, 20, true);
}

void Scene32::onTouch(TouchEvent& event) {
  if (inGame_ || game_ || !bg) return;
  // Only what lands on the room itself: a tap on the bird, a bubble or the veil over the rewards is theirs.
  const Touch* touch = event.getTouch(bg.get(), TouchPhase::Ended);
  if (!touch) return;
  const Point at = touch->getLocation(*this);
  // The three areas lie apart: x 148 to 353, 400 to 600 and 718 to 903. A tap at (450, 500) opens
  // the game.
  if (tableArea.contains(at)) {
    openGame();
  } else if (leftArea.contains(at)) {
    Prompt::showTXT(leftLineAt.x, leftLineAt.y, leftLine, 20, {}, this, 3);
  } else if (rightArea.contains(at)) {
    Prompt::showTXT(rightLineAt.x, rightLineAt.y, rightLine, 20, {}, this, 3);
  }
}

void Scene32::openGame() {
  SoundAssets::playSFX("popup");
  inGame_ = true;
  game_ = buildGame();
  game_->setPosition(gameFrom.x, gameFrom.y);
  game_->setScale(gameFromScale);
  addChild(game_);
  // Grows from a hundredth of its size to full size at the scene's origin in half a second.
  tween(game_, 0.5).ease(ease::bounceIn).position(0, 0).scale(1);
}

Ref<MenuGame> Scene32::buildGame() {
  const auto game = make<MenuGame>(assetManager);
  game->setName("menugame");
  game->addEventListener(DurvanGame::GAME_OVER, {this, &Scene32::onGameOver});
  game->addEventListener(DurvanGame::GAME_RESTART, {this, &Scene32::onGameRestart});
  return game;
}

// Removed before it is disposed: a disposed game would stay in the tree until its parent let it go.
void Scene32::closeGame() {
  // The local reference keeps the game alive to the end of this method, which runs inside the
  // game's own event.
  const Ref<MenuGame> gone = std::exchange(game_, nullptr);
  if (!gone) return;
  gone->removeEventListener(DurvanGame::GAME_OVER, {this, &Scene32::onGameOver});
  gone->removeEventListener(DurvanGame::GAME_RESTART, {this, &Scene32::onGameRestart});
  removeChild(gone, true);
}

void Scene32::onGameRestart() {
  if (!game_) return;
  closeGame();
  // A replay stands at full size at once, without the growing, and inGame_ stays true throughout.
  game_ = buildGame();
  addChild(game_);
}

void Scene32::onGameOver() {
  if (!game_) return;
  // The veil comes before inGame_ is cleared, so that the room does not take taps meant for the
  // rewards.
  addMask(0);
  inGame_ = false;
  // Result and level are read first because closeGame() lets the game go. A loss ends the scene
  // directly, an easy win gives achievement 16, and a win at another level gives card 6 and then
  // achievement 17.
  const bool won = game_->isWin();
  const int level = game_->gamelevel();
  if (!won) {
    sceneOver();
  } else if (level == MenuGame::EASY) {
    showAchievement(16, {this, [this] { sceneOver(); }});
  } else {
    showCard("6", {this, [this] { showAchievement(17, {this, [this] { sceneOver(); }}); }});
  }
  closeGame();
}

void Scene32::onDispose() {
  game_ = nullptr;
  DurvanScene::onDispose();
}

}  // namespace app
