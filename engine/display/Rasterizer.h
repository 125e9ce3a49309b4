#pragma once

#include <array>

#include "engine/display/Painter.h"

namespace engine {

// How the filled pixels meet those already there.
struct RasterStyle {
  // A screen or a capture blends as OpenGL does, which leaves colours multiplied by alpha where the target
  // was transparent; a picture in memory keeps plain colours, as every texture does.
  bool premultipliedTarget = true;
  // Red, green, blue and alpha of every pixel drawn are multiplied by these, clamped to 0..1.
  std::array<float, 4> multiplier{1, 1, 1, 1};
};

// Fills a Painter's triangles into pixels in memory by OpenGL's rules, the same on every machine: a pixel is
// filled when its centre lies inside, and a texture is sampled at that centre, bilinearly when smoothed.
// The software renderer draws with it, and so does a picture drawn into in memory. `clip` is in whole
// pixels.
void rasterize(Pixels& target, const Batch& batch, const Rect& clip, const RasterStyle& style = {});

// Puts one pixel over another, both with plain colours, as a picture in memory takes what is drawn onto it.
void blendOver(Rgba& under, Rgba over);
// The plain colour of one multiplied by its alpha.
Rgba plainOf(Rgba premultiplied);

}  // namespace engine
