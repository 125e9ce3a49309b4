#include "engine/display/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

Vertex vertexAt(Point position, Rgba color, Point uv = {}) {
  return {static_cast<float>(position.x), static_cast<float>(position.y), color, static_cast<float>(uv.x),
          static_cast<float>(uv.y)};
}

// The part of the quad that a trimmed texture really has pixels for.
Painter::Corners trimmed(const Painter::Corners& c, const Rect& part) {
  const auto at = [&](double u, double v) { return lerp(lerp(c[0], c[1], u), lerp(c[2], c[3], u), v); };
  return {at(part.x, part.y), at(part.right(), part.y), at(part.x, part.bottom()),
          at(part.right(), part.bottom())};
}

// Whole pixels, both ends included; empty when a last is before its first.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;

  bool empty() const { return right < left || bottom < top; }
  bool contains(const PixelBox& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
  }
  PixelBox intersection(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  long long area() const { return empty() ? 0 : (right - left + 1LL) * (bottom - top + 1LL); }
};

PixelBox boxOf(const Rect& whole) {
  return {static_cast<int>(whole.x), static_cast<int>(whole.y), static_cast<int>(whole.right()) - 1,
          static_cast<int>(whole.bottom()) - 1};
}

Rect rectOf(const PixelBox& box) {
  return {static_cast<double>(box.left), static_cast<double>(box.top), box.right - box.left + 1.0,
          box.bottom - box.top + 1.0};
}

PixelBox unionOf(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Opaque upright shapes kept, from the top down, to hide what lies under them.
constexpr std::size_t coversKept = 8;

// A pixel is filled when its centre lies inside. Drivers snap corners to a fraction of a pixel, so a box
// that may be filled takes in the centres up to `margin` outside, and one that surely is keeps that far in.
constexpr double margin = 1.0 / 64;
// Far enough out that no frame reaches it, near enough that the pixels fit an int.
constexpr double farthest = 1 << 24;

// What is not a number ends at 0.
int pixelIndex(double index) {
  return std::isnan(index) ? 0 : static_cast<int>(std::clamp(index, -farthest, farthest));
}
int firstCentreFrom(double edge) { return pixelIndex(std::ceil(edge - 0.5)); }
int lastCentreTo(double edge) { return pixelIndex(std::floor(edge - 0.5)); }

// The pixels that the renderer's clipping keeps: those whose centres lie inside, as Renderer::submit rounds.
PixelBox scissorOf(const Rect& clip) {
  return {firstCentreFrom(clip.x), firstCentreFrom(clip.y), firstCentreFrom(clip.right()) - 1,
          firstCentreFrom(clip.bottom()) - 1};
}

// The vertices' bounds, as the pixels that the shape may fill.
PixelBox reachOf(const Vertex* vertices, int count) {
  float left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].x);
    right = std::max(right, vertices[i].x);
    top = std::min(top, vertices[i].y);
    bottom = std::max(bottom, vertices[i].y);
  }
  // Corners that are not numbers fill nothing.
  if (!(left <= right && top <= bottom)) return {};
  return {firstCentreFrom(left - margin), firstCentreFrom(top - margin), lastCentreTo(right + margin),
          lastCentreTo(bottom + margin)};
}

// Whether a strip of four corners makes an upright rectangle: its two triangles share the edge from corner 1
// to corner 2, which must then be a diagonal, and corners 0 and 3 are the other two.
bool isUpright(const Vertex* v, int count) {
  if (count != 4 || v[1].x == v[2].x || v[1].y == v[2].y) return false;
  const auto opposite = [](const Vertex& a, const Vertex& b, const Vertex& c) {
    return (a.x == b.x && a.y == c.y) || (a.x == c.x && a.y == b.y);
  };
  return opposite(v[0], v[1], v[2]) && opposite(v[3], v[1], v[2]) && (v[0].x != v[3].x && v[0].y != v[3].y);
}

// The pixels that an upright rectangle surely fills.
PixelBox filledBy(const Vertex* v) {
  const float left = std::min(v[1].x, v[2].x), right = std::max(v[1].x, v[2].x);
  const float top = std::min(v[1].y, v[2].y), bottom = std::max(v[1].y, v[2].y);
  return {firstCentreFrom(left + margin), firstCentreFrom(top + margin), lastCentreTo(right - margin),
          lastCentreTo(bottom - margin)};
}

