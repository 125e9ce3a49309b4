/*
 * Draws antialiased shapes, text and scaled pictures into `pixels`, which holds straight, not
 * premultiplied, alpha. Rounded rectangles, polygons and text hand paint() a function that turns a
 * pixel centre into a coverage, and paint() passes the result to blend(); picture() averages its
 * source and calls blend() itself. erase() and blur() write the pixels directly. Every call works
 * on what earlier calls left, so their order decides what lies on top and what a blur takes in.
 */
#include "assetpack/generator/Easel.h"

#include <array>

#include "engine/text/Unicode.h"

namespace assetpack {

// `top` is the weight of the new colour, `below` what still shows of the old one, and their sum is
// the new alpha. Opaque white at coverage 0.5 on a transparent pixel gives top 0.5, below 0 and
// share 1: pure white with alpha 128.
void Easel::blend(Rgba& under, Rgba over, double coverage) {
  if (coverage <= 0) return;
  const double top = std::min(coverage, 1.0) * over.a / 255, below = under.a / 255.0 * (1 - top);
  // With both colours transparent, share would be 0 / 0.
  if (top <= 0) return;
  const double share = top / (top + below);
  const auto mix = [share](int a, int b) { return static_cast<std::uint8_t>(b + (a - b) * share + 0.5); };
  under = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b),
           static_cast<std::uint8_t>((top + below) * 255 + 0.5)};
}

// Coverage is 0.5 minus the signed distance to the outline: 1 half a pixel inside, 0.5 on the
// edge, 0 half a pixel outside. blend() cuts off what lies beyond that range.
void Easel::roundRect(const Rect& rect, double radius, Rgba color) {
  radius = std::min({radius, rect.width / 2, rect.height / 2});
  paint(rect, color, [&, center = rect.center()](Point p) {
    const double x = std::abs(p.x - center.x) - rect.width / 2 + radius;
    const double y = std::abs(p.y - center.y) - rect.height / 2 + radius;
    // Only where both x and y pass the corner's centre is the distance measured to the arc;
    // elsewhere the nearer straight side counts.
    return 0.5 + radius - (x > 0 && y > 0 ? std::sqrt(x * x + y * y) : std::max(x, y));
  });
}

// `grow` moves the outline outward by that distance and rounds its corners. line() depends on it:
// two points enclose nothing, so just the band around the segment is painted. At least one point
// is needed.
void Easel::polygon(const std::vector<Point>& points, Rgba color, double grow) {
  engine::Extent extent;
  for (const Point point : points) extent.add(point);
  paint(extent.rect().grown(grow), color, [&](Point p) {
    double nearest = HUGE_VAL;
    bool inside = false;
    Point a = points.back();
    for (const Point b : points) {
      const Point edge = b - a, to = p - a;
      // The tiny addend avoids 0 / 0 when two neighbouring points are equal; the distance is then
      // taken to that point.
      const double along = (to.x * edge.x + to.y * edge.y) / (edge.x * edge.x + edge.y * edge.y + 1e-12);
      nearest = std::min(nearest, distance(to, edge * std::clamp(along, 0.0, 1.0)));
      // Even-odd rule: each edge crossed to the right of p flips `inside`. Level edges fail the
      // first test, so edge.y is not 0 in the division.
      if ((a.y > p.y) != (b.y > p.y) && to.x < edge.x * to.y / edge.y) inside = !inside;
      a = b;
    }
    return 0.5 + grow + (inside ? nearest : -nearest);
  });
}

void Easel::erase(const Rect& rect) {
  // Clipping keeps the indexes inside the picture. Pixels touched only partly are cleared whole: x
  // from 2.5 to 4.5 clears columns 2, 3 and 4.
  const Rect part = rect.intersection(bounds());
  for (int y = static_cast<int>(part.y); y < part.bottom(); ++y) {
    for (int x = static_cast<int>(part.x); x < part.right(); ++x) pixels.at(x, y) = {};
  }
}

