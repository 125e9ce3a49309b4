#pragma once

#include <variant>

#include "app/drawing/IBrush.h"
#include "app/drawing/supportClasses/DrawingBase.h"
#include "engine/display/DisplayObject.h"

namespace app {

// What a brush stamps: a bitmap, or a display object (a picture, a shape) that is drawn into one.
using BrushSource = std::variant<Ref<classic::BitmapData>, Ref<DisplayObject>>;

// The settings and the stepping along a line that every brush shares. Positions are in surface pixels; stamps
// are sized by the scale and the fit ratio alone.
class BrushBase : public DrawingBase, public IBrush {
 public:
  static constexpr double minDensity = 3;

  BrushBase(double contentRatio, double fitRatio, Ref<classic::BitmapData> content, double density);

  // Below the least density the least is stored.
  double density() const override { return m_density; }
  void setDensity(double value) override { m_density = value < minDensity ? minDensity : value; }
  double scale() const override { return m_scale; }
  void setScale(double value) override { m_scale = value; }
  double alpha() const override { return m_alpha; }
  void setAlpha(double value) override { m_alpha = value; }
  std::uint32_t color() const override { return m_color; }
  void setColor(std::uint32_t value) override { m_color = value; }

  // One stamp at the point; the base draws nothing.
  virtual void drawPoint(double destX, double destY);
  // Stamps from the previous point, which gets none, to the current one, which gets the last; at most
  // density x fit ratio x scale pixels apart.
  virtual void drawLine(double currX, double currY, double prevX, double prevY);
  // Colour 0, scale 1, alpha 1 and the density first given.
  virtual void reset();

  // Written directly by the paper and the player, so `m_density` may lie below the least.
  double m_scale = 1;
  double m_alpha = 1;
  double m_density = minDensity;
  double m_rawDensity;  // as given at construction
  std::uint32_t m_color = 0;

 protected:
  // A copy of a bitmap, or a display object drawn, smoothed, from the top-left corner of its bounds into a
  // transparent bitmap of their size rounded up. None for no source or one with nothing to draw.
  static Ref<classic::BitmapData> sourceToBitmapData(const BrushSource& source);
  // A bitmap side of at least 1 pixel, cut to whole pixels and kept within the largest side.
  static int bitmapSide(double value) { return static_cast<int>(std::min<double>(value, Pixels::maxSide)); }
  // The engine's colour transform, multiplying each channel by the brush colour's and alpha by the alpha.
  const classic::ColorTransform& getColorTransform() const;

  // How many stamps a segment of that length takes: its length over the spacing, rounded up. None for a
  // segment of no length, and none when the length or a setting is 0, negative or not finite, or the count is
  // too large to hold.
  int stepCount(double length) const;
  // Calls `stamp(x, y)` at each point of the segment that `drawLine` stamps.
  template <class Stamp>
  void stepAlong(double currX, double currY, double prevX, double prevY, Stamp&& stamp) {
    const double dx = currX - prevX, dy = currY - prevY;
    const int n = stepCount(std::sqrt(dx * dx + dy * dy));
    for (int i = 1; i < n; ++i) stamp(prevX + dx * i / n, prevY + dy * i / n);
    if (n > 0) stamp(currX, currY);
  }
};

}  // namespace app