// Whether an upright rectangle shows its texture texel for pixel, each pixel's centre on a texel's centre.
// Smoothing would then only give back each texel as it is, at the cost of four reads a pixel.
bool showsTexelForPixel(const Vertex* v, Size texture) {
  constexpr double near = 1e-3;  // of a texel; far below what smoothing could show
  const auto texelForPixel = [&](double position1, double position2, double coord1, double coord2, int side) {
    const double scale = (coord2 - coord1) * side / (position2 - position1);
    const double offset = coord1 * side - scale * position1;
    return std::abs(std::abs(scale) - 1) < near / side && std::abs(offset - std::round(offset)) < near;
  };
  // Across the rectangle each coordinate follows one axis only.
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if ((v[i].x == v[j].x && v[i].u != v[j].u) || (v[i].y == v[j].y && v[i].v != v[j].v)) return false;
    }
  }
  return texelForPixel(v[1].x, v[2].x, v[1].u, v[2].u, texture.width) &&
         texelForPixel(v[1].y, v[2].y, v[1].v, v[2].v, texture.height);
}

}  // namespace

Vertex* Painter::appendStrip(Ref<TextureSource> source, bool smooth, bool opaque, int count) {
  const int first = static_cast<int>(vertices_.size());
  shapes_.push_back({std::move(source), smooth, opaque, blend_, clip_, first, count, true, shapes_.size()});
  vertices_.resize(first + count);
  return vertices_.data() + first;
}

void Painter::drawQuad(const Texture& texture, bool smooth, const Corners& corners, const Corners& texCoords,
                       const Matrix& matrix, Rgba color) {
  if (!texture.hasPixels()) return;
  // A render target's colours are multiplied by alpha already, so the tint must be too.
  if (texture.source().renderTarget) {
    const auto times = [&](std::uint8_t channel) {
      return static_cast<std::uint8_t>((channel * color.a + 127) / 255);
    };
    color = {times(color.r), times(color.g), times(color.b), color.a};
  }
  const Corners shown = texture.content() == Rect{0, 0, 1, 1} ? corners : trimmed(corners, texture.content());
  Vertex* out = appendStrip(texture.sourceRef(), smooth && smoothing_, texture.source().opaque(), 4);
  for (int i = 0; i < 4; ++i) {
    out[i] = vertexAt(matrix.apply(shown[i]), color, texture.sourceMapping().apply(texCoords[i]));
  }
}

void Painter::fillStrip(std::span<const Point> strip, const Matrix& matrix, Rgba color) {
  if (strip.size() < 3) return;
  Vertex* out = appendStrip(nullptr, false, true, static_cast<int>(strip.size()));
  for (const Point point : strip) *out++ = vertexAt(matrix.apply(point), color);
}

namespace {

// A shape is clipped to what the covers leave of it only when that spares this many pixels at least: each
// clip of its own may cost a draw call.
constexpr long long sparedPixels = 32 * 32;

// At most this many rectangles for what covers leave of a shape or a clear; beyond, their bounds.
constexpr std::size_t piecesKept = 4;

// What of `box` the covers leave unfilled, as rectangles that overlap none of the others and together take in
// every pixel left: none when the covers take it all in.
struct Pieces {
  std::array<PixelBox, piecesKept> boxes;
  std::size_t count = 0;

