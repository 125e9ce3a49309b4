/*
 * Keeps a textured quad the size of its texture and hands its corners, texture coordinates and
 * tint to the painter when drawn.
 */
#include "engine/display/Image.h"

#include "engine/display/Painter.h"

namespace engine {

Image::Image(Ref<Texture> texture) : Quad(0, 0) { setTexture(std::move(texture)); }

void Image::setTexture(Ref<Texture> texture) {
  update(texture_, texture);
  if (!texture_) return resize(0, 0);
  resize(texture_->width(), texture_->height());
  if (const auto& pivot = texture_->pivot()) setPivot(pivot->x, pivot->y);
}

void Image::setTexCoords(int vertex, Point uv) {
  if (!isVertex(vertex)) return;
  // Each coordinate is clamped on its own: (1.2, 0.5) is kept as (1, 0.5).
  update(texCoords_[vertex], Point{std::clamp(uv.x, 0.0, 1.0), std::clamp(uv.y, 0.0, 1.0)});
}

void Image::draw(Painter& painter, const Matrix& matrix, double alpha) const {
  if (texture_)
    painter.drawQuad(*texture_, smoothing_, vertices(), texCoords_, matrix, Rgba::of(color(), alpha));
}

}  // namespace engine
