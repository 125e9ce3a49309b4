/*
 * A display object that fills four separately movable corners with one colour and reports the
 * rectangle around them as its bounds.
 */
#pragma once

#include <array>
#include <cstdint>

#include "engine/display/DisplayObject.h"

namespace engine {

// A rectangle of one colour (0xRRGGBB).
class Quad : public DisplayObject {
 public:
  // Top-left, top-right, bottom-left, bottom-right.
  using Corners = std::array<Point, 4>;

  Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t color) { update(color_, color); }

  const Corners& vertices() const { return vertices_; }
  // An index outside 0 to 3 is logged and changes nothing.
  void setVertexPosition(int vertex, Point position);

  void draw(Painter& painter, const Matrix& matrix, double alpha) const override;

 protected:
  std::optional<Rect> localRect() const override { return rect_; }
  void resize(double width, double height);
  static bool isVertex(int vertex);

 private:
  Corners vertices_;
  // Must be renewed whenever `vertices_` changes, as `localRect` returns it unchecked.
  Rect rect_;
  std::uint32_t color_;
};

// In strip order, so corners 0, 1, 2 and 1, 2, 3 are the two triangles.
inline Quad::Corners cornersOf(const Rect& r) {
  return {{{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}}};
}

}  // namespace engine