  std::span<const PixelBox> all() const { return {boxes.data(), count}; }
  long long area() const {
    long long total = 0;
    for (const PixelBox& box : all()) total += box.area();
    return total;
  }
};

Pieces uncoveredParts(const PixelBox& box, std::span<const PixelBox> covers) {
  // The edges of the covers that cut the box split it into cells, each of which a cover fills whole or none
  // does.
  constexpr std::size_t most = 2 * coversKept + 2;
  std::array<int, most> xs, ys;
  std::size_t columns = 0, rows = 0;
  xs[columns++] = box.left, xs[columns++] = box.right + 1;
  ys[rows++] = box.top, ys[rows++] = box.bottom + 1;
  std::array<PixelBox, coversKept> cutting;
  std::size_t cuts = 0;
  for (const PixelBox& cover : covers) {
    const PixelBox part = cover.intersection(box);
    if (part.empty()) continue;
    if (part.contains(box)) return {};
    cutting[cuts++] = part;
    xs[columns++] = part.left, xs[columns++] = part.right + 1;
    ys[rows++] = part.top, ys[rows++] = part.bottom + 1;
  }
  if (cuts == 0) return {{box}, 1};
  std::sort(xs.begin(), xs.begin() + columns);
  std::sort(ys.begin(), ys.begin() + rows);
  columns = static_cast<std::size_t>(std::unique(xs.begin(), xs.begin() + columns) - xs.begin());
  rows = static_cast<std::size_t>(std::unique(ys.begin(), ys.begin() + rows) - ys.begin());
  // Row by row of cells, the columns from the first cell left to the last; rows that leave the same columns
  // one after the other are one piece. Finer, each run of cells left in a row, joined the same way: a cover
  // in the middle of a shape then leaves it in four pieces around it, not its whole width.
  std::array<PixelBox, most> bands;
  std::size_t bandCount = 0;
  std::array<PixelBox, piecesKept> runs;
  std::size_t runCount = 0;
  bool runsFit = true;
  const auto addRun = [&](const PixelBox& run) {
    for (std::size_t i = 0; i < runCount; ++i) {
      PixelBox& above = runs[i];
      if (above.bottom + 1 == run.top && above.left == run.left && above.right == run.right) {
        above.bottom = run.bottom;
        return;
      }
    }
    if (runCount == piecesKept) {
      runsFit = false;
    } else {
      runs[runCount++] = run;
    }
  };
  PixelBox bounds{box.right + 1, box.bottom + 1, box.left - 1, box.top - 1};  // empty so far
  for (std::size_t row = 0; row + 1 < rows; ++row) {
    PixelBox band{box.right + 1, ys[row], box.left - 1, ys[row + 1] - 1};
    PixelBox run = band;  // empty so far
    for (std::size_t column = 0; column + 1 < columns; ++column) {
      const PixelBox cell{xs[column], ys[row], xs[column + 1] - 1, ys[row + 1] - 1};
      if (std::any_of(cutting.begin(), cutting.begin() + cuts,
                      [&](const PixelBox& cover) { return cover.contains(cell); })) {
        if (runsFit && !run.empty()) addRun(run);
        run = {box.right + 1, ys[row], box.left - 1, ys[row + 1] - 1};
        continue;
      }
      band.left = std::min(band.left, cell.left);
      band.right = std::max(band.right, cell.right);
      run.left = std::min(run.left, cell.left);
      run.right = std::max(run.right, cell.right);
    }
    if (runsFit && !run.empty()) addRun(run);
    if (band.empty()) continue;
    bounds = {std::min(bounds.left, band.left), std::min(bounds.top, band.top), std::max(bounds.right, band.right),
              std::max(bounds.bottom, band.bottom)};
    PixelBox* last = bandCount ? &bands[bandCount - 1] : nullptr;
    if (last && last->bottom + 1 == band.top && last->left == band.left && last->right == band.right) {
      last->bottom = band.bottom;
    } else {
      bands[bandCount++] = band;
    }
  }
  if (bandCount == 0) return {};
  Pieces pieces;
  if (bandCount > piecesKept) {
    pieces.boxes[pieces.count++] = bounds;
  } else {
    std::copy_n(bands.begin(), bandCount, pieces.boxes.begin());
    pieces.count = bandCount;
  }
  if (runsFit) {
    Pieces fine;
    std::copy_n(runs.begin(), runCount, fine.boxes.begin());
    fine.count = runCount;
    // Each piece may cost a draw call of its own.
    if (fine.count <= pieces.count || pieces.area() - fine.area() >= sparedPixels) return fine;
  }
  return pieces;
}

// The pixels where a texture's shape may show a texel that is not fully transparent: elsewhere what it draws
// leaves what is under it as it is. None when its texture has no such texel.
PixelBox shownReach(const Vertex* vertices, int count, const TextureSource& source) {
  const TextureSource::Texels& texels = source.shownTexels();
  const PixelBox whole = reachOf(vertices, count);
  if (texels.right < texels.left) return {};
  const int width = source.size.width, height = source.size.height;
  if (texels.left == 0 && texels.top == 0 && texels.right == width - 1 && texels.bottom == height - 1) return whole;
  // In texture coordinates, with a texel to spare on each side: smoothing reads the texels either side of
  // where a pixel's centre falls. Beyond the texture's edge its edge texels are read.
  constexpr double far = 1e9;
  const double left = texels.left == 0 ? -far : (texels.left - 1.0) / width;
  const double right = texels.right == width - 1 ? far : (texels.right + 2.0) / width;
  const double top = texels.top == 0 ? -far : (texels.top - 1.0) / height;
  const double bottom = texels.bottom == height - 1 ? far : (texels.bottom + 2.0) / height;
  PixelBox shown{whole.right + 1, whole.bottom + 1, whole.left - 1, whole.top - 1};  // empty so far
  for (int corner = 0; corner + 2 < count; ++corner) {
    // Each triangle maps its texture coordinates to the screen as one affine map.
    const Vertex &a = vertices[corner], &b = vertices[corner + 1], &c = vertices[corner + 2];
    const double du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
    const double determinant = du1 * dv2 - du2 * dv1;
    if (!(std::abs(determinant) > 1e-12)) return whole;
    const double uMin = std::max(left, std::min({a.u, b.u, c.u}) * 1.0);
    const double uMax = std::min(right, std::max({a.u, b.u, c.u}) * 1.0);
    const double vMin = std::max(top, std::min({a.v, b.v, c.v}) * 1.0);
    const double vMax = std::min(bottom, std::max({a.v, b.v, c.v}) * 1.0);
    if (uMin > uMax || vMin > vMax) continue;
    double xMin = far, xMax = -far, yMin = far, yMax = -far;
    for (const double u : {uMin, uMax}) {
      for (const double v : {vMin, vMax}) {
        const double s = ((u - a.u) * dv2 - du2 * (v - a.v)) / determinant;
        const double t = (du1 * (v - a.v) - (u - a.u) * dv1) / determinant;
        const double x = a.x + s * (b.x - a.x) + t * (c.x - a.x), y = a.y + s * (b.y - a.y) + t * (c.y - a.y);
        xMin = std::min(xMin, x), xMax = std::max(xMax, x), yMin = std::min(yMin, y), yMax = std::max(yMax, y);
      }
    }
    if (!(xMin <= xMax && yMin <= yMax)) return whole;
    const PixelBox part{firstCentreFrom(xMin - margin), firstCentreFrom(yMin - margin), lastCentreTo(xMax + margin),
                        lastCentreTo(yMax + margin)};
    if (part.empty()) continue;
    shown = shown.empty() ? part : unionOf(shown, part);
  }
  return shown.intersection(whole);
}

// The rows of pixels that an upright shape surely fills with its texture's opaque rows, from edge to edge:
// none unless each of its texture rows lies along one row of pixels.
PixelBox opaqueRowsOf(const Vertex* v, const TextureSource& source) {
  const auto [first, end] = source.opaqueRows();
  const int height = source.size.height;
  // Smoothing reads the rows either side of where a pixel's centre falls; a row more is kept off each edge.
  constexpr double spare = 1.5;
  if (end - first <= 2 * spare) return {};
  const Vertex &a = v[1], &b = v[2];
  if (a.v == b.v) return {};
  for (int i = 0; i < 4; ++i) {
    if (v[i].v != (v[i].y == a.y ? a.v : b.v)) return {};
  }
  const auto rowAt = [&](double texelRow) { return a.y + (texelRow / height - a.v) * (b.y - a.y) / (b.v - a.v); };
  // Beyond the texture's edge its edge rows are read.
  const double one = rowAt(first == 0 ? -farthest : first + spare);
  const double other = rowAt(end == height ? height + farthest : end - spare);
  const int wide = pixelIndex(farthest);
  return {-wide, firstCentreFrom(std::min(one, other) + margin), wide, lastCentreTo(std::max(one, other) - margin)};
}

// The covers found so far, the few largest kept.
class Covers {
 public:
  void add(const PixelBox& cover) {
    if (cover.empty()) return;
    if (count_ < coversKept) {
      covers_[count_++] = cover;
      return;
    }
    auto smallest = std::ranges::min_element(covers_, {}, &PixelBox::area);
    if (smallest->area() < cover.area()) *smallest = cover;
  }
  std::span<const PixelBox> all() const { return {covers_.data(), count_}; }

