#pragma once

#include <optional>

#include "app/drawing/CommonPaper.h"
#include "engine/classic/ui/DelayTimer.h"

namespace app {

// Draws a recording again in real time, onto its paper's surface with its paper's brushes: it reads the
// records a span at a time and schedules each one's draw at its recorded time, from the start of playback.
// Once the last record is due it calls the callback.
class DrawingPlayer : public PaperBase {
 public:
  // The player's timer steps with the framework's delayed calls.
  static constexpr int timerPriority = 8000;

  // Clears the paper's surface at once, but plays nothing yet. No bytes, or an interval that is not above 0
  // and a millisecond or more, throw through the framework's logger. Bytes that end inside a record or hold
  // an unknown kind or type are played up to there.
  DrawingPlayer(const Ref<CommonPaper>& paper, const std::optional<ByteArray>& sourceBytes,
                double intervalLength = 8, Action callback = nullptr);

  // Plays from the start, stopping any playback first.
  void play();
  // Cancels every scheduled draw and clears the surface.
  void stop();

  double timeScale() const { return m_delay->timeScale(); }
  void setTimeScale(double scale) { m_delay->setTimeScale(scale); }
  bool paused() const { return m_delay->paused(); }
  void setPaused(bool paused) { m_delay->setPaused(paused); }
  // The timer's clock, in seconds.
  double intervalTime() const { return m_delay->clock() * 0.001; }
  // The last record's time, in seconds.
  double totalTime() const { return m_totalTime * 0.001; }

 protected:
  void onDispose() override;

 private:
  // Schedules the records of the next span and what follows it: the span after, or the callback.
  void readSpan();

  double m_intervalLength;
  std::int32_t m_totalTime = 0;
  std::int64_t m_goalTime = 0;  // the end of the span read last
  std::size_t m_position = 0;   // in the record bytes
  Action m_callback;
  Ref<classic::ui::DelayTimer> m_delay = make<classic::ui::DelayTimer>(timerPriority);
};

}  // namespace app
