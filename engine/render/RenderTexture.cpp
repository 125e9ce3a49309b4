#include "engine/render/RenderTexture.h"

#include "engine/render/Screen.h"

namespace engine {

Ref<Texture> renderTexture(const DisplayObject& object, Size size) {
  auto texture = Texture::blank(size);
  // Read back into memory, the picture survives a lost graphics context like any other.
  if (Renderer* renderer = Screen::current().renderer(); renderer && texture) {
    texture->source().setPixels(renderer->drawToPixels(object, size));
  }
  return texture;
}

}  // namespace engine