 private:
  std::array<PixelBox, coversKept> covers_;
  std::size_t count_ = 0;
};

}  // namespace

// From the top down: a shape is hidden when shapes drawn after it fill every pixel it could reach with fully
// opaque pixels, and is clipped to the part that they leave. Only upright rectangles count as covers, and
// only a few of the largest are kept.
Rect Painter::hideCovered() {
  Covers covers;
  for (auto shape = shapes_.rbegin(); shape != shapes_.rend(); ++shape) {
    const Vertex* vertices = vertices_.data() + shape->first;
    const PixelBox scissor = scissorOf(shape->clip);
    const PixelBox whole = reachOf(vertices, shape->count).intersection(scissor);
    // What a render target shows is not looked into.
    const PixelBox reach = shape->source && !shape->source->renderTarget
                               ? shownReach(vertices, shape->count, *shape->source).intersection(scissor)
                               : whole;
    // The Painter gives every corner of a shape one colour.
    if (vertices[0].color.a == 0 || reach.empty()) {
      shape->shown = false;
      continue;
    }
    const Pieces left = uncoveredParts(reach, covers.all());
    if (left.count == 0) {
      shape->shown = false;
      continue;
    }
    // The pixels clipped away are filled again by what covers them, whatever this one gave them.
    if (whole.area() - left.area() >= sparedPixels) {
      const Rect clip = shape->clip;
      shape->clip = clip.intersection(rectOf(left.boxes[0]));
      // The shape again for each other piece, clipped to it: they fill no pixel twice.
      for (std::size_t piece = 1; piece < left.count; ++piece) {
        Shape copy = *shape;
        copy.clip = clip.intersection(rectOf(left.boxes[piece]));
        pieces_.push_back({static_cast<std::size_t>(shapes_.rend() - shape - 1), std::move(copy)});
      }
    }
    // What adds light hides nothing under it, however opaque.
    if (shape->blend != BlendMode::Normal || vertices[0].color.a != 255 || !isUpright(vertices, shape->count))
      continue;
    PixelBox cover = filledBy(vertices).intersection(scissor);
    if (shape->source) {
      // A texture that cannot be drawn after all, such as one whose file has gone, covers nothing; one that is
      // opaque in part covers with its opaque rows.
      if (cover.empty() || !sink_.ready(*shape->source)) continue;
      if (!shape->source->opaque()) cover = cover.intersection(opaqueRowsOf(vertices, *shape->source));
    }
    if (cover.empty()) continue;
    shape->cover = {cover.left, cover.top, cover.right, cover.bottom};
    covers.add(cover);
  }
  if (!pieces_.empty()) {
    // Each copy goes right after the shape it was made of, as the shapes were walked from the last.
    std::vector<Shape> all;
    all.reserve(shapes_.size() + pieces_.size());
    auto piece = pieces_.rbegin();
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
      all.push_back(std::move(shapes_[i]));
      for (; piece != pieces_.rend() && piece->first == i; ++piece) all.push_back(std::move(piece->second));
    }
    shapes_.swap(all);
    pieces_.clear();
  }
  covers_.clear();
  for (const PixelBox& cover : covers.all()) covers_.push_back(rectOf(cover));
  const auto all = covers.all();
  const auto largest = std::ranges::max_element(all, {}, &PixelBox::area);
  if (largest == all.end()) return {};
  return rectOf(*largest);
}

