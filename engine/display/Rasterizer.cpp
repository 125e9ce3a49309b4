#include "engine/display/Rasterizer.h"

#include <cmath>

namespace engine {
namespace {

// Corners are snapped to 1/256 pixel, so that which triangle owns a pixel is decided exactly.
constexpr std::int64_t subpixels = 256;
constexpr float farthest = 1e6f;

// Twice the area between an edge and a point: positive on the inner side.
struct Edge {
  Edge(const Vertex& from, const Vertex& to)
      : x(snap(from.x)), y(snap(from.y)), dx(snap(to.x) - x), dy(snap(to.y) - y) {}

  static std::int64_t snap(float value) { return std::llround(static_cast<double>(value) * subpixels); }
  std::int64_t at(std::int64_t px, std::int64_t py) const { return dx * (py - y) - dy * (px - x); }
  // A pixel exactly on an edge belongs to the triangle whose top or left edge that is.
  bool admits(std::int64_t area) const { return area > 0 || (area == 0 && (dy < 0 || (dy == 0 && dx > 0))); }

  std::int64_t x, y, dx, dy;
};

std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(value); }

// `u` and `v` are in texels.
Rgba sample(const Pixels& source, double u, double v, bool smooth) {
  const auto texel = [&](int x, int y) {
    return source.at(std::clamp(x, 0, source.width - 1), std::clamp(y, 0, source.height - 1));
  };
  if (!smooth) return texel(static_cast<int>(u), static_cast<int>(v));
  const int su = static_cast<int>(u * 256 + 128.5) - 256, sv = static_cast<int>(v * 256 + 128.5) - 256;
  const int x = su >> 8, y = sv >> 8, right = su & 255, down = sv & 255;
  const Rgba a = texel(x, y);
  if (right == 0 && down == 0) return a;
  const Rgba b = texel(x + 1, y), c = texel(x, y + 1), d = texel(x + 1, y + 1);
  const auto mix = [&](std::uint8_t Rgba::*channel) {
    const int top = a.*channel * (256 - right) + b.*channel * right;
    const int bottom = c.*channel * (256 - right) + d.*channel * right;
    return byteOf((top * (256 - down) + bottom * down + 32768) >> 16);
  };
  return {mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a)};
}

Rgba tinted(Rgba texel, Rgba tint) {
  const auto times = [](int a, int b) { return byteOf((a * b + 127) / 255); };
  return {times(texel.r, tint.r), times(texel.g, tint.g), times(texel.b, tint.b), times(texel.a, tint.a)};
}

Rgba multiplied(Rgba color, const std::array<float, 4>& by) {
  const auto times = [](std::uint8_t value, float factor) {
    return byteOf(static_cast<int>(std::clamp(factor, 0.0f, 1.0f) * value + 0.5f));
  };
  return {times(color.r, by[0]), times(color.g, by[1]), times(color.b, by[2]), times(color.a, by[3])};
}

// As OpenGL blends: over a target whose colours are multiplied by its alpha, such as a render target's,
// the result's are too.
void blendAsOpenGl(Rgba& under, Rgba over) {
  const auto mix = [&](int top, int below) {
    return byteOf((top * over.a + below * (255 - over.a) + 127) / 255);
  };
  under = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), mix(255, under.a)};
}

// Of a colour already multiplied by its alpha, as a render target's picture gives it.
void blendPremultipliedOpenGl(Rgba& under, Rgba over) {
  const auto mix = [&](int top, int below) { return byteOf(top + (below * (255 - over.a) + 127) / 255); };
  under = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), mix(over.a, under.a)};
}

// GL_SRC_ALPHA, GL_ONE for colour and GL_ONE, GL_ONE for alpha, as GpuRenderer adds.
void add(Rgba& under, Rgba over) {
  const auto sum = [&](int top, int below) {
    return byteOf(std::min(255, below + (top * over.a + 127) / 255));
  };
  under = {sum(over.r, under.r), sum(over.g, under.g), sum(over.b, under.b),
           byteOf(std::min(255, under.a + over.a))};
}

// As blendAsOpenGl onto black, whatever the colour under it: its alpha is kept.
void blendOntoBlack(Rgba& under, Rgba over) {
  const auto times = [&](int top) { return byteOf((top * over.a + 127) / 255); };
  under = {times(over.r), times(over.g), times(over.b), under.a};
}

