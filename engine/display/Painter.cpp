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
  shapes_.push_back({std::move(source), smooth, opaque, blend_, clip_, first, count});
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

// From the top down: a shape is hidden when a shape drawn after it fills every pixel it could reach with
// fully opaque pixels. Only upright rectangles count as covers, and only a few of the largest are kept.
Rect Painter::hideCovered() {
  constexpr std::size_t coversKept = 8;
  std::array<PixelBox, coversKept> covers;
  std::size_t coverCount = 0;
  for (auto shape = shapes_.rbegin(); shape != shapes_.rend(); ++shape) {
    const Vertex* vertices = vertices_.data() + shape->first;
    const PixelBox scissor = scissorOf(shape->clip);
    const PixelBox reach = reachOf(vertices, shape->count).intersection(scissor);
    // The Painter gives every corner of a shape one colour.
    if (vertices[0].color.a == 0 || reach.empty() ||
        std::any_of(covers.begin(), covers.begin() + coverCount,
                    [&](const PixelBox& cover) { return cover.contains(reach); })) {
      shape->shown = false;
      continue;
    }
    // What adds light hides nothing under it, however opaque.
    if (!shape->opaque || shape->blend != BlendMode::Normal || vertices[0].color.a != 255 ||
        !isUpright(vertices, shape->count))
      continue;
    // A texture that cannot be drawn after all, such as one whose file has gone, covers nothing.
    if (shape->source && !(sink_.ready(*shape->source) && shape->source->opaque())) continue;
    const PixelBox cover = filledBy(vertices).intersection(scissor);
    if (cover.empty()) continue;
    if (coverCount < coversKept) {
      covers[coverCount++] = cover;
    } else {
      auto smallest = std::ranges::min_element(covers, {}, &PixelBox::area);
      if (smallest->area() < cover.area()) *smallest = cover;
    }
  }
  const auto largest =
      std::max_element(covers.begin(), covers.begin() + coverCount,
                       [](const PixelBox& a, const PixelBox& b) { return a.area() < b.area(); });
  if (largest == covers.begin() + coverCount) return {};
  return {static_cast<double>(largest->left), static_cast<double>(largest->top),
          largest->right - largest->left + 1.0, largest->bottom - largest->top + 1.0};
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
constexpr double wholeShare = 0.6;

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

std::optional<std::vector<Rect>> Painter::changedRegions(Shown& shown, const Rect& area) {
  const PixelBox screen = boxOf(area);
  entries_.clear();
  std::vector<Vertex>& kept = spareVertices_;
  kept.clear();
  for (const Run& run : runs_) {
    for (std::size_t i = run.begin; i < run.end; ++i) {
      const Shape& shape = shapes_[i];
      if (!shape.shown) continue;
      const Vertex* vertices = vertices_.data() + shape.first;
      const PixelBox reach = reachOf(vertices, shape.count).intersection(scissorOf(shape.clip));
      entries_.push_back({hashOf(vertices, shape.count), shape.source ? shape.source->version() : 0, shape.clip,
                          shape.blend, run.smooth, run.opaque, static_cast<int>(kept.size()), shape.count,
                          reach.left, reach.top, reach.right, reach.bottom});
      kept.insert(kept.end(), vertices, vertices + shape.count);
    }
  }
  const bool known = shown.known_ && shown.area_ == area;
  const std::vector<Shown::Entry>& before = shown.entries_;
  const Vertex* beforeVertices = shown.vertices_.data();
  std::vector<PixelBox> regions;
  const auto changed = [&](const Shown::Entry& entry) {
    const PixelBox box = PixelBox{entry.left, entry.top, entry.right, entry.bottom}.intersection(screen);
    if (!box.empty()) addRegion(regions, box);
  };
  if (known) {
    // Shapes that are the same in both, in the same order, fill the same pixels the same way: only where a
    // shape is new, gone or different can a pixel differ. Those that match are found by looking a little way
    // ahead on both sides.
    constexpr std::size_t ahead = 16;
    std::size_t i = 0, j = 0;
    const auto same = [&](std::size_t a, std::size_t b) {
      return before[a].sameAs(entries_[b], beforeVertices, kept.data());
    };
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
        for (; removed > 0; --removed) changed(before[i++]);
      } else if (added) {
        for (; added > 0; --added) changed(entries_[j++]);
      } else {
        changed(before[i++]);
        changed(entries_[j++]);
      }
    }
    for (; i < before.size(); ++i) changed(before[i]);
    for (; j < entries_.size(); ++j) changed(entries_[j]);
  }
  shown.entries_.swap(entries_);
  shown.vertices_.swap(kept);
  shown.area_ = area;
  shown.known_ = true;
  long long total = 0;
  for (const PixelBox& region : regions) total += region.area();
  if (!known || static_cast<double>(total) > wholeShare * static_cast<double>(screen.area())) return std::nullopt;
  std::vector<Rect> rects;
  for (const PixelBox& region : regions) rects.push_back(rectOf(region));
  return rects;
}

void Painter::submit(const Run& run, const Rect* region) {
  const Shape& first = shapes_[run.begin];
  batch_.source = first.source.get();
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
    if (!shape.shown) continue;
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
  for (const Run& run : runs_) submit(run, nullptr);
  shapes_.clear();
  vertices_.clear();
}

void Painter::flushChanges(Shown& shown, const Rect& area) {
  const Rect covered = hideCovered();
  gatherRuns();
  const auto regions = changedRegions(shown, area);
  const std::vector<Rect> drawn = regions ? *regions : std::vector<Rect>{area};
  sink_.beforeRegions(covered, drawn);
  changedPixels_ = 0;
  shadedPixels_ = 0;
  for (const Rect& region : drawn) {
    changedPixels_ += static_cast<long long>(region.width * region.height);
    // What is cleared is filled too.
    if (covered.intersection(region) != region) shadedPixels_ += region.width * region.height;
  }
  for (const Run& run : runs_) {
    for (const Rect& region : drawn) submit(run, &region);
  }
  shapes_.clear();
  vertices_.clear();
}

}  // namespace engine