void Painter::gatherRuns() {
  runs_.clear();
  hidden_ = 0;
  // Consecutive shown shapes of one texture, smoothing, blend mode and clip are one batch, whatever hidden
  // ones lie between them.
  const auto close = [&](std::size_t begin, std::size_t end) {
    const Shape& first = shapes_[begin];
    // Adding is never the same as drawing without blending, even where every pixel is opaque.
    bool opaque = first.blend == BlendMode::Normal;
    bool texelForPixel = first.smooth && first.source;
    for (std::size_t i = begin; i < end; ++i) {
      const Shape& shape = shapes_[i];
      if (!shape.shown) continue;
      const Vertex* vertices = vertices_.data() + shape.first;
      opaque = opaque && shape.opaque && vertices[0].color.a == 255;
      texelForPixel =
          texelForPixel && isUpright(vertices, shape.count) && showsTexelForPixel(vertices, shape.source->size);
    }
    runs_.push_back({begin, end, first.smooth && !texelForPixel, opaque});
  };
  std::optional<std::size_t> open;  // the first shape of the batch being gathered
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    const Shape& shape = shapes_[i];
    if (!shape.shown) {
      ++hidden_;
      continue;
    }
    if (open) {
      const Shape& first = shapes_[*open];
      if (first.source == shape.source && first.smooth == shape.smooth && first.blend == shape.blend &&
          first.clip == shape.clip)
        continue;
      close(*open, i);
    }
    open = i;
  }
  if (open) close(*open, shapes_.size());
}

namespace {

// The area of a triangle strip inside a box of whole pixels, as near as its edges allow.
double areaInside(const Vertex* vertices, int count, const PixelBox& box) {
  const double sides[4] = {static_cast<double>(box.left), box.right + 1.0, static_cast<double>(box.top),
                           box.bottom + 1.0};
  double total = 0;
  for (int corner = 0; corner + 2 < count; ++corner) {
    // A triangle cut by four sides has seven corners at most.
    std::array<Point, 8> polygon, kept;
    std::size_t size = 3;
    for (int k = 0; k < 3; ++k) polygon[k] = {vertices[corner + k].x, vertices[corner + k].y};
    for (int side = 0; side < 4 && size > 0; ++side) {
      const bool alongX = side < 2, keepsAbove = side % 2 == 0;
      const double at = sides[side];
      const auto inside = [&](Point p) {
        const double value = alongX ? p.x : p.y;
        return keepsAbove ? value >= at : value <= at;
      };
      std::size_t keptSize = 0;
      for (std::size_t i = 0; i < size; ++i) {
        const Point a = polygon[i], b = polygon[(i + 1) % size];
        if (inside(a)) kept[keptSize++] = a;
        if (inside(a) != inside(b)) {
          kept[keptSize++] = alongX ? Point{at, a.y + (b.y - a.y) * (at - a.x) / (b.x - a.x)}
                                    : Point{a.x + (b.x - a.x) * (at - a.y) / (b.y - a.y), at};
        }
      }
      polygon = kept;
      size = keptSize;
    }
    double twice = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const Point a = polygon[i], b = polygon[(i + 1) % size];
      twice += a.x * b.y - b.x * a.y;
    }
    if (std::isfinite(twice)) total += std::abs(twice) / 2;
  }
  return total;
}

