/*
 * Stamps by copying prepared pixels: drawPoint first brings the cached stamp in line with the
 * current scale, colour and alpha, then copies it centred on the point. Scaling and colouring thus
 * cost time only when a setting has changed.
 */
#include "app/drawing/supportClasses/CopyPixelsBrush.h"

namespace app {

CopyPixelsBrush::CopyPixelsBrush(double contentRatio, double fitRatio, Ref<classic::BitmapData> content,
                                 const BrushSource& source, double density)
    : BrushBase(contentRatio, fitRatio, std::move(content), density), data_(sourceToBitmapData(source)) {}

void CopyPixelsBrush::drawPoint(double destX, double destY) {
  if (!m_content || !data_ || !std::isfinite(m_scale)) return;
  // Empty before the first stamp, so the first call with a finite scale takes this branch.
  if (prevScale_ != m_scale) {
    const double k = m_scale * m_fitRatio;
    cachedWidth_ = data_->width() * k;
    cachedHeight_ = data_->height() * k;
    cachedData_ = nullptr;
    if (cachedWidth_ >= 1 && cachedHeight_ >= 1 && std::isfinite(cachedWidth_ * cachedHeight_)) {
      cachedData_ = make<classic::BitmapData>(bitmapSide(cachedWidth_), bitmapSide(cachedHeight_));
      paintStamp();
    }
    // Stored even when no stamp was made, so a scale that is too small is not tried again on every
    // point.
    prevScale_ = m_scale;
    prevColor_ = m_color;
    prevAlpha_ = m_alpha;
  } else if (m_color != prevColor_ || prevAlpha_ != m_alpha) {
    if (cachedData_) {
      // paintStamp blends over what is there, so the old colour must be cleared first.
      cachedData_->fillRect(
          {0, 0, static_cast<double>(cachedData_->width()), static_cast<double>(cachedData_->height())}, 0);
      paintStamp();
    }
    prevColor_ = m_color;
    prevAlpha_ = m_alpha;
  }
  if (!cachedData_) return;
  Point& corner = *cachedPoint;
  // Centres by the uncut size: a width of 12.5 gives a 12-pixel stamp whose corner lies 6.25 left
  // of the point.
  corner = {destX - cachedWidth_ * 0.5, destY - cachedHeight_ * 0.5};
  m_content->copyPixels(
      *cachedData_,
      {0, 0, static_cast<double>(cachedData_->width()), static_cast<double>(cachedData_->height())}, corner,
      true);
}

void CopyPixelsBrush::paintStamp() {
  const double k = m_scale * m_fitRatio;
  Matrix& matrix = *cachedMatrix;
  matrix = {k, 0, 0, k, 0, 0};
  cachedData_->draw(*data_, matrix, getColorTransform(), classic::BitmapBlend::Normal, true);
}

}  // namespace app