void blendPremultipliedOver(Rgba& under, Rgba over) {
  if (over.a != 0) blendOver(under, plainOf(over));
}

using Blend = void (*)(Rgba&, Rgba);

// Into a picture in memory, which keeps plain colours, light is added as onto the screen.
Blend blendFor(const Batch& batch, const RasterStyle& style) {
  if (batch.blend == BlendMode::Add) return add;
  const bool premultipliedSource = batch.source && batch.source->renderTarget;
  if (style.premultipliedTarget) {
    if (premultipliedSource) return blendPremultipliedOpenGl;
    return batch.ontoBlack ? blendOntoBlack : blendAsOpenGl;
  }
  return premultipliedSource ? blendPremultipliedOver : blendOver;
}

}  // namespace

Rgba plainOf(Rgba premultiplied) {
  if (premultiplied.a == 0) return {};
  const auto plain = [&](std::uint8_t channel) {
    return byteOf(std::min(255, (channel * 255 + premultiplied.a / 2) / premultiplied.a));
  };
  return {plain(premultiplied.r), plain(premultiplied.g), plain(premultiplied.b), premultiplied.a};
}

void blendOver(Rgba& under, Rgba over) {
  if (over.a == 255 || under.a == 0) {
    if (over.a != 0) under = over;
    return;
  }
  if (over.a == 0) return;
  const int kept = under.a * (255 - over.a);  // what shows of the pixel below, times 255
  const int total = over.a * 255 + kept;
  const auto mix = [&](int top, int below) {
    return byteOf((top * over.a * 255 + below * kept + total / 2) / total);
  };
  under = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), byteOf((total + 127) / 255)};
}

namespace {

void fillTriangle(Pixels& target, const Rect& clip, const Batch& batch, const RasterStyle& style, Vertex a,
                  Vertex b, Vertex c) {
  Extent extent;
  for (const Vertex& corner : {a, b, c}) {
    if (!(std::abs(corner.x) < farthest && std::abs(corner.y) < farthest)) return;
    extent.add(Point{corner.x, corner.y});
  }
  const std::int64_t area = Edge(a, b).at(Edge::snap(c.x), Edge::snap(c.y));
  const Rect box = extent.rect().intersection(clip);
  if (area == 0 || box.empty()) return;
  if (area < 0) std::swap(b, c);

  const Edge bc(b, c), ca(c, a), ab(a, b);
  const Pixels* source = batch.source ? &batch.source->pixels : nullptr;
  const double perArea = 1.0 / static_cast<double>(std::abs(area));
  // The Painter gives all corners of a shape one colour.
  const Rgba tint =
      style.multiplier == std::array<float, 4>{1, 1, 1, 1} ? a.color : multiplied(a.color, style.multiplier);
  const Blend blend = blendFor(batch, style);
  for (int y = static_cast<int>(box.y); y < box.bottom(); ++y) {
    for (int x = static_cast<int>(box.x); x < box.right(); ++x) {
      const std::int64_t px = x * subpixels + subpixels / 2, py = y * subpixels + subpixels / 2;
      const std::int64_t ofA = bc.at(px, py), ofB = ca.at(px, py), ofC = ab.at(px, py);
      if (!bc.admits(ofA) || !ca.admits(ofB) || !ab.admits(ofC)) continue;
      Rgba color = tint;
      if (source) {
        const double wa = ofA * perArea, wb = ofB * perArea, wc = ofC * perArea;
        color = tinted(sample(*source, (wa * a.u + wb * b.u + wc * c.u) * source->width,
                              (wa * a.v + wb * b.v + wc * c.v) * source->height, batch.smooth),
                       color);
      }
      blend(target.at(x, y), color);
    }
  }
}

// Whether the two triangles from `i` are a Painter's quad (a strip of four corners) that is an upright
// rectangle whose texture follows its axes: the first corner is then a corner, the second and third the ends
// of the diagonal that the triangles share.
bool isUprightQuad(const Batch& batch, std::size_t i) {
  const auto& at = batch.indices;
  if (i + 5 >= at.size() || at[i + 3] != at[i + 1] || at[i + 4] != at[i + 2]) return false;
  const Vertex* v[] = {&batch.vertices[at[i]], &batch.vertices[at[i + 1]], &batch.vertices[at[i + 2]],
                       &batch.vertices[at[i + 5]]};
  const auto opposite = [](const Vertex& a, const Vertex& b, const Vertex& c) {
    return (a.x == b.x && a.y == c.y) || (a.x == c.x && a.y == b.y);
  };
  if (v[1]->x == v[2]->x || v[1]->y == v[2]->y || !opposite(*v[0], *v[1], *v[2]) ||
      !opposite(*v[3], *v[1], *v[2]))
    return false;
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      if ((v[a]->x == v[b]->x && v[a]->u != v[b]->u) || (v[a]->y == v[b]->y && v[a]->v != v[b]->v))
        return false;
    }
  }
  return true;
}

