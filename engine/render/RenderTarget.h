#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Object.h"

namespace engine {

class DisplayObject;

// A texture that a subtree is drawn into again and again, such as the stills of a page turn. Unlike
// `renderTexture` it is made once and its pixels stay on the renderer (in memory with the software one):
// a draw makes no texture and reads nothing back. What it holds is lost with the graphics context.
class RenderTarget : public Object {
 public:
  // `size` in points, drawn at `scale` pixels a point: the screen fit, so that the picture is sharp.
  RenderTarget(Size size, double scale);
  ~RenderTarget() override;

  // In points, as are its regions (`subTexture`), which show whatever was drawn last, and nothing once the
  // target is disposed or gone. None for a size of 0.
  const Ref<Texture>& texture() const { return texture_; }

  // Clears it and draws the object with its subtree from the object's origin, in its own coordinates.
  // Without a renderer nothing is drawn.
  void draw(const DisplayObject& object);
  // Until the first draw, always without a renderer, and after a lost graphics context until drawn again.
  // An empty target shows nothing.
  bool empty() const;
  // What it holds, colours not multiplied by alpha; for tests. Empty when it is.
  Pixels readPixels() const;

 protected:
  void onDispose() override;

 private:
  Ref<Texture> texture_;
};

}  // namespace engine
