#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Geometry.h"

namespace engine {
class DisplayObject;
}

namespace engine::classic {

class Bitmap;

// How what is drawn into a bitmap meets its pixels. Layer draws the source as one group first, so that the
// colour multipliers' alpha applies once where its parts overlap; erase, also of the group, takes away the
// pixels' alpha in proportion to the source's.
enum class BitmapBlend { Normal, Erase, Layer };

// Multipliers of every colour drawn, from 0 to 1.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
};

// A 32-bit picture with alpha that is drawn into in memory, so that it holds the same pixels with any
// renderer or none; a `Bitmap` shows it. Drawing changes only the rows it reaches, and a renderer takes
// only those. Disposed, it holds no pixels and every change does nothing.
class BitmapData : public Object {
 public:
  // Every pixel `fillColor`, 0xAARRGGBB. Sides are kept within 1 to Pixels::maxSide, with a log line.
  BitmapData(int width, int height, std::uint32_t fillColor = 0);
  ~BitmapData() override;

  int width() const { return width_; }
  int height() const { return height_; }
  // Plain colours, not multiplied by alpha.
  const Pixels& pixels() const { return texture_->source().pixels; }
  const Ref<Texture>& texture() const { return texture_; }

  // Sets the pixels of the rectangle (cut to whole pixels) to the colour, 0xAARRGGBB, blending nothing.
  void fillRect(const Rect& rect, std::uint32_t color);
  Ref<BitmapData> clone() const;

  // Draws the source with its subtree, from its own coordinates through `matrix` into pixels, as the screen
  // would show it; the source's own place, turn, scale and alpha are left out. Without `smoothing` no
  // picture in it is smoothed.
  void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform& color = {},
            BitmapBlend blend = BitmapBlend::Normal, bool smoothing = false);
  void draw(const BitmapData& source, const Matrix& matrix = {}, const ColorTransform& color = {},
            BitmapBlend blend = BitmapBlend::Normal, bool smoothing = false);
  // Copies the source's rectangle with its top-left corner at the point, pixel for pixel (positions are cut
  // to whole pixels); with `mergeAlpha` blended over the pixels by its alpha, else in their place.
  void copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint, bool mergeAlpha = false);

 protected:
  void onDispose() override;

 private:
  friend class Bitmap;
  struct Drawing;

  template <class Change>
  void changeRows(int first, int end, Change&& change);
  template <class Paint>
  void drawWith(const ColorTransform& color, BitmapBlend blend, bool smoothing, Paint&& paint);
  void addViewer(Bitmap* viewer);

  int width_, height_;
  Ref<Texture> texture_;
  std::vector<Weak<Bitmap>> viewers_;
  std::unique_ptr<Drawing> drawing_;  // made at the first draw and kept, so that no draw allocates
};

}  // namespace engine::classic
