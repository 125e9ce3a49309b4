/*
 * Builds a scene that plays itself. The constructor places the particle effect and a figure that
 * starts invisible, and one delayed call then starts a chain in which the end of each tween begins
 * the next step, until sceneOver is called. A handler run on each frame keeps the figure's shake
 * going meanwhile.
 */
#include "app/views/module3/Scene34.h"

#include <numbers>

#include "app/particle/DurvanParticle.h"
#include "app/views/components/OperaBody.h"
#include "engine/anim/Tween.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;

}  // namespace

Scene34::Scene34(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 8;
  addBG("bg30");

  particle_ = addChild(make<DurvanParticle>());
  particle_->setName("particle");
  particle_->init(PARTICLE_TYPE);
  particle_->setPosition(particlePt.x, particlePt.y);

  king_ = make<OperaBody>();
  king_->setName("king");
  king_->body = getImage("kingBody");
  king_->head = getImage("kingHead");
  king_->offsetsXY = kingOffset;
  king_->reset(false);
  addChild(king_);
  king_->setPosition(startPt.x, startPt.y);
  king_->setTouchable(false);
  king_->setAlpha(0);

  addEventListener(Event::ENTER_FRAME, {this, &Scene34::onEnterFrame});
  delayedCall(WAIT, {this, &Scene34::fadeIn});
}

void Scene34::onEnterFrame() {
  if (king_) king_->shake();
}

void Scene34::fadeIn() {
  if (king_) tween(king_, FADE_IN).alpha(1).onComplete({this, &Scene34::walk});
}

void Scene34::walk() {
  if (!king_) return;
  // Both shakes get the walk's own 5 seconds, so they match the tween below; pi / 20 is 9 degrees
  // and pi / 30 is 6.
  king_->startShakeHead(pi / 20, WALK);
  king_->startShakeBody(pi / 30, WALK);
  tween(king_, WALK).position(endPt.x, endPt.y).ease(ease::quadInOut).onComplete({this, &Scene34::vanish});
}

void Scene34::vanish() {
  if (king_) tween(king_, VANISH).scale(VANISHED_SCALE).alpha(0).onComplete({this, [this] { sceneOver(); }});
}

void Scene34::onDispose() {
  removeEventListener(Event::ENTER_FRAME, {this, &Scene34::onEnterFrame});
  // The effect first: its particles go with it at once, before anything of the scene goes.
  if (const Ref<DurvanParticle> gone = std::exchange(particle_, nullptr)) gone->removeFromParent(true);
  // The member is emptied before the object is removed, so code that runs during the removal
  // already finds null.
  if (const Ref<OperaBody> gone = std::exchange(king_, nullptr)) gone->removeFromParent(true);
  DurvanScene::onDispose();
}

}  // namespace app
