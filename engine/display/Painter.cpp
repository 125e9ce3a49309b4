#include "engine/display/Painter.h"

#include <algorithm>
#include <cmath>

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

// Whole pixels, both ends included; empty when a last is before its first.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;

  bool empty() const { return right < left || bottom < top; }
  bool contains(const PixelBox& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
  }
  PixelBox intersection(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  long long area() const { return empty() ? 0 : (right - left + 1LL) * (bottom - top + 1LL); }
};

// A pixel is filled when its centre lies inside. Drivers snap corners to a fraction of a pixel, so a box
// that may be filled takes in the centres up to `margin` outside, and one that surely is keeps that far in.
constexpr double margin = 1.0 / 64;
// Far enough out that no frame reaches it, near enough that the pixels fit an int.
constexpr double farthest = 1 << 24;

// What is not a number ends at 0.
int pixelIndex(double index) {
  return std::isnan(index) ? 0 : static_cast<int>(std::clamp(index, -farthest, farthest));
}
int firstCentreFrom(double edge) { return pixelIndex(std::ceil(edge - 0.5)); }
int lastCentreTo(double edge) { return pixelIndex(std::floor(edge - 0.5)); }

// The pixels that the renderer's clipping keeps: those whose centres lie inside, as Renderer::submit rounds.
PixelBox scissorOf(const Rect& clip) {
  return {firstCentreFrom(clip.x), firstCentreFrom(clip.y), firstCentreFrom(clip.right()) - 1,
          firstCentreFrom(clip.bottom()) - 1};
}

// The vertices' bounds, as the pixels that the shape may fill.
PixelBox reachOf(const Vertex* vertices, int count) {
  float left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].x);
    right = std::max(right, vertices[i].x);
    top = std::min(top, vertices[i].y);
    bottom = std::max(bottom, vertices[i].y);
  }
  // Corners that are not numbers fill nothing.
  if (!(left <= right && top <= bottom)) return {};
  return {firstCentreFrom(left - margin), firstCentreFrom(top - margin), lastCentreTo(right + margin),
          lastCentreTo(bottom + margin)};
}

// Whether a strip of four corners makes an upright rectangle: its two triangles share the edge from corner 1
// to corner 2, which must then be a diagonal, and corners 0 and 3 are the other two.
bool isUpright(const Vertex* v, int count) {
  if (count != 4 || v[1].x == v[2].x || v[1].y == v[2].y) return false;
  const auto opposite = [](const Vertex& a, const Vertex& b, const Vertex& c) {
    return (a.x == b.x && a.y == c.y) || (a.x == c.x && a.y == b.y);
  };
  return opposite(v[0], v[1], v[2]) && opposite(v[3], v[1], v[2]) && (v[0].x != v[3].x && v[0].y != v[3].y);
}

// The pixels that an upright rectangle surely fills.
PixelBox filledBy(const Vertex* v) {
  const float left = std::min(v[1].x, v[2].x), right = std::max(v[1].x, v[2].x);
  const float top = std::min(v[1].y, v[2].y), bottom = std::max(v[1].y, v[2].y);
  return {firstCentreFrom(left + margin), firstCentreFrom(top + margin), lastCentreTo(right - margin),
          lastCentreTo(bottom - margin)};
}

// Whether an upright rectangle shows its texture texel for pixel, each pixel's centre on a texel's centre.
// Smoothing would then only give back each texel as it is, at the cost of four reads a pixel.
bool showsTexelForPixel(const Vertex* v, Size texture) {
  constexpr double near = 1e-3;  // of a texel; far below what smoothing could show
  const auto texelForPixel = [&](double position1, double position2, double coord1, double coord2, int side) {
    const double scale = (coord2 - coord1) * side / (position2 - position1);
    const double offset = coord1 * side - scale * position1;
    return std::abs(std::abs(scale) - 1) < near / side && std::abs(offset - std::round(offset)) < near;
  };
  // Across the rectangle each coordinate follows one axis only.
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if ((v[i].x == v[j].x && v[i].u != v[j].u) || (v[i].y == v[j].y && v[i].v != v[j].v)) return false;
    }
  }
  return texelForPixel(v[1].x, v[2].x, v[1].u, v[2].u, texture.width) &&
         texelForPixel(v[1].y, v[2].y, v[1].v, v[2].v, texture.height);
}

}  // namespace

Vertex* Painter::appendStrip(Ref<TextureSource> source, bool smooth, bool opaque, int count) {
  const int first = static_cast<int>(vertices_.size());
  shapes_.push_back({std::move(source), smooth, opaque, blend_, clip_, first, count});
  vertices_.resize(first + count);
  return vertices_.data() + first;
}

