/*
 * Draws into a bitmap's pixels on the processor: rectangles, copied pixels, display objects and
 * other bitmaps. Changes go through changeRows, which edits rows of the texture's source and then
 * tells the pictures showing the bitmap. A draw sends a painter's batches to Drawing, which puts
 * them straight onto the pixels in normal mode; for other blends it gathers them in a layer,
 * merged once the painter is flushed. After disposal the pixels are empty, and filling, copying
 * and drawing do nothing.
 */
#include "engine/classic/BitmapData.h"

#include "engine/classic/Bitmap.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Rasterizer.h"

namespace engine::classic {
namespace {

// The top byte is alpha: 0x80FF0000 is red 255 at alpha 128.
Rgba fromArgb(std::uint32_t color) {
  return {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
          static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 24)};
}

// Brings a side into range before pixels are made with it: 0 becomes 1 and 9000 becomes 8192. As
// no side is 0, the constructor gets a texture from Texture::fromPixels and not null.
int side(int value, const char* which) {
  if (value >= 1 && value <= Pixels::maxSide) return value;
  logWarning(LogCategory::Display, "a bitmap's ", which, " of ", value, " is kept within 1 to ",
             Pixels::maxSide);
  return std::clamp(value, 1, Pixels::maxSide);
}

// Whole pixels, the last ones not included.
struct PixelRange {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
  PixelRange cut(const PixelRange& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  PixelRange join(const PixelRange& other) const {
    // An empty range is passed over, as its bounds would otherwise stretch the result, for one at
    // 0 to the top left corner.
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
};

// Limited before the cast, which is undefined for values beyond an int. The limit also leaves room
// to add two results, as copyPixels does.
int wholeAtMost(double value) { return static_cast<int>(std::clamp(std::floor(value), -1e9, 1e9)); }
int wholeAtLeast(double value) { return static_cast<int>(std::clamp(std::ceil(value), -1e9, 1e9)); }

}  // namespace

// Collects what a draw's painter hands over and fills it into the pixels, or into a layer first.
struct BitmapData::Drawing : Painter::Sink {
  explicit Drawing(BitmapData& target) : target(target) {}

  void submit(const Batch& batch) override {
    // The pixels whose centres lie inside, as a renderer clips.
    const auto edge = [](double value) { return static_cast<int>(std::ceil(value - 0.5)); };
    // A clip from 0.4 to 10.6 keeps pixels 0 to 10, as the edges become 0 and 11 and the last is
    // not included.
    const PixelRange clip = PixelRange{edge(batch.clip.x), edge(batch.clip.y), edge(batch.clip.right()),
                                       edge(batch.clip.bottom())}
                                .cut(whole);
    // Needs a batch with at least one vertex.
    float left = batch.vertices[0].x, right = left, top = batch.vertices[0].y, bottom = top;
    for (const Vertex& vertex : batch.vertices) {
      left = std::min(left, vertex.x), right = std::max(right, vertex.x);
      top = std::min(top, vertex.y), bottom = std::max(bottom, vertex.y);
    }
    // Fails when the first vertex is not a number, which min and max would carry on to the casts
    // below.
    if (!(left <= right && top <= bottom)) return;
    // Rounded outwards, so that pixels covered only in part are reached too.
    const PixelRange reach =
        PixelRange{wholeAtMost(left), wholeAtMost(top), wholeAtLeast(right), wholeAtLeast(bottom)}.cut(clip);
    if (reach.empty()) return;
    const Rect area{static_cast<double>(reach.left), static_cast<double>(reach.top),
                    static_cast<double>(reach.right - reach.left),
                    static_cast<double>(reach.bottom - reach.top)};
    if (blend == BitmapBlend::Normal) {
      // The alpha multiplier is in the corners' colours already.
      target.changeRows(reach.top, reach.bottom, [&](Pixels& pixels) {
        rasterize(pixels, batch, area, {false, {multiplier[0], multiplier[1], multiplier[2], 1}});
      });
    } else {
      // The group's alpha is applied once, as it is put onto the pixels.
      rasterize(layer, batch, area, {true, {multiplier[0], multiplier[1], multiplier[2], 1}});
      // Grows over all batches of the draw, as mergeLayer visits and clears only what lies within
      // it.
      touched = touched.join(reach);
    }
  }

