/*
 * Plays a short walk-on that runs by itself: a frame counter starts the emperor's line, the
 * closing of its bubble starts the walk, and the end of the walk ends the scene. The birds'
 * channel is kept from init to onDispose so that it can be stopped.
 */
#include "app/views/module4/Scene43.h"

#include <numbers>

#include "app/sound/SoundAssets.h"
#include "app/views/components/OperaBody.h"
#include "app/views/components/Prompt.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/sound/SoundPlayer.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
// From where he stands to the bubble's corner.
constexpr Point lineOffset{10, -20};

}  // namespace

const char* const Scene43::kingLine = "哎呀，朕早膳又吃撑了！去御花园里走走，消消食吧。";

Scene43::Scene43(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 12;
  addBG("bg43");

  king_ = addChild(OperaBody::swaying(getImage("kingbody"), getImage("kinghead"), {36, 114}));
  king_->setName("king");
  king_->setPosition(pos1.x, pos1.y);

  addEventListener(Event::ENTER_FRAME, {this, &Scene43::onEnterFrame});
}

void Scene43::init() {
  DurvanScene::init();
  // A repeated init would otherwise lose the handle of a channel that is still playing.
  if (birds_) birds_->stop();
  birds_ = assetManager ? SoundPlayer::current().play(assetManager->getSound("bird"), 0, birdLoops,
                                                      SoundAssets::sfxVol())
                        : nullptr;
}

void Scene43::onEnterFrame() {
  ++count_;
  if (king_) king_->shake();
  // An exact match, so he speaks once although the count goes on.
  if (count_ == SAY_AT) kingSay();
}

void Scene43::kingSay() {
  p_ = Prompt::showTXT(pos1.x + lineOffset.x, pos1.y + lineOffset.y, kingLine, 20, {this, &Scene43::moveKing},
                       this);
  // A line refused as a repeat would never close, and he would never walk.
  if (!p_.lock()) moveKing();
}

void Scene43::moveKing() {
  // Both the closing bubble and a refused line lead here; walking_ lets one walk start.
  if (!king_ || walking_) return;
  walking_ = true;
  // Head and body swing by 9 and 6 degrees, for as long as the walk lasts.
  king_->startShakeHead(pi / 20, walkSeconds);
  king_->startShakeBody(pi / 30, walkSeconds);
  tween(king_, walkSeconds).position(pos2.x, pos2.y).onComplete({this, &Scene43::onArrived});
}

void Scene43::onArrived() { sceneOver(); }

void Scene43::onDispose() {
  removeEventListener(Event::ENTER_FRAME, {this, &Scene43::onEnterFrame});
  // Sounds play on unheld: the birds would outlast the scene.
  if (const auto birds = std::exchange(birds_, nullptr)) birds->stop();
  if (const Ref<OperaBody> gone = std::exchange(king_, nullptr)) gone->removeFromParent(true);
  DurvanScene::onDispose();
}

}  // namespace app
