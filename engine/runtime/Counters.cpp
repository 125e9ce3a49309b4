/*
 * Gathers the engine's figures into one snapshot and works out how much a frame has loaded. The
 * per-frame numbers are differences: startFrameCounts keeps the totals at the start of a frame,
 * and lastFrame subtracts them from the totals of the moment.
 */
#include "engine/runtime/Counters.h"

#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/WorkerPool.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/SoundPlayer.h"

namespace engine {
namespace {

std::int64_t nodesIn(const DisplayObject& object) {
  // The object itself counts, so a sprite with two childless children gives 3.
  std::int64_t count = 1;
  if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
    for (const auto& child : sprite->children()) count += nodesIn(*child);
  }
  return count;
}

}  // namespace

Counters Runtime::counters() const {
  Counters counters;
  counters.objects = liveObjects();
  counters.treeNodes = nodesIn(*stage_) + nodesIn(*nativeStage_);
  const Tweener::Counts tweens = Tweener::current().counts();
  counters.tweens = tweens.tweens;
  counters.delayedCalls = tweens.delayedCalls;
  counters.textures = textureCounts();
  counters.playingChannels = SoundPlayer::current().playingChannels();
  counters.assetLoads = AssetStore::loadsUnderWay();
  counters.physicsBodies = livePhysicsBodies();
  counters.lastFrame = lastFrame();
  return counters;
}

FrameWork Runtime::lastFrame() const {
  // With 120 uploads at the frame's start and 123 now, this gives 3.
  return {WorkerPool::current().deliveries() - frameStart_.workerDeliveries,
          textureUploads() - frameStart_.textureUploads};
}

void Runtime::startFrameCounts() { frameStart_ = {WorkerPool::current().deliveries(), textureUploads()}; }

}  // namespace engine
