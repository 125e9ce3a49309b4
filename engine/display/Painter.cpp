#include "engine/display/Painter.h"

namespace engine {
namespace {

Vertex vertexAt(Point position, Rgba color, Point uv = {}) {
  return {static_cast<float>(position.x), static_cast<float>(position.y), color, static_cast<float>(uv.x),
          static_cast<float>(uv.y)};
}

// The part of the quad that a trimmed texture really has pixels for.
Painter::Corners trimmed(const Painter::Corners& c, const Rect& part) {
  const auto at = [&](double u, double v) { return lerp(lerp(c[0], c[1], u), lerp(c[2], c[3], u), v); };
  return {at(part.x, part.y), at(part.right(), part.y), at(part.x, part.bottom()),
          at(part.right(), part.bottom())};
}

}  // namespace

void Painter::setClip(const Rect& clip) {
  if (clip == batch_.clip) return;
  flush();
  batch_.clip = clip;
}

Vertex* Painter::appendStrip(TextureSource* source, bool smooth, int count) {
  if (source != batch_.source || smooth != batch_.smooth) {
    flush();
    batch_.source = source;
    batch_.smooth = smooth;
  }
  const int first = static_cast<int>(batch_.vertices.size());
  for (int i = first; i + 2 < first + count; ++i) {
    for (int corner = 0; corner < 3; ++corner) batch_.indices.push_back(i + corner);
  }
  batch_.vertices.resize(first + count);
  return batch_.vertices.data() + first;
}

void Painter::drawQuad(const Texture& texture, bool smooth, const Corners& corners, const Corners& texCoords,
                       const Matrix& matrix, Rgba color) {
  if (!texture.hasPixels()) return;
  const Corners shown = texture.content() == Rect{0, 0, 1, 1} ? corners : trimmed(corners, texture.content());
  Vertex* out = appendStrip(&texture.source(), smooth, 4);
  for (int i = 0; i < 4; ++i) {
    out[i] = vertexAt(matrix.apply(shown[i]), color, texture.sourceMapping().apply(texCoords[i]));
  }
}

void Painter::fillStrip(std::span<const Point> strip, const Matrix& matrix, Rgba color) {
  Vertex* out = appendStrip(nullptr, false, static_cast<int>(strip.size()));
  for (const Point point : strip) *out++ = vertexAt(matrix.apply(point), color);
}

void Painter::flush() {
  if (!batch_.indices.empty() && !batch_.clip.empty()) sink_.submit(batch_);
  batch_.vertices.clear();
  batch_.indices.clear();
}

}  // namespace engine
