#include "app/views/global/books/userCenter/screen/GameScene.h"

#include <algorithm>

#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/Prompt.h"
#include "app/views/components/base/DurvanGame.h"
#include "app/views/components/base/DurvanModule.h"
#include "app/views/components/share/ShareView.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/module3/scene32/MenuGame.h"
#include "app/views/module3/scene33/DishGame.h"
#include "app/views/module5/scene52/OperaGame.h"
#include "app/views/module6/ArcherGame.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/PopUpManager.h"

namespace app {
namespace {

struct Up {
  Weak<GameScene> scene;
  // The delayed call that adds it.
  Tween coming;
};
PerRun<Up> up;

Ref<DurvanGame> makeGame(int index, Ref<AssetStore> store) {
  switch (index) {
    case 0:
      return make<ArcherGame>(std::move(store));
    case 1:
      return make<MenuGame>(std::move(store));
    case 2:
      return make<DishGame>(std::move(store));
    default:
      return make<OperaGame>(std::move(store));
  }
}

}  // namespace

GameScene::GameScene(int gameIndex) : GameScene(gameIndex, *Prompt::parent) {}

// The scene base makes the newest scene the bubbles' parent: the one before is taken first.
GameScene::GameScene(int gameIndex, Weak<Sprite> promptParent)
    : gameIndex_(std::clamp(gameIndex, 0, numGames - 1)), promptParent_(std::move(promptParent)) {
  SoundAssets::addModuleSnd("gamescene");
  loadingStore_ = make<AssetStore>();
  loadingStore_->enqueue(std::string("assets/games/game") + folders[static_cast<std::size_t>(gameIndex_)]);
  loadingStore_->loadQueue({this, &GameScene::onLoaded});
  delayedCall(loadLimit, {this, &GameScene::giveUp});
}

void GameScene::open(int gameIndex) {
  up->coming.kill();
  up->coming = delayedCall(openDelay, {MC::instance().main.get(), [gameIndex] {
                                         const auto& main = MC::instance().main;
                                         if (!main) return;
                                         const auto scene = make<GameScene>(gameIndex);
                                         up->scene = scene;
                                         main->addChild(scene);
                                       }});
}

void GameScene::takeAway() {
  up->coming.kill();
  if (const auto scene = std::exchange(up->scene, {}).lock()) scene->removeFromParent(true);
}

Ref<GameScene> GameScene::current() { return up->scene.lock(); }

std::vector<Ref<DurvanGame>> GameScene::emptied() const {
  std::vector<Ref<DurvanGame>> games;
  for (const auto& child : children()) {
    if (auto game = std::dynamic_pointer_cast<DurvanGame>(child); game && game != game_)
      games.push_back(std::move(game));
  }
  return games;
}

// No music of its own: the game brings its own. The spinner is shown once the scene is up, so that it lies
// above it.
void GameScene::init() {
  if (loadingStore_ && !spinner_) {
    spinner_ = makeLoadingSpinner();
    spinner_->setName("gameLoading");
    PopUpManager::current().addPopUp(spinner_, true, false);
  }
  initTime = getTimer();
  UserBehaviorAnalysis::trackView(sceneName());
}

void GameScene::onLoaded(double ratio) {
  if (ratio < 1 || !loadingStore_) return;
  Tweener::current().killDelayedCallsTo({this, &GameScene::giveUp});
  assetManager = std::exchange(loadingStore_, nullptr);
  buildGame();
  removeSpinner();
}

// A load that hangs: the player is back where the books were opened.
void GameScene::giveUp() {
  if (!loadingStore_) return;
  logWarning(LogCategory::App, "the game centre's folder for game ", gameIndex_, " did not load");
  removeSpinner();
  BooksManager::closeCtrBook();
  removeFromParent(true);
}

void GameScene::buildGame() {
  game_ = makeGame(gameIndex_, assetManager);
  game_->fromCenter = true;
  game_->setName(game_->gameName());
  game_->addEventListener(DurvanGame::GAME_OVER, {this, &GameScene::onGameOver});
  game_->addEventListener(DurvanGame::GAME_RESTART, {this, &GameScene::onGameRestart});
  addChild(game_);
  // Each game, when it goes, plays the music it found; the emptied ones go last. All of them bring back the
  // music from before the first.
  if (!music_) {
    music_ = game_->lastBGM;
  } else {
    game_->lastBGM = *music_;
  }
}

void GameScene::empty(DurvanGame& game) {
  ShareView::instance().hide();
  game.removeEventListener(DurvanGame::GAME_OVER, {this, &GameScene::onGameOver});
  game.removeEventListener(DurvanGame::GAME_RESTART, {this, &GameScene::onGameRestart});
  // Gone with its children: their tweens, and the jingles and records at the end of them.
  game.removeChildren(true);
  Tweener::current().killTweensOf(&game);
  game.setTouchable(false);
}

void GameScene::onGameOver() {
  const auto self = refTo(this);
  const auto game = std::exchange(game_, nullptr);
  if (!game) return;
  empty(*game);
  // With `fromCenter` this purges the store and brings back the music.
  removeChild(game, true);
  if (const Action callback = std::exchange(playedCallBack, {})) callback();
  removeFromParent(true);
}

// The emptied game stays a child until the scene goes: removed, it would dispose itself and purge the store
// that the next game needs.
void GameScene::onGameRestart() {
  const auto game = std::exchange(game_, nullptr);
  if (!game) return;
  empty(*game);
  buildGame();
}

void GameScene::removeSpinner() {
  if (const auto spinner = std::exchange(spinner_, nullptr)) PopUpManager::current().removePopUp(spinner, true);
}

// Not the scene base's: the bars, the lion and the scene beneath stay as they are.
void GameScene::onDispose() {
  Tweener::current().killDelayedCallsTo({this, &GameScene::giveUp});
  removeSpinner();
  if (const auto store = std::exchange(loadingStore_, nullptr)) store->purge();
  if (const auto store = std::exchange(assetManager, nullptr)) store->purge();
  if (initTime > 0) {
    UserBehaviorAnalysis::trackTime("stayTime", getTimer() - initTime, sceneName());
    initTime = -1;
  }
  if (Prompt::parent->lock().get() == this) Prompt::parent = promptParent_;
  if (up->scene.lock().get() == this) up->scene = {};
  Container::onDispose();
}

}  // namespace app
