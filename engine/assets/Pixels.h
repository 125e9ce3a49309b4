#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  // From 0xRRGGBB and an opacity from 0 to 1.
  static constexpr Rgba of(std::uint32_t color, double alpha = 1) {
    return {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color),
            static_cast<std::uint8_t>(alpha >= 1  ? 255
                                      : alpha > 0 ? alpha * 255 + 0.5
                                                  : 0)};
  }
  bool operator==(const Rgba&) const = default;
};

// A picture in memory: rows from the top, colours not multiplied by alpha.
struct Pixels {
  static constexpr int maxSide = 8192;

  Pixels() = default;
  Pixels(int width, int height, Rgba fill = {});

  bool empty() const { return data.empty(); }
  Rgba& at(int x, int y) { return data[static_cast<std::size_t>(y) * width + x]; }
  const Rgba& at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }

  // Gives transparent pixels the colour of a visible neighbour, so that smoothing shows no dark fringe.
  void bleedEdges();
  // Turns what blending onto a transparent background leaves back into plain colours.
  void divideByAlpha();

  int width = 0, height = 0;
  std::vector<Rgba> data;
};

}  // namespace engine
