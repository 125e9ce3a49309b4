#pragma once

#include "engine/text/Font.h"

namespace assetpack {

using engine::Pixels;
using engine::Point;
using engine::Rect;
using engine::Rgba;

// Paints smooth-edged shapes and text onto a picture.
class Easel {
 public:
  Easel(engine::Size size, engine::Font& font) : pixels(size.width, size.height), font_(font) {}

  Rect bounds() const {
    return {0, 0, static_cast<double>(pixels.width), static_cast<double>(pixels.height)};
  }

  // `coverage` gives from 0 to 1 how much of the colour a point of `area` gets.
  template <class Coverage>
  void paint(const Rect& area, Rgba color, Coverage coverage) {
    const Rect part = area.grown(1).intersection(bounds());
    for (int y = static_cast<int>(part.y); y < part.bottom(); ++y) {
      for (int x = static_cast<int>(part.x); x < part.right(); ++x) {
        blend(pixels.at(x, y), color, coverage(Point{x + 0.5, y + 0.5}));
      }
    }
  }

  void roundRect(const Rect& rect, double radius, Rgba color);
  void circle(Point center, double radius, Rgba color) {
    roundRect(Rect{center.x, center.y, 0, 0}.grown(radius), radius, color);
  }
  void polygon(const std::vector<Point>& points, Rgba color, double grow = 0);
  void line(Point from, Point to, double width, Rgba color) { polygon({from, to}, color, width / 2); }
  // Makes the rectangle fully transparent.
  void erase(const Rect& rect);
  // Centred, at the largest size up to `maxSize` that fits.
  void text(const std::string& text, const Rect& box, double maxSize, Rgba color);
  // Shrunk or enlarged to fill `box`.
  void picture(const Pixels& source, const Rect& box);
  // Three box passes each way, close to a Gaussian of that radius; transparent parts spread no dark edge.
  void blur(int radius);

  Pixels pixels;

 private:
  static void blend(Rgba& under, Rgba over, double coverage);

  engine::Font& font_;
};

}  // namespace assetpack