std::uint64_t hashOf(const Vertex* vertices, int count) {
  // FNV-1a over the bytes, which is all that equality compares.
  std::uint64_t hash = 14695981039346656037ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(vertices);
  for (std::size_t i = 0; i < sizeof(Vertex) * static_cast<std::size_t>(count); ++i) {
    hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  return hash;
}

// Boxes that touch or lie close are drawn as one: a draw call costs more than a few pixels.
constexpr long long nearPixels = 32 * 32;
// At most this many regions a frame; beyond, the closest pair is joined.
constexpr std::size_t regionsKept = 8;
// Regions that take in more of the screen than this are drawn as a whole screen.
constexpr double wholeShare = 0.9;

// Joins `box` into the regions, so that none overlaps another.
void addRegion(std::vector<PixelBox>& regions, PixelBox box) {
  for (bool joined = true; joined;) {
    joined = false;
    for (auto region = regions.begin(); region != regions.end(); ++region) {
      const PixelBox both = unionOf(*region, box);
      if (!region->intersection(box).empty() || both.area() <= region->area() + box.area() + nearPixels) {
        box = both;
        regions.erase(region);
        joined = true;
        break;
      }
    }
  }
  regions.push_back(box);
  while (regions.size() > regionsKept) {
    std::size_t a = 0, b = 1;
    long long least = -1;
    for (std::size_t i = 0; i < regions.size(); ++i) {
      for (std::size_t j = i + 1; j < regions.size(); ++j) {
        const long long growth = unionOf(regions[i], regions[j]).area() - regions[i].area() - regions[j].area();
        if (least < 0 || growth < least) least = growth, a = i, b = j;
      }
    }
    const PixelBox both = unionOf(regions[a], regions[b]);
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(b));
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(a));
    addRegion(regions, both);
  }
}

}  // namespace

bool Painter::Shown::Entry::sameAs(const Entry& other, const Vertex* vertices, const Vertex* otherVertices) const {
  return hash == other.hash && version == other.version && count == other.count && clip == other.clip &&
         blend == other.blend && smooth == other.smooth && opaque == other.opaque &&
         std::memcmp(vertices + first, otherVertices + other.first, sizeof(Vertex) * count) == 0;
}

void Painter::noteShapes() {
  entries_.clear();
  std::vector<Vertex>& kept = spareVertices_;
  kept.clear();
  for (const Shape& shape : shapes_) {
    const Vertex* vertices = vertices_.data() + shape.first;
    entries_.push_back({hashOf(vertices, shape.count), shape.source ? shape.source->version() : 0, shape.clip,
                        shape.blend, shape.smooth, shape.opaque, static_cast<int>(kept.size()), shape.count});
    kept.insert(kept.end(), vertices, vertices + shape.count);
  }
}

