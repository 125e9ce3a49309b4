#include "app/drawing/supportClasses/EraseBrush.h"

namespace app {

EraseBrush::EraseBrush(double contentRatio, double fitRatio, double density, Ref<classic::BitmapData> content,
                       Ref<DisplayObject> source)
    : BrushBase(contentRatio, fitRatio, std::move(content), density), data_(std::move(source)) {
  // The erase blend takes the shape as one layer already: where its parts overlap it erases once.
  if (!data_) return;
  const Point centre = data_->getBounds(data_.get()).center();
  offsetX_ = centre.x;
  offsetY_ = centre.y;
}

void EraseBrush::drawPoint(double destX, double destY) {
  if (!m_content || !data_) return;
  const double k = m_scale * m_fitRatio;
  if (!std::isfinite(k)) return;
  Matrix& matrix = *cachedMatrix;
  matrix = {k, 0, 0, k, destX - offsetX_, destY - offsetY_};
  m_content->draw(*data_, matrix, {}, classic::BitmapBlend::Erase, false);
}

}  // namespace app
