#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/assets/Texture.h"

namespace engine {

// What a frame did beside its own work.
struct FrameWork {
  std::int64_t workerDeliveries = 0, textureUploads = 0;
  bool loads() const { return workerDeliveries > 0 || textureUploads > 0; }
};

// What the engine holds and does, for finding leaks and slow frames. Read between frames.
struct Counters {
  std::map<std::string, std::int64_t> objects;  // alive, by class
  std::int64_t treeNodes = 0;                   // display objects in both trees, stages included
  int tweens = 0, delayedCalls = 0;
  TextureCounts textures;
  int playingChannels = 0;
  int assetLoads = 0;              // under way
  std::int64_t physicsBodies = 0;  // in all worlds
  FrameWork lastFrame;             // or the one under way
};

}  // namespace engine