  // Puts the layer onto the pixels and clears it again.
  void mergeLayer() {
    if (touched.empty()) return;
    target.changeRows(touched.top, touched.bottom, [&](Pixels& pixels) {
      for (int y = touched.top; y < touched.bottom; ++y) {
        Rgba* under = &pixels.at(touched.left, y);
        Rgba* over = &layer.at(touched.left, y);
        for (int x = touched.left; x < touched.right; ++x, ++under, ++over) {
          if (over->a == 0) continue;
          // The group's alpha comes in here, rounded: 200 at a multiplier of 0.5 gives 100.
          const int alpha = static_cast<int>(over->a * multiplier[3] + 0.5f);
          if (blend == BitmapBlend::Erase) {
            // Only alpha is lowered and the colour stays: erasing 100 from 255 leaves (255 * 155 +
            // 127) / 255 = 155.
            under->a = static_cast<std::uint8_t>((under->a * (255 - alpha) + 127) / 255);
          } else {
            Rgba plain = plainOf(*over);
            plain.a = static_cast<std::uint8_t>(alpha);
            blendOver(*under, plain);
          }
          *over = {};
        }
      }
    });
    // The layer is clear again, so the next draw must start with no area.
    touched = {};
  }

  BitmapData& target;
  Painter painter{*this};
  // Set by drawWith before each draw, as are the blend and the multiplier.
  PixelRange whole;
  BitmapBlend blend = BitmapBlend::Normal;
  std::array<float, 4> multiplier{1, 1, 1, 1};
  Pixels layer;  // for erase and layer, of the bitmap's size once needed; transparent between draws
  PixelRange touched;
};

BitmapData::BitmapData(int width, int height, std::uint32_t fillColor)
    : width_(side(width, "width")),
      height_(side(height, "height")),
      texture_(Texture::fromPixels(Pixels(width_, height_, fromArgb(fillColor)))) {}

// Defined where Drawing is a complete type, which deleting `drawing_` requires.
BitmapData::~BitmapData() = default;

// Hands `change` the whole picture, of which it may write rows `first` to `end` only, as nothing
// else is marked as changed. For a disposed bitmap or an empty range `change` is not called and no
// viewer is told.
template <class Change>
void BitmapData::changeRows(int first, int end, Change&& change) {
  TextureSource& source = texture_->source();
  if (source.pixels.empty() || first >= end) return;
  source.updateRows(first, end, std::forward<Change>(change));
  // One pass tells the living viewers and drops those that are gone. What pixelsChanged sets off
  // must not call addViewer here, as the list is being walked.
  std::erase_if(viewers_, [](const Weak<Bitmap>& viewer) {
    const auto bitmap = viewer.lock();
    if (bitmap) bitmap->pixelsChanged();
    return !bitmap;
  });
}

void BitmapData::addViewer(Bitmap* viewer) {
  // Taking the viewer out before it is added keeps it in the list once, so a change is told to it
  // once.
  std::erase_if(viewers_, [&](const Weak<Bitmap>& known) {
    const auto bitmap = known.lock();
    return !bitmap || bitmap.get() == viewer;
  });
  viewers_.emplace_back(viewer);
}

void BitmapData::onDispose() {
  // Comes before the viewers are told, so that they find the bitmap already empty.
  texture_->dispose();
  for (const auto& viewer : viewers_) {
    if (const auto bitmap = viewer.lock()) bitmap->pixelsChanged();
  }
  drawing_.reset();
  Object::onDispose();
}

void BitmapData::fillRect(const Rect& rect, std::uint32_t color) {
  // Each edge is rounded down, so a rectangle from 1.6 to 4.2 fills pixels 1 to 3.
  const PixelRange area = PixelRange{wholeAtMost(rect.x), wholeAtMost(rect.y), wholeAtMost(rect.right()),
                                     wholeAtMost(rect.bottom())}
                              .cut({0, 0, width_, height_});
  if (area.empty()) return;
  // The fill replaces what was there, alpha included, so a colour with alpha 0 clears the area.
  const Rgba fill = fromArgb(color);
  changeRows(area.top, area.bottom, [&](Pixels& pixels) {
    for (int y = area.top; y < area.bottom; ++y)
      std::fill_n(&pixels.at(area.left, y), area.right - area.left, fill);
  });
}

Ref<BitmapData> BitmapData::clone() const {
  auto copy = make<BitmapData>(width_, height_);
  if (pixels().empty()) {
    // The copy of a disposed bitmap is disposed as well, and does not show the default fill.
    copy->dispose();
  } else {
    // Both bitmaps have the same size, so the pixels can be taken over as one block. `this->`
    // reaches the method that the parameter's name hides.
    copy->changeRows(0, height_, [&](Pixels& pixels) { pixels.data = this->pixels().data; });
  }
  return copy;
}

template <class Paint>
void BitmapData::drawWith(const ColorTransform& color, BitmapBlend blend, bool smoothing, Paint&& paint) {
  if (pixels().empty()) return;
  // Made at the first draw and kept until disposal, so that its layer is not allocated for each
  // draw.
  if (!drawing_) drawing_ = std::make_unique<Drawing>(*this);
  Drawing& drawing = *drawing_;
  drawing.whole = {0, 0, width_, height_};
  drawing.blend = blend;
  // Multipliers can only darken or fade: 1.5 counts as 1 and -0.5 as 0.
  const auto factor = [](double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); };
  drawing.multiplier = {factor(color.redMultiplier), factor(color.greenMultiplier),
                        factor(color.blueMultiplier), factor(color.alphaMultiplier)};
  if (blend != BitmapBlend::Normal && drawing.layer.empty()) drawing.layer = Pixels(width_, height_);
  Painter& painter = drawing.painter;
  painter.setClip({0, 0, static_cast<double>(width_), static_cast<double>(height_)});
  painter.setSmoothing(smoothing);
  // Drawn in normal mode, every part takes the alpha multiplier on its own, as the object's alpha: so the
  // painter, which leaves out what lies under an opaque part, sees that the part is not opaque.
  paint(painter, blend == BitmapBlend::Normal ? drawing.multiplier[3] : 1.0);
  // Parts the painter still holds must reach the layer before it is merged.
  painter.flush();
  drawing.mergeLayer();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform& color,
                      BitmapBlend blend, bool smoothing) {
  drawWith(color, blend, smoothing,
           [&](Painter& painter, double alpha) { source.draw(painter, matrix, alpha); });
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const ColorTransform& color,
                      BitmapBlend blend, bool smoothing) {
  // Reading pixels while writing them would mix old and new, so a bitmap is drawn onto itself from
  // a copy.
  if (&source == this) return draw(*clone(), matrix, color, blend, smoothing);
  if (source.pixels().empty()) return;
  drawWith(color, blend, smoothing, [&](Painter& painter, double alpha) {
    const Rect whole{0, 0, static_cast<double>(source.width_), static_cast<double>(source.height_)};
    painter.drawQuad(*source.texture_, true, cornersOf(whole), cornersOf({0, 0, 1, 1}), matrix,
                     Rgba::of(0xFFFFFF, alpha));
  });
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint,
                            bool mergeAlpha) {
  if (pixels().empty() || source.pixels().empty()) return;
  // The two rectangles may overlap, so the pixels are read from a copy here too.
  if (&source == this) return copyPixels(*clone(), sourceRect, destPoint, mergeAlpha);
  const int dx = wholeAtMost(destPoint.x), dy = wholeAtMost(destPoint.y);
  const int sx = wholeAtMost(sourceRect.x), sy = wholeAtMost(sourceRect.y);
  // The source's rectangle, inside the source, moved to where it lands and cut to this picture.
  const PixelRange from =
      PixelRange{sx, sy, sx + wholeAtMost(sourceRect.width), sy + wholeAtMost(sourceRect.height)}.cut(
          {0, 0, source.width_, source.height_});
  // What the source cannot supply is left out and the rest keeps its place: 10 pixels from x -2 to
  // x 5 are cut to source 0 to 8, which lands at 7 to 15.
  const PixelRange to =
      PixelRange{from.left - sx + dx, from.top - sy + dy, from.right - sx + dx, from.bottom - sy + dy}.cut(
          {0, 0, width_, height_});
  if (to.empty()) return;
  // Leads from a place in this picture back to the source: in that example -2 - 5 = -7, so pixel 7
  // reads pixel 0.
  const int offsetX = sx - dx, offsetY = sy - dy;
  changeRows(to.top, to.bottom, [&](Pixels& pixels) {
    const Pixels& given = source.pixels();
    for (int y = to.top; y < to.bottom; ++y) {
      const Rgba* over = &given.at(to.left + offsetX, y + offsetY);
      Rgba* under = &pixels.at(to.left, y);
      // Without merging, the source's pixels replace those here, alpha included, so clear ones
      // leave holes.
      if (!mergeAlpha) {
        std::copy_n(over, to.right - to.left, under);
        continue;
      }
      for (int x = to.left; x < to.right; ++x) blendOver(*under++, *over++);
    }
  });
}

}  // namespace engine::classic
