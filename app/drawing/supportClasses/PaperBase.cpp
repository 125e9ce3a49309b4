/*
 * Replays stroke records onto the surface: redraw clears it, decodes the bytes one record at a
 * time, finds the brush each names and draws through drawRecord. Records must run in their stored
 * order, since later strokes cover or erase earlier ones.
 */
#include "app/drawing/supportClasses/PaperBase.h"

#include "app/drawing/supportClasses/CopyPixelsBrush.h"
#include "app/drawing/supportClasses/EraseBrush.h"
#include "app/drawing/supportClasses/TransformationBrush.h"

namespace app {

StrokeBrushType PaperBase::brushTypeOf(const BrushBase& brush) {
  if (dynamic_cast<const EraseBrush*>(&brush)) return StrokeBrushType::Erase;
  if (dynamic_cast<const CopyPixelsBrush*>(&brush)) return StrokeBrushType::CopyPixels;
  if (dynamic_cast<const TransformationBrush*>(&brush)) return StrokeBrushType::Transformation;
  return StrokeBrushType::Other;
}

void PaperBase::drawRecord(BrushBase& brush, const StrokeRecord& record, double contentRatio) {
  // Written past the setter, so a recorded density is used as it stands: a field of 150 gives 1.5,
  // not the least density. The settings stay on the brush afterwards.
  brush.m_density = record.density / StrokeRecord::valueFactor;
  brush.m_scale = record.scale / StrokeRecord::valueFactor;
  if (record.hasColor()) {
    brush.m_color = record.color;
    brush.m_alpha = record.alpha / StrokeRecord::valueFactor;
  }
  // Restarts the shared stamp angle from the record, so that the turning along a replayed segment
  // does not depend on what was drawn before it.
  if (record.hasAngle()) cachedAngle = record.angle / StrokeRecord::angleFactor;
  // A field of 1234 at content ratio 2 lands at 246.8 surface pixels.
  const auto place = [contentRatio](std::int16_t field) { return field * 0.1 * contentRatio; };
  if (record.kind == StrokeRecord::point) {
    brush.drawPoint(place(record.x), place(record.y));
  } else {
    brush.drawLine(place(record.x), place(record.y), place(record.prevX), place(record.prevY));
  }
}

Ref<BrushBase> PaperBase::brushFor(const StrokeRecord& record) const {
  if (record.brush < 0 || static_cast<std::size_t>(record.brush) >= m_brushList->size()) return nullptr;
  const Ref<BrushBase>& brush = (*m_brushList)[static_cast<std::size_t>(record.brush)];
  // The type must match because it decided which fields the record holds; another type could lack
  // a colour or an angle.
  return brush && brushTypeOf(*brush) == record.brushType ? brush : nullptr;
}

void PaperBase::redraw(std::size_t position, std::size_t startPosition) {
  clearContent();
  std::size_t at = startPosition;
  while (at < position) {
    // Moves `at` to the next record, and leaves it in place on failure, hence the return.
    const auto record = StrokeCodec::read(m_bytesB, at);
    if (!record) return;
    const Ref<BrushBase> brush = brushFor(*record);
    if (!brush) return;
    drawRecord(*brush, *record, m_contentRatio);
  }
}

void PaperBase::clearContent() {
  if (m_content)
    m_content->fillRect({0, 0, static_cast<double>(m_content->width()), static_cast<double>(m_content->height())},
                        0);
}

}  // namespace app