Painter::Changes Painter::changedRegions(Shown& shown, const Rect& area) {
  const PixelBox screen = boxOf(area);
  // Where each shape may fill pixels that nothing drawn later hides: the pieces left of it, as they are clipped.
  // A shape's pieces follow it.
  boxes_.clear();
  for (const Shape& shape : shapes_) {
    if (!shape.shown) continue;
    const PixelBox reach =
        reachOf(vertices_.data() + shape.first, shape.count).intersection(scissorOf(shape.clip));
    if (reach.empty()) continue;
    Shown::Entry& entry = entries_[shape.drawn];
    const PixelBox before{entry.left, entry.top, entry.right, entry.bottom};
    const PixelBox both = before.empty() ? reach : unionOf(before, reach);
    entry.left = both.left, entry.top = both.top, entry.right = both.right, entry.bottom = both.bottom;
    if (entry.boxCount == 0) entry.firstBox = static_cast<int>(boxes_.size());
    ++entry.boxCount;
    boxes_.push_back({reach.left, reach.top, reach.right, reach.bottom});
  }
  std::vector<Vertex>& kept = spareVertices_;
  const bool known = shown.known_ && shown.area_ == area;
  const std::vector<Shown::Entry>& before = shown.entries_;
  const Vertex* beforeVertices = shown.vertices_.data();
  std::vector<PixelBox> regions;
  const auto changedIn = [&](const Shown::Entry& entry, const std::vector<std::array<int, 4>>& boxes) {
    for (int k = entry.firstBox; k < entry.firstBox + entry.boxCount; ++k) {
      const auto& [left, top, right, bottom] = boxes[static_cast<std::size_t>(k)];
      const PixelBox box = PixelBox{left, top, right, bottom}.intersection(screen);
      if (!box.empty()) addRegion(regions, box);
    }
  };
  std::optional<std::size_t> appended;
  if (known) {
    // Shapes that are the same in both, in the same order, fill the same pixels the same way, whatever was
    // hidden or clipped away because of others: only where a shape is new, gone or different, and not hidden,
    // can a pixel differ. Those that match are found by looking a little way ahead on both sides.
    constexpr std::size_t ahead = 16;
    std::size_t i = 0, j = 0;
    const auto same = [&](std::size_t a, std::size_t b) {
      return before[a].sameAs(entries_[b], beforeVertices, kept.data());
    };
    while (i < before.size() && j < entries_.size() && same(i, j)) ++i, ++j;
    // Drawn over all that the frame shown holds, new shapes need nothing under them drawn again.
    if (i == before.size() && j < entries_.size()) appended = j;
    while (i < before.size() && j < entries_.size()) {
      if (same(i, j)) {
        ++i, ++j;
        continue;
      }
      std::size_t added = 0, removed = 0;
      for (std::size_t k = 1; k <= ahead && j + k < entries_.size(); ++k) {
        if (same(i, j + k)) {
          added = k;
          break;
        }
      }
      for (std::size_t k = 1; k <= ahead && i + k < before.size() && (!added || k < added); ++k) {
        if (same(i + k, j)) {
          removed = k;
          break;
        }
      }
      if (removed) {
        for (; removed > 0; --removed) changedIn(before[i++], shown.boxes_);
      } else if (added) {
        for (; added > 0; --added) changedIn(entries_[j++], boxes_);
      } else {
        changedIn(before[i++], shown.boxes_);
        changedIn(entries_[j++], boxes_);
      }
    }
    for (; i < before.size(); ++i) changedIn(before[i], shown.boxes_);
    for (; j < entries_.size(); ++j) changedIn(entries_[j], boxes_);
  }
  shown.entries_.swap(entries_);
  shown.boxes_.swap(boxes_);
  shown.vertices_.swap(kept);
  shown.area_ = area;
  shown.known_ = true;
  std::vector<Rect> rects;
  for (const PixelBox& region : regions) rects.push_back(rectOf(region));
  if (appended) return {std::move(rects), appended};
  long long total = 0;
  for (const PixelBox& region : regions) total += region.area();
  if (!known || static_cast<double>(total) > wholeShare * static_cast<double>(screen.area())) return {};
  return {std::move(rects), std::nullopt};
}

// A clear of black is not needed where the first shape drawn fills every pixel of it, as long as that shape
// is drawn as onto black, not reading what the pixels held. It must be the only one of its run there, and
// reach nothing of the region beyond the clear.
std::optional<std::size_t> Painter::firstFilling(const Rect& clearRect, const Rect& regionRect) const {
  const PixelBox clear = boxOf(clearRect), region = boxOf(regionRect);
  const auto reachIn = [&](const Shape& shape) {
    return reachOf(vertices_.data() + shape.first, shape.count).intersection(scissorOf(shape.clip)).intersection(region);
  };
  for (std::size_t index = 0; index < runs_.size(); ++index) {
    const Run& run = runs_[index];
    for (std::size_t i = run.begin; i < run.end; ++i) {
      const Shape& shape = shapes_[i];
      if (!shape.shown || reachIn(shape).intersection(clear).empty()) continue;
      const Vertex* vertices = vertices_.data() + shape.first;
      // Colours multiplied by alpha, or added, would come out the same onto black, but are left as they are.
      if (shape.blend != BlendMode::Normal || (shape.source && shape.source->renderTarget) ||
          !isUpright(vertices, shape.count) || !clear.contains(reachIn(shape)) ||
          !filledBy(vertices).intersection(scissorOf(shape.clip)).contains(clear))
        return std::nullopt;
      for (std::size_t other = run.begin; other < run.end; ++other) {
        if (other != i && shapes_[other].shown && !reachIn(shapes_[other]).empty()) return std::nullopt;
      }
      return index;
    }
  }
  return std::nullopt;
}

void Painter::submit(const Run& run, const Rect* region, bool ontoBlack, std::size_t from) {
  const Shape& first = shapes_[run.begin];
  batch_.source = first.source.get();
  batch_.ontoBlack = ontoBlack && !run.opaque;
  batch_.smooth = run.smooth;
  batch_.clip = region ? first.clip.intersection(*region) : first.clip;
  batch_.blend = first.blend;
  batch_.opaque = run.opaque;
  batch_.vertices.clear();
  batch_.indices.clear();
  const PixelBox scissor = scissorOf(batch_.clip);
  if (scissor.empty()) return;
  for (std::size_t i = run.begin; i < run.end; ++i) {
    const Shape& shape = shapes_[i];
    if (!shape.shown || shape.drawn < from) continue;
    const Vertex* vertices = vertices_.data() + shape.first;
    if (region) {
      if (reachOf(vertices, shape.count).intersection(scissor).empty()) continue;
      shadedPixels_ += areaInside(vertices, shape.count, scissor);
    }
    const int base = static_cast<int>(batch_.vertices.size());
    for (int corner = 0; corner + 2 < shape.count; ++corner) {
      for (int k = 0; k < 3; ++k) batch_.indices.push_back(base + corner + k);
    }
    batch_.vertices.insert(batch_.vertices.end(), vertices, vertices + shape.count);
  }
  if (!batch_.indices.empty() && !batch_.clip.empty()) sink_.submit(batch_);
}

