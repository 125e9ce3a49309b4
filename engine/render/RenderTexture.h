#pragma once

#include "engine/assets/Texture.h"

namespace engine {

class DisplayObject;

// Draws the object with its subtree, in the object's own coordinates and whatever the screen's scale, into
// a new texture that the caller owns. Without a renderer the texture has the size but no pixels.
Ref<Texture> renderTexture(const DisplayObject& object, Size size);

}  // namespace engine
