/*
 * Leads from the king's arrival through the mask game to the free stage, and moves the curtains
 * for both games. The story is a chain of callbacks: king, lion, game, praise, then the free
 * stage, with flags that keep a step from running twice. Curtain commands run beside it: each
 * takes a new number from commands_, and its later steps compare that number before they act, so a
 * newer command silences the older. Disposal raises the number too, before it kills the tweens and
 * drops the games.
 */
#include "app/views/module5/Scene52.h"

#include "app/models/FontVo.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/FlipImage.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "app/views/module5/scene52/OpearaGame2.h"
#include "app/views/module5/scene52/OperaGame.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

namespace app {
namespace {

constexpr double screenWidth = 1024;
constexpr double kingFps = 10, kingRises = 1, kingSinks = 0.5, soundAfter = 1;
constexpr int thinkingLion = 5;
constexpr double dropSeconds = 0.5, captionSeconds = 0.5, standSeconds = 2, riseSeconds = 0.5;
constexpr double captionWidth = 150, captionHeight = 100, captionSize = 34;

}  // namespace

const std::array<const char*, Scene52::castSize> Scene52::bodyArr0{"孙悟空", "猪八戒", "沙和尚",
                                                                   "唐三藏", "白龙马", "牛魔王"};
const std::array<const char*, Scene52::castSize> Scene52::bodyArr1{"刘备", "关羽", "张飞", "曹操", "诸葛亮", "赵云"};
const char* const Scene52::kingLine = "哇，好气派的大戏台！今天唱的是哪一出戏呀？朕都等不及啦！";
const char* const Scene52::lionLine =
    "嗯……戏班子还没准备好呢。皇上，不如您来帮木偶们戴上脸谱，让他们一个个登台唱戏吧！";
const char* const Scene52::praiseLine = "唱得好，唱得好！这出戏真是精彩，赏！";

Scene52::Scene52(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 13;
  holder_ = addChild(make<Sprite>());
  holder_->setName("holder");

  const auto texture = assetManager ? assetManager->getTexture("opera-curtainL") : nullptr;
  curtainL_ = addChild(getImage("opera-curtainL"));
  if (curtainL_) {
    curtainL_->setName("curtainL");
    // The left curtain's width places both: shut, the left stands at 0 and the right at 1024 less
    // this width; open, they stand at minus the width and at 1024.
    offsetX_ = curtainL_->width();
  }
  if (texture) {
    curtainR_ = addChild(make<FlipImage>(texture, true));
    curtainR_->setName("curtainR");
    curtainR_->setLocation(1);
    curtainR_->setX(screenWidth - offsetX_);
  }

  king_ = addChild(make<MovieClip>(
      assetManager ? assetManager->getTextures("kingDrag") : std::vector<Ref<Texture>>{}, kingFps));
  king_->setName("king");
  king_->setLoop(false);
  king_->setTouchable(false);
  // The king waits at the bottom edge, y 768, until init raises him to 519.
  king_->setPosition(kingUp.x, kingDown);
}

void Scene52::init() {
  DurvanScene::init();
  tween(king_, kingRises).position(kingUp.x, kingUp.y).onComplete({this, &Scene52::onKingUp});
}

// ---- the curtains

bool Scene52::curtainsMoving() const { return leftMove_.active() || rightMove_.active(); }

void Scene52::onOperaSwitch(const OperaSwitchEvent& e, bool forceInit) {
  // The number this command's steps carry. If command 5 arrives while 4 is waiting, the steps of 4
  // find commands_ at 5 and do nothing.
  const int serial = ++commands_;
  stopCurtains();
  // Copied out because the steps below run after this call has returned, when the event may no
  // longer exist.
  const Action open = e.openCallback, close = e.closeCallback;
  const double delay = e.delay;
  if (e.action == OperaSwitchEvent::OPEN) {
    moveCurtains(true, serial, open);
  } else if (e.action == OperaSwitchEvent::CLOSE) {
    moveCurtains(false, serial, close);
  } else if (e.action == OperaSwitchEvent::OPEN_CLOSE) {
    // With a delay of 2, the open callback comes after 1 s, the closing starts at 3 s and the
    // close callback comes at 4 s.
    moveCurtains(true, serial, {this, [this, serial, open, close, delay] {
                                  if (open) open();
                                  later(delay, serial, {this, [this, serial, close] {
                                          moveCurtains(false, serial, close);
                                        }});
                                }});
  } else if (e.action == OperaSwitchEvent::CLOSE_OPEN) {
    const Action reopen{this, [this, serial, open, close, delay] {
      if (close) close();
      later(delay, serial, {this, [this, serial, open] { moveCurtains(true, serial, open); }});
    }};
    // The parade goes between the shut curtains and the close callback. With a delay of 0.5, the
    // curtains are shut at 1 s, the close callback comes at 6 s, the opening starts at 6.5 s and
    // the open callback comes at 7.5 s.
    moveCurtains(false, serial, forceInit ? Action{this, [this, serial, reopen] { startParade(serial, reopen); }}
                                          : reopen);
  }
}

void Scene52::moveCurtains(bool open, int serial, Action then) {
  // Both curtains take the same time, so the right one alone carries the completion and `then`
  // runs once.
  if (curtainL_) leftMove_ = tween(curtainL_, movement).x(open ? -offsetX_ : 0);
  if (!curtainR_) return;
  rightMove_ = tween(curtainR_, movement)
                   .x(open ? screenWidth : screenWidth - offsetX_)
                   .onComplete({this, [this, serial, then] {
                     if (serial == commands_ && then) then();
                   }});
}

void Scene52::stopCurtains() {
  leftMove_.kill();
  rightMove_.kill();
}

void Scene52::later(double seconds, int serial, Action step) {
  // Finished calls are dropped here, which keeps the list from growing with each command;
  // onDispose kills what is left.
  std::erase_if(steps_, [](const Tween& call) { return !call.active(); });
  steps_.push_back(delayedCall(seconds, {this, [this, serial, step] {
                                           if (serial == commands_ && step) step();
                                         }}));
}

// ---- the parade of the level's cast, on the shut curtains

void Scene52::startParade(int serial, Action then) {
  // Also kills the end timer of an earlier parade, which would otherwise take the new one down too
  // soon.
  removeParade();
  ++parades_;
  parade_ = addChild(make<Sprite>());
  parade_->setName("parade");
  parade_->setTouchable(false);
  // Without a game, or at any level but HARD, the first cast is shown.
  const auto& cast = game_ && game_->gamelevel() == OperaGame::HARD ? bodyArr1 : bodyArr0;
  const TextFormat format{.font = FontVo::DURVAN_FONT,
                          .size = captionSize,
                          .color = 0xFFFFFF,
                          .hAlign = HAlign::Center,
                          .vAlign = VAlign::Center,
                          .wordWrap = false};
  for (int i = 0; i < castSize; ++i) {
    const char* name = cast[static_cast<std::size_t>(i)];
    const auto caption = parade_->addChild(make<TextField>(captionWidth, captionHeight, name, format));
    caption->setName("caption" + std::to_string(i));
    // Captions are as wide as the step between figures, so they sit edge to edge: the first is
    // centred on 130 and starts at 55, the second starts at 205.
    caption->setPosition(figureX(i) - captionWidth / 2, captionTop);
    caption->setAlpha(0);
    const auto figure = parade_->addChild(getImage(name));
    if (!figure) continue;
    figure->setName("figure" + std::to_string(i));
    // With the pivot at the middle of the bottom edge, y is where the feet stand: they land at
    // 550, just above the captions at 575.
    figure->setPivot(figure->width() / 2, figure->height());
    figure->setPosition(figureX(i), figureAbove);
    // The longest wait just fits the parade: 1.5 s waiting, 0.5 dropping, 0.5 for the caption, 2
    // standing and 0.5 rising make 5 s. Lengthening one of these means raising paradeSeconds, or
    // the last figures are cut off.
    const double wait = Random::current().next() * paradeLongestWait;
    // Each step names the figure as its owner: it ends with the holder.
    const Weak<Image> shown = figure;
    const Weak<TextField> named = caption;
    tween(figure, dropSeconds).delay(wait).y(figureLands).ease(ease::bounceOut).onComplete({figure.get(), [shown, named] {
      const auto figure = shown.lock();
      const auto caption = named.lock();
      if (!figure || !caption) return;
      tween(caption, captionSeconds).alpha(1).onComplete({figure.get(), [shown, named] {
        tween(shown.lock(), riseSeconds).delay(standSeconds).y(figureAbove).ease(ease::bounceIn);
        tween(named.lock(), captionSeconds).delay(standSeconds).alpha(0);
      }});
    }});
  }
  // The parade is taken down even if a newer command has come meanwhile; `then` alone is skipped.
  paradeEnd_ = delayedCall(paradeSeconds, {this, [this, serial, then] {
                             if (serial == commands_ && then) then();
                             removeParade();
                           }});
}

void Scene52::removeParade() {
  paradeEnd_.kill();
  if (const auto gone = std::exchange(parade_, nullptr)) removeChild(gone, true);
}

// ---- the story

void Scene52::onKingUp() {
  // Where the prompt refuses the line, its closing callback cannot be counted on, so the story is
  // moved on by hand. onKingBack does the same with the praise.
  if (!Prompt::showTXT(kingLineAt.x, kingLineAt.y, kingLine, 20, {this, &Scene52::onKingSaid}, this, 3)) {
    onKingSaid();
  }
}

void Scene52::onKingSaid() {
  LionMC::instance().say(lionLine, thinkingLion, 0, 0, {this, &Scene52::onLionSaid});
}

void Scene52::onLionSaid() {
  // Lets the first report alone through, so a single game is built here.
  if (lionDone_) return;
  lionDone_ = true;
  if (king_) tween(king_, kingSinks).y(kingDown);
  buildGame();
  LionMC::instance().hide();
}

void Scene52::buildGame() {
  game_ = make<OperaGame>(assetManager);
  game_->setName("operagame");
  // Set before the game joins the holder, so a curtain command it sends on being added is already
  // handled.
  game_->onOperaSwitch = {this, &Scene52::onOperaSwitch};
  holder_->addChild(game_);
  game_->addEventListener(DurvanGame::GAME_OVER, {this, &Scene52::onGameEnd});
  game_->addEventListener(OperaGame::NEXT_GAME, {this, &Scene52::onGameEnd});
  game_->addEventListener(DurvanGame::GAME_RESTART, {this, &Scene52::onGameRestart});
  ++gamesBuilt_;
}

// Often inside the game's own dispatch, inside a curtain's completion: the dispatch holds the game until it
// returns, and the disposed game's callbacks, the steps still to come of its command among them, do nothing.
void Scene52::dropGame() {
  // Emptied first, so a call that comes back here during the removal finds no game and returns.
  const auto game = std::exchange(game_, nullptr);
  if (!game) return;
  game->removeEventListener(DurvanGame::GAME_OVER, {this, &Scene52::onGameEnd});
  game->removeEventListener(OperaGame::NEXT_GAME, {this, &Scene52::onGameEnd});
  game->removeEventListener(DurvanGame::GAME_RESTART, {this, &Scene52::onGameRestart});
  game->onOperaSwitch = {};
  holder_->removeChild(game, true);
}

void Scene52::onGameRestart() {
  // Once the end of a game is being celebrated, a restart is ignored; it would replace the game
  // whose level and result onPraised still has to read.
  if (!game_ || reacting_) return;
  dropGame();
  buildGame();
}

void Scene52::onGameEnd() {
  // Two events lead here, and the first one wins: reacting_ is not cleared again.
  if (!game_ || reacting_) return;
  reacting_ = true;
  if (!king_) return onPraised();
  tween(king_, kingRises).position(kingUp.x, kingUp.y).onComplete({this, &Scene52::onKingBack});
}

void Scene52::onKingBack() {
  if (king_) {
    king_->stop();
    king_->play();
  }
  if (!Prompt::showTXT(kingLineAt.x, kingLineAt.y, praiseLine, 20, {this, &Scene52::onPraised}, this, 3)) {
    return onPraised();
  }
  // Reached when the praise is showing; a refused line skips the sound along with the wait.
  delayedCall(soundAfter, {this, [] { SoundAssets::playSFX("kingdragged"); }});
}

void Scene52::onPraised() {
  if (!game_ || game2_) return;
  // Read before dropGame empties game_. It then serves as the index into the two-entry win tables
  // and as the free stage's level.
  lvl_ = game_->gamelevel() == OperaGame::HARD ? OperaGame::HARD : OperaGame::EASY;
  if (!game_->isWin()) {
    buildFreeStage();
    dropGame();
    return;
  }
  const auto level = static_cast<std::size_t>(lvl_);
  // A win puts a card and an achievement before the free stage: index 1 gives card "11", then
  // achievement 28 + 1 = 29. The game is dropped meanwhile, so the callbacks rely on the captured
  // level and not on game_.
  showCard(winCards[level], {this, [this, level] {
             showAchievement(winAchievements[level], {this, &Scene52::buildFreeStage});
           }});
  dropGame();
}

void Scene52::buildFreeStage() {
  if (game2_) return;
  // The king's part ends here; king_ becomes null, which the other steps check for.
  if (const auto king = std::exchange(king_, nullptr)) {
    king->stop();
    removeChild(king, true);
  }
  game2_ = make<OpearaGame2>(lvl_, assetManager);
  game2_->setName("opearagame2");
  holder_->addChild(game2_);
  // Early enough although the game is already in the holder: it sends its first opening half a
  // second after it is built.
  game2_->onOperaSwitch = {this, &Scene52::onOperaSwitch};
  game2_->addEventListener(DurvanGame::GAME_OVER, {this, &Scene52::onFreeStageOver});
  TailBar::hide();
  setBirdIndex(BIRD);
}

void Scene52::onFreeStageOver() {
  if (over_) return;
  over_ = true;
  showAchievement(FREE_STAGE_ACHIEVEMENT);
  sceneOver();
}

void Scene52::onDispose() {
  // Makes the number held by each outstanding step stale, so a callback that still arrives does
  // nothing.
  ++commands_;
  stopCurtains();
  for (Tween& step : steps_) step.kill();
  steps_.clear();
  removeParade();
  if (king_) std::exchange(king_, nullptr)->stop();
  if (game_) std::exchange(game_, nullptr)->dispose();
  if (game2_) std::exchange(game2_, nullptr)->dispose();
  DurvanScene::onDispose();
}

}  // namespace app
