#pragma once

#include <string>

#include "app/Prelude.h"
#include "engine/assets/Texture.h"

namespace app {

// The particle effects built into the program: three emitter descriptions and the one texture they share.
struct ParticleAsset {
  // The effect types there are, 0 to TYPES - 1.
  static constexpr int TYPES = 3;

  // The fires on the opera stage's fire mountain.
  static const std::string& particleXML0() { return particleXML(0); }
  // The fire on the opera stage's boat.
  static const std::string& particleXML1() { return particleXML(1); }
  // The sparkles of the breakfast's opening walk.
  static const std::string& particleXML2() { return particleXML(2); }
  // The description of a type, read once a run; empty for a type there is not, or one whose file is missing.
  static const std::string& particleXML(int type);

  // Made once a run and kept, so that every effect draws the same one, also once its pixels are on the
  // renderer.
  static Ref<Texture> particleTextrue();
};

}  // namespace app
