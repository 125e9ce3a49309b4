/*
 * Draws every stamp afresh from a randomly picked source, with its own scale, turn and colour.
 * Along a line the shared stamp angle is advanced after each stamp and carries over to whatever is
 * drawn next. A stroke record holds neither the picked source nor the added scale, so a replay
 * picks them anew.
 */
#include "app/drawing/supportClasses/TransformationBrush.h"

#include "engine/core/Random.h"

namespace app {

TransformationBrush::TransformationBrush(double contentRatio, double fitRatio,
                                         Ref<classic::BitmapData> content,
                                         const std::vector<BrushSource>& sourceList, double density,
                                         double appendScaleLow, double appendScaleHigh, bool rotatable)
    : BrushBase(contentRatio, fitRatio, std::move(content), density),
      appendScaleLow_(appendScaleLow),
      appendScaleHigh_(appendScaleHigh),
      rotatable_(rotatable) {
  for (const BrushSource& source : sourceList) {
    // Sources with nothing to draw are dropped, so indexes into the list may differ from those in
    // `sourceList`.
    if (auto data = sourceToBitmapData(source)) dataList_.push_back(std::move(data));
  }
}

void TransformationBrush::drawPoint(double destX, double destY) {
  if (!m_content || dataList_.empty()) return;
  Random& random = Random::current();
  double scale = m_scale;
  if (appendScaleLow_ != 0 || appendScaleHigh_ != 0)
    scale += (appendScaleHigh_ - appendScaleLow_) * random.next() + appendScaleLow_;
  const double k = scale * m_fitRatio;
  // With 3 sources, a random 0.5 gives 1.5 and so index 1; the limit keeps the index valid should
  // the product reach the list's size.
  const std::size_t index = std::min(
      static_cast<std::size_t>(static_cast<double>(dataList_.size()) * random.next()), dataList_.size() - 1);
  if (!std::isfinite(k)) return;
  const classic::BitmapData& source = *dataList_[index];
  // Centred on the origin, scaled, turned, then moved to the point.
  const double angle = rotatable_ ? static_cast<double>(cachedAngle) : 0;
  const double cos = std::cos(angle) * k, sin = std::sin(angle) * k;
  const double halfWidth = source.width() * 0.5, halfHeight = source.height() * 0.5;
  Matrix& matrix = *cachedMatrix;
  // The last two values put the source's centre on the point: a 10 x 20 source at angle 0 and k =
  // 2, stamped at 100, 100, is moved to 90, 80.
  matrix = {cos,
            sin,
            -sin,
            cos,
            destX - cos * halfWidth + sin * halfHeight,
            destY - sin * halfWidth - cos * halfHeight};
  m_content->draw(source, matrix, getColorTransform(), classic::BitmapBlend::Normal, true);
}

void TransformationBrush::drawLine(double currX, double currY, double prevX, double prevY) {
  // The first stamp uses the angle as it stands. The angle advances even when stamps are not
  // rotatable.
  stepAlong(currX, currY, prevX, prevY, [this](double x, double y) {
    drawPoint(x, y);
    *cachedAngle += ADDED_ANGLE;
  });
}

}  // namespace app