void Painter::flush() {
  sink_.beforeBatches(hideCovered());
  gatherRuns();
  for (const Run& run : runs_) submit(run, nullptr, false);
  shapes_.clear();
  vertices_.clear();
}

void Painter::flushChanges(Shown& shown, const Rect& area) {
  noteShapes();
  const Rect covered = hideCovered();
  gatherRuns();
  Changes changes = changedRegions(shown, area);
  if (!sink_.holdsLastFrame(!changes.regions)) changes = {};
  changedPixels_ = 0;
  shadedPixels_ = 0;
  if (changes.appended) {
    // The kept frame holds all that is drawn under them: they are drawn over it as they are.
    for (const Rect& region : *changes.regions) changedPixels_ += boxOf(region).area();
    sink_.beforeRegions(covered, {});
    for (const Run& run : runs_) submit(run, &area, false, *changes.appended);
    shapes_.clear();
    vertices_.clear();
    return;
  }
  const std::vector<Rect> drawn = changes.regions ? *changes.regions : std::vector<Rect>{area};
  std::vector<PixelBox> covers;
  for (const Rect& cover : covers_) covers.push_back(boxOf(cover));
  std::vector<Rect> clears;
  // The runs, by region, that are drawn as onto black.
  std::vector<std::pair<std::size_t, std::size_t>> ontoBlack;
  for (std::size_t region = 0; region < drawn.size(); ++region) {
    const PixelBox box = boxOf(drawn[region]);
    changedPixels_ += box.area();
    const Pieces clear = uncoveredParts(box, covers);
    for (const PixelBox& part : clear.all()) {
      if (const auto run = firstFilling(rectOf(part), drawn[region])) {
        ontoBlack.emplace_back(*run, region);
        continue;
      }
      clears.push_back(rectOf(part));
      // What is cleared is filled too.
      shadedPixels_ += static_cast<double>(part.area());
    }
  }
  // In each region a run is drawn only where nothing opaque drawn after it fills every pixel. Hiding the
  // frame's shapes looked at the whole of each, which covers across its middle may leave in more pieces than
  // it clips to; a region takes in less of it.
  std::vector<Pieces> parts(drawn.size() * runs_.size());
  for (std::size_t region = 0; region < drawn.size(); ++region) {
    const PixelBox box = boxOf(drawn[region]);
    Covers after;
    for (std::size_t run = runs_.size(); run-- > 0;) {
      PixelBox reach{box.right + 1, box.bottom + 1, box.left - 1, box.top - 1};  // empty so far
      for (std::size_t i = runs_[run].begin; i < runs_[run].end; ++i) {
        const Shape& shape = shapes_[i];
        if (!shape.shown) continue;
        const PixelBox part = reachOf(vertices_.data() + shape.first, shape.count)
                                  .intersection(scissorOf(shape.clip))
                                  .intersection(box);
        if (!part.empty()) reach = reach.empty() ? part : unionOf(reach, part);
      }
      Pieces& left = parts[region * runs_.size() + run];
      if (!reach.empty()) left = uncoveredParts(reach, after.all());
      // Each piece may cost a draw call of its own.
      if (left.count > 0 && reach.area() - left.area() < sparedPixels) left = {{box}, 1};
      for (std::size_t i = runs_[run].begin; i < runs_[run].end; ++i) {
        const auto& [coverLeft, coverTop, coverRight, coverBottom] = shapes_[i].cover;
        after.add(PixelBox{coverLeft, coverTop, coverRight, coverBottom}.intersection(box));
      }
    }
  }
  sink_.beforeRegions(covered, clears);
  for (std::size_t run = 0; run < runs_.size(); ++run) {
    for (std::size_t region = 0; region < drawn.size(); ++region) {
      const bool black = std::find(ontoBlack.begin(), ontoBlack.end(), std::pair(run, region)) != ontoBlack.end();
      for (const PixelBox& piece : parts[region * runs_.size() + run].all()) {
        const Rect clip = rectOf(piece);
        submit(runs_[run], &clip, black);
      }
    }
  }
  shapes_.clear();
  vertices_.clear();
}

}  // namespace engine
