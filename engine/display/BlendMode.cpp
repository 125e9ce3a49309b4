/*
 * Maps a pair of OpenGL blend factors to a BlendMode.
 */
#include "engine/display/BlendMode.h"

#include "engine/core/Log.h"

namespace engine {

BlendMode blendModeOf(int sourceFactor, int destinationFactor) {
  constexpr int one = 1, sourceAlpha = 770, oneMinusSourceAlpha = 771;
  if (sourceFactor == sourceAlpha || sourceFactor == one) {
    if (destinationFactor == one) return BlendMode::Add;
    if (destinationFactor == oneMinusSourceAlpha) return BlendMode::Normal;
  }
  // An unknown source lands here whatever the destination, as does a known source with an unknown
  // destination: (770, 0) is drawn as normal.
  logWarning(LogCategory::Display, "blend factors (", sourceFactor, ", ", destinationFactor,
             ") are not supported; drawn as normal");
  return BlendMode::Normal;
}

}  // namespace engine
