/*
 * Paints strokes and records them as bytes at the same time. A stroke is startDraw, then drawLine
 * for each segment, then endDraw, and needs a brush placed and selected beforehand. Each point or
 * segment is first made into a record and then drawn from that record, so the live picture and a
 * replay use the same rounded values. endDraw moves the stroke's bytes from m_bytesA to m_bytesB
 * and notes where it ends; undo and redo only move m_commandIndex over those ends and repaint.
 */
#include "app/drawing/CommonPaper.h"

#include <limits>
#include <stdexcept>

#include "app/drawing/supportClasses/CopyPixelsBrush.h"
#include "app/drawing/supportClasses/EraseBrush.h"
#include "app/drawing/supportClasses/TransformationBrush.h"
#include "engine/classic/ui/Framework.h"
#include "engine/core/Random.h"

namespace app {

namespace {

const classic::ui::Logger& uiLog() { return classic::ui::Framework::current().log(); }

}  // namespace

CommonPaper::CommonPaper(int paperWidth, int paperHeight, double pixelRatio, Ref<classic::BitmapData> base,
                         int maxSize)
    : PaperBase(pixelRatio) {
  // Written as a negated comparison so that a ratio that is not a number is refused too.
  if (!(pixelRatio > 0 && std::isfinite(pixelRatio)) || paperWidth <= 0 || paperHeight <= 0 || maxSize <= 0)
    uiLog().error("constructor", "the paper needs a size, a pixel ratio and a largest size above 0!!");
  double w = paperWidth / pixelRatio, h = paperHeight / pixelRatio;
  if (w > maxSize || h > maxSize) {
    // A 4096 by 2048 paper at pixel ratio 2 is 2048 by 1024 units. With a largest size of 1024, c
    // is 0.5, so the content ratio is 0.5, the fit ratio 0.25 and the surface 1024 by 512.
    const double c = maxSize / std::max(w, h);
    m_fitRatio = c / pixelRatio;
    m_contentRatio = c;
    w *= c;
    h *= c;
  } else {
    m_contentRatio = 1;
    m_fitRatio = 1 / pixelRatio;
  }
  const int width = static_cast<int>(std::min<double>(w, Pixels::maxSide)),
            height = static_cast<int>(std::min<double>(h, Pixels::maxSide));
  m_content = make<classic::BitmapData>(width, height);
  if (base) {
    if (base->width() == width && base->height() == height) {
      m_content->copyPixels(*base, {0, 0, static_cast<double>(width), static_cast<double>(height)}, {0, 0}, true);
    } else {
      // Each axis has its own factor, so a base of other proportions is stretched: 512 by 512 onto
      // 1024 by 512 is scaled by 2 and 1.
      const Matrix scaled{w / base->width(), 0, 0, h / base->height(), 0, 0};
      m_content->draw(*base, scaled, {}, classic::BitmapBlend::Normal, true);
    }
    // Taken from the surface, so it already has the fitted size, and copied, so later strokes do
    // not mark it.
    m_base = m_content->clone();
  }
  uiLog().debug("width: ", w, "...height: ", h, "...contentRatio: ", m_contentRatio, "...fitRatio: ", m_fitRatio,
              "...");
}

Ref<IBrush> CommonPaper::createCopyPixelsBrush(const BrushSource& source, int index, double density) {
  auto brush = place(index, make<CopyPixelsBrush>(m_contentRatio, m_fitRatio, m_content, source, density));
  uiLog().debug("Add copy-pixels brush [ ", index, " ]...");
  return brush;
}

Ref<IBrush> CommonPaper::createTransformationBrush(const std::vector<BrushSource>& sourceList, int index,
                                                   double density, double appendScaleLow,
                                                   double appendScaleHigh, bool rotatable) {
  auto brush = place(index, make<TransformationBrush>(m_contentRatio, m_fitRatio, m_content, sourceList, density,
                                                      appendScaleLow, appendScaleHigh, rotatable));
  uiLog().debug("Add transformation brush [ ", index, " ]...");
  return brush;
}

Ref<IBrush> CommonPaper::createEraseBrush(const Ref<DisplayObject>& source, int index, double density) {
  return place(index, make<EraseBrush>(m_contentRatio, m_fitRatio, density, m_content, source));
}

Ref<IBrush> CommonPaper::place(int index, Ref<BrushBase> brush) {
  // With three brushes held, 0 to 2 replace, 3 appends, and 4 throws because it would leave a gap.
  BrushList& list = *m_brushList;
  // A record holds the index in 16 bits.
  if (index < 0 || static_cast<std::size_t>(index) > list.size() || index > std::numeric_limits<std::int16_t>::max())
    throw std::out_of_range("brush index " + std::to_string(index) + " past the " +
                            std::to_string(list.size()) + " brushes");
  if (static_cast<std::size_t>(index) == list.size()) {
    list.push_back(brush);
  } else {
    list[static_cast<std::size_t>(index)] = brush;
  }
  // The current brush is the one in its slot, so that records name the brush that drew them.
  if (m_currBrush && index == m_brushIndex) {
    m_currBrush = brush;
    m_isEraseState = brushTypeOf(*brush) == StrokeBrushType::Erase;
  }
  return brush;
}

void CommonPaper::setBrushIndex(int index) {
  const BrushList& list = *m_brushList;
  // The logger's error throws, and the lines below rely on that: they read the slot and the brush
  // without another check.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[static_cast<std::size_t>(index)])
    uiLog().error("set brushIndex", "an inexistent brush...!!");
  m_brushIndex = index;
  m_currBrush = list[static_cast<std::size_t>(index)];
  m_isEraseState = brushTypeOf(*m_currBrush) == StrokeBrushType::Erase;
}

void CommonPaper::setStarted(bool started) {
  // Without this return a second start would add the frame step again.
  if (started == m_isStarted) return;
  m_isStarted = started;
  auto& frames = classic::ui::Framework::current().frames();
  if (started) {
    frames.add({this, &CommonPaper::update}, clockPriority);
  } else {
    frames.remove({this, &CommonPaper::update});
  }
}

void CommonPaper::update(double deltaTime) {
  // The fraction is dropped at each step and not carried over: ten frames of 16.7 milliseconds
  // move the clock by 160.
  const double time = std::trunc(m_currTime + deltaTime);
  // Past the largest int the clock stays at that value; a sum that is not a number, or is below
  // the range, leaves it unchanged.
  if (time >= std::numeric_limits<int>::min() && time <= std::numeric_limits<int>::max())
    m_currTime = static_cast<int>(time);
  else if (time > 0)
    m_currTime = std::numeric_limits<int>::max();
  m_count = 0;
}

StrokeRecord CommonPaper::recordOf(std::int8_t kind) {
  const BrushBase& brush = *m_currBrush;
  StrokeRecord record;
  record.kind = kind;
  record.brush = static_cast<std::int16_t>(m_brushIndex);
  record.brushType = brushTypeOf(brush);
  record.density = StrokeCodec::field(brush.m_density, StrokeRecord::valueFactor);
  record.scale = StrokeCodec::field(brush.m_scale, StrokeRecord::valueFactor);
  if (record.hasColor()) {
    record.color = brush.m_color;
    record.alpha = StrokeCodec::field(brush.m_alpha, StrokeRecord::valueFactor);
  }
  // The random angle is picked once, here, and stored, so undo, redo and playback repeat it
  // instead of turning the brush anew.
  if (record.hasAngle())
    record.angle = StrokeCodec::field(Random::current().next() * cachedTwoPI, StrokeRecord::angleFactor);
  return record;
}

// With the clock at 100, the records of one frame get 101, 102 and so on. If 20 of them reach 120
// and the clock then steps to 116, the next would be 117, so it is moved on to 121.
std::int32_t CommonPaper::nextTime() {
  if (m_count < std::numeric_limits<int>::max()) ++m_count;
  // Added in 64 bits, as two ints near their limit would overflow 32.
  std::int64_t time = std::int64_t{m_currTime} + m_count;
  // A frame of more records than the next frame's milliseconds would otherwise send times back.
  if (m_lastTime && time <= *m_lastTime) time = std::int64_t{*m_lastTime} + 1;
  m_lastTime = StrokeCodec::time(time);
  return *m_lastTime;
}

void CommonPaper::stamp(const StrokeRecord& record) {
  BrushBase& brush = *m_currBrush;
  // Saved here and put back after drawing, so the rounded values of a record cannot end up in the
  // brush and be rounded again by the next recordOf.
  const double density = brush.m_density, scale = brush.m_scale, alpha = brush.m_alpha;
  const std::uint32_t color = brush.m_color;
  drawRecord(brush, record, m_contentRatio);
  brush.m_density = density;
  brush.m_scale = scale;
  brush.m_alpha = alpha;
  brush.m_color = color;
}

bool CommonPaper::startDraw(double destX, double destY) {
  if (m_isDrawing || !m_currBrush) return false;
  m_isDrawing = true;
  StrokeRecord record = recordOf(StrokeRecord::point);
  record.x = StrokeCodec::field(destX, StrokeRecord::placeFactor);
  record.y = StrokeCodec::field(destY, StrokeRecord::placeFactor);
  record.time = nextTime();
  StrokeCodec::append(m_bytesA, record);
  stamp(record);
  return true;
}

void CommonPaper::drawLine(double currX, double currY, double prevX, double prevY) {
  // Outside a stroke (before it starts, or after a reset dropped it) a segment would start a stroke of its
  // own without a first point.
  if (!m_isDrawing || !m_currBrush) return;
  // The settings are read afresh for each segment, so a brush changed in mid-stroke applies from
  // the next segment on.
  StrokeRecord record = recordOf(StrokeRecord::segment);
  record.x = StrokeCodec::field(currX, StrokeRecord::placeFactor);
  record.y = StrokeCodec::field(currY, StrokeRecord::placeFactor);
  record.prevX = StrokeCodec::field(prevX, StrokeRecord::placeFactor);
  record.prevY = StrokeCodec::field(prevY, StrokeRecord::placeFactor);
  record.time = nextTime();
  StrokeCodec::append(m_bytesA, record);
  stamp(record);
}

void CommonPaper::endDraw() {
  uiLog().debug("end draw...");
  if (!m_isDrawing) return;
  // Every stroke has been undone, or none was held; -1 cannot index the list, so this case is
  // handled apart from the cut below.
  if (m_commandIndex == -1) {
    m_commandList.clear();
    m_bytesB.clear();
    m_commandLength = 0;
  } else if (m_commandIndex < m_commandLength - 1) {
    // With ends at bytes 99, 199 and 299 and two strokes undone, the shown index is 0: the bytes
    // are cut to 100 and the list to one end. A new stroke of 50 bytes then ends at 149, with
    // index 1 and length 2.
    const auto shown = static_cast<std::size_t>(m_commandIndex);
    m_bytesB.resize(m_commandList[shown] + 1);
    m_commandList.resize(shown + 1);
    m_commandLength = m_commandIndex + 1;
  }
  m_bytesB.insert(m_bytesB.end(), m_bytesA.begin(), m_bytesA.end());
  m_bytesA.clear();
  ++m_commandIndex;
  // An end is the position of the last byte, hence the minus 1. The stroke is not empty, because
  // startDraw appends its first point as it sets m_isDrawing.
  m_commandList.push_back(m_bytesB.size() - 1);
  ++m_commandLength;
  m_isDrawing = false;
}

void CommonPaper::showUpTo(int index) {
  // Here 0 stands for no stroke shown. It cannot be mistaken for a stroke's end, as one record
  // alone is longer than a byte.
  redraw(index < 0 ? std::size_t{0} : m_commandList[static_cast<std::size_t>(index)]);
}

void CommonPaper::undo() {
  if (m_commandIndex < 0) return;
  // The undone stroke keeps its bytes and its end, which is what redo goes back to until endDraw
  // cuts them off.
  --m_commandIndex;
  showUpTo(m_commandIndex);
}

void CommonPaper::redo() {
  if (m_commandIndex >= m_commandLength - 1) return;
  ++m_commandIndex;
  showUpTo(m_commandIndex);
}

void CommonPaper::reset() {
  clearContent();
  m_commandList.clear();
  m_bytesB.clear();
  m_commandLength = 0;
  m_currTime = 0;
  m_commandIndex = -1;
  m_bytesA.clear();
  m_isDrawing = false;
  // If the last time were kept, nextTime would push new records past the times of the dropped
  // strokes although the clock is back at 0.
  m_lastTime.reset();
}

void CommonPaper::setBytes(ByteArray bytes) {
  // Bytes past the first record that cannot be read would hide every stroke appended after them.
  bytes.resize(StrokeCodec::wholeLength(bytes));
  m_bytesB = std::move(bytes);
  m_commandList.clear();
  std::optional<std::int32_t> lastTime;
  for (std::size_t at = 0; at < m_bytesB.size();) {
    const std::size_t start = at;
    const auto record = StrokeCodec::read(m_bytesB, at);
    if (!record) break;
    // A point closes the stroke before it, and the last stroke is closed after the loop. With
    // points at bytes 0 and 60 of 100, the ends are 59 and 99.
    if (record->kind == StrokeRecord::point && start > 0) m_commandList.push_back(start - 1);
    // The largest time is kept and not simply the last, since given bytes need not be in order of
    // time.
    lastTime = lastTime ? std::max(*lastTime, record->time) : record->time;
  }
  if (!m_bytesB.empty()) m_commandList.push_back(m_bytesB.size() - 1);
  m_commandLength = static_cast<int>(m_commandList.size());
  m_commandIndex = m_commandLength - 1;
  // What follows comes after every time held, the stroke in progress included.
  if (m_isDrawing && m_lastTime) lastTime = lastTime ? std::max(*lastTime, *m_lastTime) : m_lastTime;
  m_lastTime = lastTime;
  showUpTo(m_commandIndex);
}

void CommonPaper::onDispose() {
  // Takes the frame step off the framework first, so that it is not called on a disposed paper.
  setStarted(false);
  PaperBase::onDispose();
}

}  // namespace app
