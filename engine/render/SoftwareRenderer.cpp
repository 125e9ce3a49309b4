#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>

#include "engine/render/Screen.h"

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

// Over a background whose colours are multiplied by alpha, as a render target's are, the result's are too.
void blend(Rgba& under, Rgba over) {
  const auto mix = [&](int top, int below) {
    return byteOf((top * over.a + below * (255 - over.a) + 127) / 255);
  };
  under = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), mix(255, under.a)};
}

// Of a colour already multiplied by its alpha.
void blendPremultiplied(Rgba& under, Rgba over) {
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

void drawTriangle(Pixels& target, const Rect& clip, const Batch& batch, Vertex a, Vertex b, Vertex c) {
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
  const bool premultiplied = batch.source && batch.source->renderTarget;
  const bool additive = batch.blend == BlendMode::Add;
  const double perArea = 1.0 / static_cast<double>(std::abs(area));
  for (int y = static_cast<int>(box.y); y < box.bottom(); ++y) {
    for (int x = static_cast<int>(box.x); x < box.right(); ++x) {
      const std::int64_t px = x * subpixels + subpixels / 2, py = y * subpixels + subpixels / 2;
      const std::int64_t ofA = bc.at(px, py), ofB = ca.at(px, py), ofC = ab.at(px, py);
      if (!bc.admits(ofA) || !ca.admits(ofB) || !ab.admits(ofC)) continue;
      Rgba color = a.color;  // the Painter gives all corners of a shape one colour
      if (source) {
        const double wa = ofA * perArea, wb = ofB * perArea, wc = ofC * perArea;
        color = tinted(sample(*source, (wa * a.u + wb * b.u + wc * c.u) * source->width,
                              (wa * a.v + wb * b.v + wc * c.v) * source->height, batch.smooth),
                       color);
      }
      if (additive) {
        add(target.at(x, y), color);
      } else if (premultiplied) {
        blendPremultiplied(target.at(x, y), color);
      } else {
        blend(target.at(x, y), color);
      }
    }
  }
}

}  // namespace

void SoftwareRenderer::beginFrame() {
  const Size size = Screen::current().size();
  frame_ = Pixels(size.width, size.height, Rgba::of(0x000000));
}

bool SoftwareRenderer::beginCapture(Size size) {
  capture_ = Pixels(size.width, size.height);
  target_ = &capture_;
  return true;
}

Pixels SoftwareRenderer::endCapture() {
  target_ = &frame_;
  return std::exchange(capture_, {});
}

bool SoftwareRenderer::beginTarget(TextureSource& target) {
  if (target.pixels.width != target.size.width || target.pixels.height != target.size.height) {
    target.setPixels(Pixels(target.size.width, target.size.height));
  } else {
    std::ranges::fill(target.pixels.data, Rgba{});
  }
  target_ = &target.pixels;
  return true;
}

Pixels SoftwareRenderer::readTarget(TextureSource& target) {
  Pixels pixels = target.pixels;
  pixels.divideByAlpha();
  return pixels;
}

void SoftwareRenderer::drawBatch(const Batch& batch, const Rect& clip) {
  // It draws from the pixels in memory, so it never lets them go.
  if (batch.source && batch.source->requirePixels().empty()) return;
  Pixels& target = *target_;
  const Rect inside =
      clip.intersection({0, 0, static_cast<double>(target.width), static_cast<double>(target.height)});
  const auto corner = [&](std::size_t i) { return batch.vertices[batch.indices[i]]; };
  for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
    drawTriangle(target, inside, batch, corner(i), corner(i + 1), corner(i + 2));
  }
}

void SoftwareRenderer::present() {
  SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!surface) return;
  SDL_ConvertPixels(std::min(surface->w, frame_.width), std::min(surface->h, frame_.height),
                    SDL_PIXELFORMAT_RGBA32, frame_.data.data(), frame_.width * 4, surface->format->format,
                    surface->pixels, surface->pitch);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace engine
