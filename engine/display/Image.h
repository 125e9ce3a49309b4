#pragma once

#include "engine/assets/Texture.h"
#include "engine/display/Quad.h"

namespace engine {

// A picture of a texture. Its colour tints it: each texel is multiplied by it.
class Image : public Quad {
 public:
  // Without a texture the picture has no size and shows nothing.
  explicit Image(Ref<Texture> texture);

  const Ref<Texture>& texture() const { return texture_; }
  // Takes the new texture's size, and its pivot if it has one.
  void setTexture(Ref<Texture> texture);

  // From 0 to 1 across the texture.
  void setTexCoords(int vertex, Point uv);
  void setSmoothing(bool smoothing) { update(smoothing_, smoothing); }

  void draw(Painter& painter, const Matrix& matrix, double alpha) const override;

 private:
  Ref<Texture> texture_;
  Corners texCoords_ = cornersOf({0, 0, 1, 1});
  bool smoothing_ = true;
};

// A picture of the texture, or none when there is no texture.
inline Ref<Image> imageOf(Ref<Texture> texture) {
  return texture ? make<Image>(std::move(texture)) : nullptr;
}

}  // namespace engine
