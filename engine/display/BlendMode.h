#pragma once

namespace engine {

// How an object's pixels meet what is under them. `Auto` takes the parent's mode; the top of a tree is
// normal. `Add` adds colour weighted by its alpha: light over what is under it, never darker, never hiding
// it.
enum class BlendMode { Auto, Normal, Add };

// The mode of an OpenGL factor pair, as emitter descriptions give it: (GL_SRC_ALPHA or GL_ONE, GL_ONE) adds
// and (GL_SRC_ALPHA or GL_ONE, GL_ONE_MINUS_SRC_ALPHA) is normal. Others are taken as normal, with a log
// line.
BlendMode blendModeOf(int sourceFactor, int destinationFactor);

}  // namespace engine
