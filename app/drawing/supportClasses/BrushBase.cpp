/*
 * Holds the settings that brushes share and turns a line into evenly spaced stamps: the stepping
 * hands each point to the virtual drawPoint, which a subclass fills in. It also prepares source
 * bitmaps and the colour transform, using scratch values shared by all drawing.
 */
#include "app/drawing/supportClasses/BrushBase.h"

#include <limits>

namespace app {

BrushBase::BrushBase(double contentRatio, double fitRatio, Ref<classic::BitmapData> content, double density)
    : DrawingBase(contentRatio), m_rawDensity(density) {
  m_fitRatio = fitRatio;
  m_content = std::move(content);
  setDensity(density);
}

void BrushBase::drawPoint(double, double) {}

void BrushBase::drawLine(double currX, double currY, double prevX, double prevY) {
  stepAlong(currX, currY, prevX, prevY, [this](double x, double y) { drawPoint(x, y); });
}

void BrushBase::reset() {
  m_color = 0;
  m_scale = 1;
  m_alpha = 1;
  // Goes through the setter, so a first density below the least comes back as the least.
  setDensity(m_rawDensity);
}

int BrushBase::stepCount(double length) const {
  // A length of 100 at density 3, fit ratio 1 and scale 2 gives 100 / 6 = 16.7, so 17 stamps. A
  // zero setting divides to infinity or not-a-number, which must be caught before the cast to int.
  const double n = std::ceil(length / m_density / m_fitRatio / m_scale);
  // Also false for a count that is not a number.
  if (!(n >= 1 && n <= std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(n);
}

Ref<classic::BitmapData> BrushBase::sourceToBitmapData(const BrushSource& source) {
  if (const auto* bitmap = std::get_if<Ref<classic::BitmapData>>(&source)) {
    return *bitmap ? (*bitmap)->clone() : nullptr;
  }
  const auto& object = std::get<Ref<DisplayObject>>(source);
  if (!object) return nullptr;
  const Rect bounds = object->getBounds(object.get());
  const double width = std::ceil(bounds.width), height = std::ceil(bounds.height);
  if (!(width >= 1 && height >= 1)) return nullptr;
  auto data = make<classic::BitmapData>(bitmapSide(width), bitmapSide(height));
  Matrix& matrix = *cachedMatrix;
  // Moves the top-left corner of the bounds to pixel 0, 0; without it, bounds starting at x = -10
  // would lose their left 10 pixels.
  matrix = {1, 0, 0, 1, -bounds.x, -bounds.y};
  data->draw(*object, matrix, {}, classic::BitmapBlend::Normal, true);
  return data;
}

// Returns the shared scratch transform, which the next call overwrites, so use it at once. Colour
// 0xFF8000 gives multipliers 1, 0.502 and 0.
const classic::ColorTransform& BrushBase::getColorTransform() const {
  classic::ColorTransform& transform = *cachedColorTransform;
  transform.redMultiplier = (m_color >> 16 & 0xFF) / 255.0;
  transform.greenMultiplier = (m_color >> 8 & 0xFF) / 255.0;
  transform.blueMultiplier = (m_color & 0xFF) / 255.0;
  // An alpha that is not a number shows nothing.
  transform.alphaMultiplier = std::isnan(m_alpha) ? 0 : m_alpha;
  return transform;
}

}  // namespace app