// The pixels that the quad's two triangles would fill, each once, with the same colours: those whose centres
// lie inside, the left and top edges included, and the texture at each centre.
void fillUpright(Pixels& target, const Rect& clip, const Batch& batch, const RasterStyle& style,
                 const Vertex& one, const Vertex& other) {
  const Vertex& left = one.x < other.x ? one : other;
  const Vertex& right = one.x < other.x ? other : one;
  const Vertex& top = one.y < other.y ? one : other;
  const Vertex& bottom = one.y < other.y ? other : one;
  if (!(std::abs(left.x) < farthest && std::abs(right.x) < farthest && std::abs(top.y) < farthest &&
        std::abs(bottom.y) < farthest))
    return;
  const std::int64_t x0 = Edge::snap(left.x), x1 = Edge::snap(right.x);
  const std::int64_t y0 = Edge::snap(top.y), y1 = Edge::snap(bottom.y);
  // The first pixel whose centre is at or past a snapped edge.
  const auto firstFrom = [](std::int64_t edge) {
    const std::int64_t shifted = edge - subpixels / 2;
    return static_cast<int>(shifted >= 0 ? (shifted + subpixels - 1) / subpixels : -((-shifted) / subpixels));
  };
  const int columnStart = std::max(firstFrom(x0), static_cast<int>(clip.x));
  const int columnEnd = std::min(firstFrom(x1), static_cast<int>(clip.right()));
  const int rowStart = std::max(firstFrom(y0), static_cast<int>(clip.y));
  const int rowEnd = std::min(firstFrom(y1), static_cast<int>(clip.bottom()));
  if (columnStart >= columnEnd || rowStart >= rowEnd) return;

  const Pixels* source = batch.source ? &batch.source->pixels : nullptr;
  const Rgba tint = style.multiplier == std::array<float, 4>{1, 1, 1, 1}
                        ? one.color
                        : multiplied(one.color, style.multiplier);
  const Blend blend = blendFor(batch, style);
  const double across = static_cast<double>(x1 - x0), down = static_cast<double>(y1 - y0);
  for (int y = rowStart; y < rowEnd; ++y) {
    Rgba* out = &target.at(columnStart, y);
    if (!source) {
      for (int x = columnStart; x < columnEnd; ++x) blend(*out++, tint);
      continue;
    }
    const double v = top.v + (y * subpixels + subpixels / 2 - y0) / down * (bottom.v - top.v);
    for (int x = columnStart; x < columnEnd; ++x) {
      const double u = left.u + (x * subpixels + subpixels / 2 - x0) / across * (right.u - left.u);
      blend(*out++, tinted(sample(*source, u * source->width, v * source->height, batch.smooth), tint));
    }
  }
}

}  // namespace

void rasterize(Pixels& target, const Batch& batch, const Rect& clip, const RasterStyle& style) {
  if (batch.source && batch.source->requirePixels().empty()) return;
  const Rect inside =
      clip.intersection({0, 0, static_cast<double>(target.width), static_cast<double>(target.height)});
  const auto corner = [&](std::size_t i) { return batch.vertices[batch.indices[i]]; };
  for (std::size_t i = 0; i + 2 < batch.indices.size();) {
    // Most of what is drawn is upright, and takes half the work that way.
    if (isUprightQuad(batch, i)) {
      fillUpright(target, inside, batch, style, corner(i + 1), corner(i + 2));
      i += 6;
      continue;
    }
    fillTriangle(target, inside, batch, style, corner(i), corner(i + 1), corner(i + 2));
    i += 3;
  }
}

}  // namespace engine
