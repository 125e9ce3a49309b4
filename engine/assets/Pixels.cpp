/*
 * Makes pictures in memory and runs two passes over their colours: one fills clear pixels from a
 * neighbour, the other undoes multiplication by alpha.
 */
#include "engine/assets/Pixels.h"

#include <algorithm>

namespace engine {

Pixels::Pixels(int width, int height, Rgba fill)
    : width(std::max(0, width)),
      height(std::max(0, height)),
      data(static_cast<std::size_t>(this->width) * this->height, fill) {}

void Pixels::bleedEdges() {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgba* pixel = &at(x, y);
      if (pixel->a != 0) continue;
      const Rgba* from = x > 0 && pixel[-1].a               ? pixel - 1
                         : x + 1 < width && pixel[1].a      ? pixel + 1
                         : y > 0 && pixel[-width].a         ? pixel - width
                         : y + 1 < height && pixel[width].a ? pixel + width
                                                            : nullptr;
      // Alpha stays 0, so a pixel filled here is never taken as a source itself and colour spreads
      // by one pixel only.
      if (from) *pixel = {from->r, from->g, from->b, 0};
    }
  }
}

void Pixels::divideByAlpha() {
  for (Rgba& pixel : data) {
    if (pixel.a == 0 || pixel.a == 255) continue;
    // Half the alpha is added to round to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
      *channel = static_cast<std::uint8_t>(std::min(255, (*channel * 255 + pixel.a / 2) / pixel.a));
    }
  }
}

}  // namespace engine