void Easel::text(const std::string& text, const Rect& box, double maxSize, Rgba color) {
  if (text.empty()) return;
  // A label looks best on its own lines, so wrapping is the last resort.
  engine::TextFormat format{.size = std::floor(maxSize), .wordWrap = false};
  engine::TextLayout layout;
  for (;; --format.size) {
    // With maxSize 30, sizes 30 down to 14 are tried unwrapped and 13 down to 8 wrapped. Size 8 is
    // taken even if it overflows the box.
    format.wordWrap = format.size < std::min(14.0, maxSize);
    format.bold = format.size >= 20;
    layout = font_.layOut(engine::decodeUtf8(text), format, box.width, box.height);
    if (format.size <= 8 || (layout.bounds.width <= box.width && layout.bounds.height <= box.height)) break;
  }
  const Rect area = layout.bounds.grown(3);
  const Pixels letters = font_.rasterize(layout, area, 1);
  // Whole-pixel placement makes each pixel centre fall on exactly one pixel of the letter mask.
  const Rect placed{std::round(box.x + area.x), std::round(box.y + area.y), 1.0 * letters.width,
                    1.0 * letters.height};
  paint(placed, color, [&](Point p) {
    // paint() also visits a margin of one pixel around `placed`, where the mask has nothing to
    // read.
    return placed.contains(p)
               ? letters.at(static_cast<int>(p.x - placed.x), static_cast<int>(p.y - placed.y)).a / 255.0
               : 0;
  });
}

void Easel::picture(const Pixels& source, const Rect& box) {
  const Rect part = box.intersection(bounds());
  // Source pixels per painted pixel: 400 columns into a box of 100 give 4 to average, while
  // enlarging gives less than 1 and the loops below take a single sample.
  const double stepX = source.width / box.width, stepY = source.height / box.height;
  for (int y = static_cast<int>(part.y); y < part.bottom(); ++y) {
    for (int x = static_cast<int>(part.x); x < part.right(); ++x) {
      // The mean of the source pixels that fall on this one.
      const int left = std::clamp(static_cast<int>((x - box.x) * stepX), 0, source.width - 1);
      const int top = std::clamp(static_cast<int>((y - box.y) * stepY), 0, source.height - 1);
      double r = 0, g = 0, b = 0, a = 0, count = 0;
      for (int v = top; v < std::min<double>(source.height, top + stepY); ++v) {
        for (int u = left; u < std::min<double>(source.width, left + stepX); ++u, ++count) {
          const Rgba p = source.at(u, v);
          // Weighting by alpha keeps the colour of transparent source pixels out of the mean.
          r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
        }
      }
      if (a == 0) continue;
      const auto channel = [a](double sum) { return static_cast<std::uint8_t>(sum / a); };
      blend(pixels.at(x, y), {channel(r), channel(g), channel(b), 255}, a / count / 255);
    }
  }
}

void Easel::blur(int radius) {
  if (radius <= 0 || pixels.empty()) return;
  // Premultiplied, so that a transparent neighbour adds no colour.
  const std::size_t count = pixels.data.size();
  std::vector<std::array<double, 4>> values(count), line;
  for (std::size_t i = 0; i < count; ++i) {
    const Rgba p = pixels.data[i];
    const double a = p.a / 255.0;
    values[i] = {p.r * a, p.g * a, p.b * a, p.a * 1.0};
  }
  // The mean over 2 * radius + 1 samples, the edge sample repeated beyond the picture.
  const auto pass = [&](int length, int lines, auto index) {
    line.resize(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
      std::array<double, 4> sum{};
      const auto at = [&](int i) -> const std::array<double, 4>& {
        return values[index(std::clamp(i, 0, length - 1), l)];
      };
      for (int i = -radius; i <= radius; ++i) {
        for (int c = 0; c < 4; ++c) sum[c] += at(i)[c];
      }
      for (int i = 0; i < length; ++i) {
        for (int c = 0; c < 4; ++c) line[static_cast<std::size_t>(i)][c] = sum[c] / (2 * radius + 1);
        // Slides the window by one sample, so the cost doesn't grow with the radius. The results
        // wait in `line` because the samples behind i are still needed for subtraction.
        for (int c = 0; c < 4; ++c) sum[c] += at(i + radius + 1)[c] - at(i - radius)[c];
      }
      for (int i = 0; i < length; ++i) values[index(i, l)] = line[static_cast<std::size_t>(i)];
    }
  };
  const int width = pixels.width, height = pixels.height;
  for (int round = 0; round < 3; ++round) {
    pass(width, height, [width](int i, int l) { return static_cast<std::size_t>(l) * width + i; });
    pass(height, width, [width](int i, int l) { return static_cast<std::size_t>(i) * width + l; });
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto& [r, g, b, a] = values[i];
    const auto channel = [a](double v) {
      // Undoes the premultiplying: colour 200 at alpha 51 was stored as 40, and 40 * 255 / 51 is
      // 200 again. The clamp absorbs rounding drift of the running sums.
      return static_cast<std::uint8_t>(std::clamp(a > 0 ? v * 255 / a + 0.5 : 0, 0.0, 255.0));
    };
    pixels.data[i] = {channel(r), channel(g), channel(b), static_cast<std::uint8_t>(std::clamp(a + 0.5, 0.0, 255.0))};
  }
}

}  // namespace assetpack
