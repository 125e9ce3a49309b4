/*
 * Replays stroke records at their recorded times, using the content, brushes and ratios of a given
 * paper. The bytes are read one span at a time: readSpan schedules a draw for each record due,
 * then itself for the next span or, in the last span, the callback. m_position and m_goalTime
 * carry the progress between spans, and stop sets both back.
 */
#include "app/drawing/DrawingPlayer.h"

#include <cmath>

#include "engine/classic/ui/Framework.h"

namespace app {

namespace {

const classic::ui::Logger& uiLog() { return classic::ui::Framework::current().log(); }

}  // namespace

// The base class is built before the checks in the body, so a null paper gets ratio 1 until the
// logger's error throws.
DrawingPlayer::DrawingPlayer(const Ref<CommonPaper>& paper, const std::optional<ByteArray>& sourceBytes,
                             double intervalLength, Action callback)
    : PaperBase(paper ? paper->contentRatio() : 1),
      m_intervalLength(intervalLength),
      m_callback(std::move(callback)) {
  if (!sourceBytes) uiLog().error("constructor", "source bytes can't be null!!");
  if (!paper) uiLog().error("constructor", "the paper can't be null!!");
  // A span shorter than a millisecond would never reach the end.
  if (!(intervalLength * 1000 >= 1 && std::isfinite(intervalLength)))
    uiLog().error("constructor", "the interval must be a millisecond or more!!");
  m_fitRatio = paper->fitRatio();
  m_content = paper->content();
  m_brushList = paper->brushes();
  if (paper->base()) m_base = paper->base()->clone();
  clearContent();
  m_bytesB = *sourceBytes;
  // Whole records only; the time of the last of them, its last 4 bytes, is the total time.
  std::size_t whole = 0;
  while (const auto record = StrokeCodec::read(m_bytesB, whole)) m_totalTime = record->time;
  m_bytesB.resize(whole);
  m_position = m_bytesB.size();
}

void DrawingPlayer::play() {
  // Cancels what is still scheduled, so playing again starts over instead of running two replays
  // at once.
  stop();
  readSpan();
}

void DrawingPlayer::stop() {
  m_delay->cancelAll();
  m_goalTime = 0;
  m_position = 0;
  clearContent();
}

void DrawingPlayer::readSpan() {
  const std::int64_t start = m_goalTime;
  const double interval = std::trunc(m_intervalLength * 1000);
  // With a span of 1 second and a total of 2500 milliseconds, the goals are 1000, 2000 and 2500.
  // Comparing as doubles keeps a huge interval away from the integer cast.
  m_goalTime = interval >= double(m_totalTime) - double(start) ? std::int64_t{m_totalTime}
                                                               : start + static_cast<std::int64_t>(interval);
  const auto inMilliseconds = [](std::int64_t ms) { return static_cast<double>(ms) * 0.001; };
  while (true) {
    std::size_t at = m_position;
    const auto record = StrokeCodec::read(m_bytesB, at);
    if (!record) break;
    // A record naming no brush of its type ends the drawing there.
    const Ref<BrushBase> brush = brushFor(*record);
    if (!brush) break;
    if (record->time > m_goalTime) break;  // read again by the next span
    // Moved only once the record is accepted, so one that is due later stays unread.
    m_position = at;
    // Delays count from the start of the span: a record at 1300 in the span from 1000 waits 0.3
    // seconds. Brush and record are captured by value, as both locals are gone when the call runs.
    m_delay->call(inMilliseconds(record->time - start),
                  {this, [this, brush, values = *record] { drawRecord(*brush, values, m_contentRatio); }});
    if (record->time >= m_totalTime) break;
  }
  // One millisecond beyond the span, 1.001 seconds for 1 second, so that a record due exactly at
  // the goal comes first.
  const double next = inMilliseconds(m_goalTime - start + 1);
  if (m_goalTime < m_totalTime) {
    m_delay->call(next, {this, &DrawingPlayer::readSpan});
    uiLog().debug("[ drawing action number ]: ", m_delay->pending(), "...[ goalTime ]: ",
                inMilliseconds(m_goalTime));
  } else {
    // This depends on time alone, so the callback also comes when the reading broke off at a
    // record without a brush.
    if (m_callback) m_delay->call(next, m_callback);
    uiLog().debug("[ drawing action number ]: ", m_delay->pending(), "...[ goalTime(finish) ]: ",
                inMilliseconds(m_goalTime));
  }
}

void DrawingPlayer::onDispose() {
  // The scheduled calls point to this player, so they are cancelled before the base class lets go
  // of its parts.
  stop();
  PaperBase::onDispose();
}

}  // namespace app
