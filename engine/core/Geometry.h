/*
 * Small value types for 2D geometry in doubles, with y growing from top to bottom. Rectangles are
 * a corner and a size, matrices map points and rectangles and combine by multiplication, and an
 * extent gathers rectangles and points into one box.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace engine {

inline constexpr double pi = std::numbers::pi;

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
inline Point lerp(Point a, Point b, double t) { return a + (b - a) * t; }
inline double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point center() const { return {x + width / 2, y + height / 2}; }
  // The negation makes negative and NaN sizes count as empty as well.
  bool empty() const { return !(width > 0 && height > 0); }
  // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
  // on the border of two adjoining rectangles is in one of them: x = 0 and width = 10 contain 0
  // but not 10.
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  // A negative amount shrinks it and may leave a negative size, which empty() reports: width 4
  // grown by -3 becomes -2.
  Rect grown(double by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
  // Rectangles that do not meet give a size of 0, not a negative one: x spans 0 to 10 and 20 to 25
  // give left = 20 and width max(0, 10 - 20) = 0.
  Rect intersection(const Rect& other) const {
    const double left = std::max(x, other.x), top = std::max(y, other.y);
    return {left, top, std::max(0.0, std::min(right(), other.right()) - left),
            std::max(0.0, std::min(bottom(), other.bottom()) - top)};
  }
  bool operator==(const Rect&) const = default;
};

// An affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // The box around the transformed rectangle.
  Rect apply(const Rect& r) const {
    // These are the two sides of the rectangle after the transform. A negative part moves the
    // box's corner back, and absolute values add up to its size. A quarter turn (a = 0, b = 1, c =
    // -1, d = 0) takes {0, 0, 10, 4} to {-4, 0, 4, 10}.
    const double ax = a * r.width, cx = c * r.height, by = b * r.width, dy = d * r.height;
    const Point origin = apply(Point{r.x, r.y});
    return {origin.x + std::min(ax, 0.0) + std::min(cx, 0.0),
            origin.y + std::min(by, 0.0) + std::min(dy, 0.0), std::abs(ax) + std::abs(cx),
            std::abs(by) + std::abs(dy)};
  }

  // None when the transform flattens the plane (a scale of 0).
  std::optional<Matrix> inverted() const {
    const double det = a * d - b * c;
    // Also refuses infinite, NaN and subnormal determinants, by which the divisions below would
    // give useless numbers.
    if (!std::isnormal(det)) return std::nullopt;
    return Matrix{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
};

// The transform that applies `inner` first.
inline Matrix operator*(const Matrix& outer, const Matrix& inner) {
  // Order matters: scaling by 2 outside a move by 5 gives tx = 2 * 5 = 10, the other way round tx
  // = 5.
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          outer.a * inner.tx + outer.c * inner.ty + outer.tx,
          outer.b * inner.tx + outer.d * inner.ty + outer.ty};
}

// The smallest box around everything added to it.
class Extent {
 public:
  void add(const Rect& r) {
    left_ = std::min(left_, r.x);
    top_ = std::min(top_, r.y);
    right_ = std::max(right_, r.right());
    bottom_ = std::max(bottom_, r.bottom());
  }
  void add(Point p) { add(Rect{p.x, p.y, 0, 0}); }
  // The infinite starting bounds are crossed until something is added. A single point uncrosses
  // them, so its extent is not empty although its rectangle has no area.
  bool empty() const { return left_ > right_; }
  Rect rect() const { return empty() ? Rect{} : Rect{left_, top_, right_ - left_, bottom_ - top_}; }

 private:
  static constexpr double far = std::numeric_limits<double>::infinity();
  double left_ = far, top_ = far, right_ = -far, bottom_ = -far;
};

}  // namespace engine
