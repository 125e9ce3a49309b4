/*
 * Turns each drawing call into a triangle strip and keeps it for replay in draw. Rectangles,
 * rounded or not, share one outline builder, whose points are paired up into a strip. Every shape
 * passes through add, which also widens the extent that localRect reports and marks the object
 * changed.
 */
#include "engine/display/Canvas.h"

#include "engine/display/Painter.h"
#include "engine/display/Quad.h"

namespace engine {
namespace {

constexpr int cornerSteps = 8;

// Clockwise from the bottom-right corner, with `steps` + 1 points in each corner.
std::vector<Point> outlineOf(const Rect& r, double radius, int steps) {
  // At most half the shorter side: a 20 by 10 rectangle asked for 8 gets 5. A negative radius
  // becomes 0.
  radius = std::max(0.0, std::min({radius, r.width / 2, r.height / 2}));
  const Rect inner = r.grown(-radius);
  const Point centres[] = {{inner.right(), inner.bottom()},
                           {inner.x, inner.bottom()},
                           {inner.x, inner.y},
                           {inner.right(), inner.y}};
  std::vector<Point> points;
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= steps; ++step) {
      // Each corner sweeps a quarter turn. With 0 steps it gives a single point, which at radius 0
      // is the corner itself.
      const double angle = (corner + static_cast<double>(step) / cornerSteps) * pi / 2;
      points.push_back(centres[corner] + Point{std::cos(angle), std::sin(angle)} * radius);
    }
  }
  return points;
}

}  // namespace

void Canvas::fillRoundRect(const Rect& rect, double radius, std::uint32_t color, double alpha) {
  const auto outline = outlineOf(rect, radius, radius > 0 ? cornerSteps : 0);
  std::vector<Point> strip;
  for (std::size_t i = 0; i < outline.size() / 2; ++i) {
    // Pairs points from both ends of the outline, so the strip crosses the shape: four corners
    // pair as 0 with 3, then 1 with 2.
    strip.insert(strip.end(), {outline[i], outline[outline.size() - 1 - i]});
  }
  add({std::move(strip), color, alpha});
}

void Canvas::strokeRoundRect(const Rect& rect, double radius, double lineWidth, std::uint32_t color,
                             double alpha) {
  const double half = lineWidth / 2;
  const int steps = radius > 0 ? cornerSteps : 0;
  const auto outer = outlineOf(rect.grown(half), radius > 0 ? radius + half : 0, steps);
  // A line thicker than twice the radius makes this radius negative; outlineOf then gives a square
  // inner corner. Both outlines use the same step count so that their points pair up.
  const auto inner = outlineOf(rect.grown(-half), radius - half, steps);
  std::vector<Point> strip;
  // One pair past the end repeats the first and closes the ring: 4 corners give 5 pairs.
  for (std::size_t i = 0; i <= outer.size(); ++i) {
    strip.insert(strip.end(), {outer[i % outer.size()], inner[i % inner.size()]});
  }
  add({std::move(strip), color, alpha});
}

void Canvas::line(Point from, Point to, double width, std::uint32_t color, double alpha) {
  const double length = distance(from, to);
  if (!(length > 0 && std::isfinite(length) && width > 0 && std::isfinite(width))) return;
  // Perpendicular to the line and half its width long: from (0, 0) to (10, 0) at width 4 it is (0,
  // 2).
  const Point across = Point{from.y - to.y, to.x - from.x} * (width / 2 / length);
  add({{from + across, from - across, to + across, to - across}, color, alpha});
}

void Canvas::fillBitmap(const Rect& rect, Ref<Texture> texture) {
  if (!texture) return;
  for (double y = rect.y; y < rect.bottom(); y += texture->height()) {
    for (double x = rect.x; x < rect.right(); x += texture->width()) {
      // Cuts the last column and row to the rectangle: a 64 wide texture across 100 gives tiles of
      // 64 and 36.
      const auto tile = cornersOf(rect.intersection({x, y, texture->width(), texture->height()}));
      add({.strip = {tile.begin(), tile.end()}, .texture = texture});
    }
  }
}

void Canvas::add(Shape shape) {
  for (const Point point : shape.strip) extent_.add(point);
  shapes_.push_back(std::move(shape));
  changed();
}

void Canvas::clear() {
  if (!shapes_.empty()) changed();
  shapes_.clear();
  extent_ = {};
}

std::optional<Rect> Canvas::localRect() const {
  return extent_.empty() ? std::nullopt : std::optional(extent_.rect());
}

void Canvas::draw(Painter& painter, const Matrix& matrix, double alpha) const {
  for (const Shape& shape : shapes_) {
    const Rgba color = Rgba::of(shape.color, shape.alpha * alpha);
    if (!shape.texture) {
      painter.fillStrip(shape.strip, matrix, color);
      continue;
    }
    const auto& p = shape.strip;
    const Point size = p[3] - p[0];
    // A cut tile shows only its share of the texture: 36 of 64 gives 0.5625.
    const Rect used{0, 0, size.x / shape.texture->width(), size.y / shape.texture->height()};
    painter.drawQuad(*shape.texture, true, {p[0], p[1], p[2], p[3]}, cornersOf(used), matrix, color);
  }
}

}  // namespace engine