void Painter::drawQuad(const Texture& texture, bool smooth, const Corners& corners, const Corners& texCoords,
                       const Matrix& matrix, Rgba color) {
  if (!texture.hasPixels()) return;
  // A render target's colours are multiplied by alpha already, so the tint must be too.
  if (texture.source().renderTarget) {
    const auto times = [&](std::uint8_t channel) {
      return static_cast<std::uint8_t>((channel * color.a + 127) / 255);
    };
    color = {times(color.r), times(color.g), times(color.b), color.a};
  }
  const Corners shown = texture.content() == Rect{0, 0, 1, 1} ? corners : trimmed(corners, texture.content());
  Vertex* out = appendStrip(texture.sourceRef(), smooth && smoothing_, texture.source().opaque(), 4);
  for (int i = 0; i < 4; ++i) {
    out[i] = vertexAt(matrix.apply(shown[i]), color, texture.sourceMapping().apply(texCoords[i]));
  }
}

void Painter::fillStrip(std::span<const Point> strip, const Matrix& matrix, Rgba color) {
  if (strip.size() < 3) return;
  Vertex* out = appendStrip(nullptr, false, true, static_cast<int>(strip.size()));
  for (const Point point : strip) *out++ = vertexAt(matrix.apply(point), color);
}

// From the top down: a shape is hidden when a shape drawn after it fills every pixel it could reach with
// fully opaque pixels. Only upright rectangles count as covers, and only a few of the largest are kept.
Rect Painter::hideCovered() {
  constexpr std::size_t coversKept = 8;
  std::array<PixelBox, coversKept> covers;
  std::size_t coverCount = 0;
  for (auto shape = shapes_.rbegin(); shape != shapes_.rend(); ++shape) {
    const Vertex* vertices = vertices_.data() + shape->first;
    const PixelBox scissor = scissorOf(shape->clip);
    const PixelBox reach = reachOf(vertices, shape->count).intersection(scissor);
    // The Painter gives every corner of a shape one colour.
    if (vertices[0].color.a == 0 || reach.empty() ||
        std::any_of(covers.begin(), covers.begin() + coverCount,
                    [&](const PixelBox& cover) { return cover.contains(reach); })) {
      shape->shown = false;
      continue;
    }
    // What adds light hides nothing under it, however opaque.
    if (!shape->opaque || shape->blend != BlendMode::Normal || vertices[0].color.a != 255 ||
        !isUpright(vertices, shape->count))
      continue;
    // A texture that cannot be drawn after all, such as one whose file has gone, covers nothing.
    if (shape->source && !(sink_.ready(*shape->source) && shape->source->opaque())) continue;
    const PixelBox cover = filledBy(vertices).intersection(scissor);
    if (cover.empty()) continue;
    if (coverCount < coversKept) {
      covers[coverCount++] = cover;
    } else {
      auto smallest = std::ranges::min_element(covers, {}, &PixelBox::area);
      if (smallest->area() < cover.area()) *smallest = cover;
    }
  }
  const auto largest =
      std::max_element(covers.begin(), covers.begin() + coverCount,
                       [](const PixelBox& a, const PixelBox& b) { return a.area() < b.area(); });
  if (largest == covers.begin() + coverCount) return {};
  return {static_cast<double>(largest->left), static_cast<double>(largest->top),
          largest->right - largest->left + 1.0, largest->bottom - largest->top + 1.0};
}

void Painter::submit(std::size_t begin, std::size_t end) {
  const Shape& first = shapes_[begin];
  batch_.source = first.source.get();
  batch_.smooth = first.smooth;
  batch_.clip = first.clip;
  batch_.blend = first.blend;
  // Adding is never the same as drawing without blending, even where every pixel is opaque.
  batch_.opaque = first.blend == BlendMode::Normal;
  bool texelForPixel = first.smooth && first.source;
  batch_.vertices.clear();
  batch_.indices.clear();
  for (std::size_t i = begin; i < end; ++i) {
    const Shape& shape = shapes_[i];
    if (!shape.shown) continue;
    const Vertex* vertices = vertices_.data() + shape.first;
    batch_.opaque = batch_.opaque && shape.opaque && vertices[0].color.a == 255;
    texelForPixel =
        texelForPixel && isUpright(vertices, shape.count) && showsTexelForPixel(vertices, shape.source->size);
    const int base = static_cast<int>(batch_.vertices.size());
    for (int corner = 0; corner + 2 < shape.count; ++corner) {
      for (int k = 0; k < 3; ++k) batch_.indices.push_back(base + corner + k);
    }
    batch_.vertices.insert(batch_.vertices.end(), vertices, vertices + shape.count);
  }
  if (texelForPixel) batch_.smooth = false;
  if (!batch_.indices.empty() && !batch_.clip.empty()) sink_.submit(batch_);
}

void Painter::flush() {
  sink_.beforeBatches(hideCovered());
  hidden_ = 0;
  // Consecutive shown shapes of one texture, smoothing, blend mode and clip are one batch, whatever hidden
  // ones lie between them.
  std::optional<std::size_t> open;  // the first shape of the batch being gathered
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    const Shape& shape = shapes_[i];
    if (!shape.shown) {
      ++hidden_;
      continue;
    }
    if (open) {
      const Shape& first = shapes_[*open];
      if (first.source == shape.source && first.smooth == shape.smooth && first.blend == shape.blend &&
          first.clip == shape.clip)
        continue;
      submit(*open, i);
    }
    open = i;
  }
  if (open) submit(*open, shapes_.size());
  shapes_.clear();
  vertices_.clear();
}

}  // namespace engine
