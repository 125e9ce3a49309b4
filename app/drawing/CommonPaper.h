#pragma once

#include <optional>

#include "app/drawing/supportClasses/PaperBase.h"

namespace app {

// The recording paper: it draws strokes with its numbered brushes, writes every point and segment it draws as
// a stroke record with a time on its own clock, and holds the finished strokes for undo and redo.
//
// Positions are in paper units: the paper is `paperWidth` / `pixelRatio` by `paperHeight` / `pixelRatio` of
// them. The surface is fitted within `maxSize` pixels on its longer side.
class CommonPaper : public PaperBase {
 public:
  // The clock steps before the framework's delayed calls.
  static constexpr int clockPriority = 80000;

  CommonPaper(int paperWidth, int paperHeight, double pixelRatio = 1, Ref<classic::BitmapData> base = nullptr,
              int maxSize = 1024);

  // Each new brush gets the surface and both ratios. A brush goes to an index that holds one, which it
  // replaces, or to the next free one; any other index throws `std::out_of_range`.
  Ref<IBrush> createCopyPixelsBrush(const BrushSource& source, int index, double density);
  Ref<IBrush> createTransformationBrush(const std::vector<BrushSource>& sourceList, int index, double density,
                                        double appendScaleLow = 0, double appendScaleHigh = 0,
                                        bool rotatable = true);
  Ref<IBrush> createEraseBrush(const Ref<DisplayObject>& source, int index, double density);

  int brushIndex() const { return m_brushIndex; }
  // Selects the brush at the index; an index without a brush throws through the framework's logger.
  void setBrushIndex(int index);
  // None until a brush is selected.
  Ref<IBrush> currBrush() const { return m_currBrush; }
  bool isEraseState() const { return m_isEraseState; }
  bool isDrawing() const { return m_isDrawing; }

  bool isStarted() const { return m_isStarted; }
  // Runs the clock on the framework's frame steps, or stops it where it stands.
  void setStarted(bool started);
  // The clock's frame step: the frame's milliseconds, cut to whole ones.
  void update(double deltaTime);
  int currTime() const { return m_currTime; }

  // Starts a stroke with its first point. False, with nothing recorded or drawn, while a stroke is in
  // progress or with no brush selected.
  bool startDraw(double destX, double destY);
  // Adds a segment to the stroke in progress; nothing outside a stroke.
  void drawLine(double currX, double currY, double prevX, double prevY);
  // Finishes the stroke in progress, dropping the strokes undone before it, and shows it.
  void endDraw();
  void undo();
  void redo();
  // Clears the surface and drops every stroke, the one in progress too, and sets the clock back to 0.
  void reset();

  // The records of the held strokes.
  const ByteArray& bytes() const { return m_bytesB; }
  // Holds these records in place of the strokes held, up to the first record that cannot be read. Each
  // point record starts a stroke; all of them are shown.
  void setBytes(ByteArray bytes);

  int commandLength() const { return m_commandLength; }
  int commandIndex() const { return m_commandIndex; }

 protected:
  void onDispose() override;

 private:
  Ref<IBrush> place(int index, Ref<BrushBase> brush);
  // A record of the current brush's settings, its values cut into their fields.
  StrokeRecord recordOf(std::int8_t kind);
  // The next record's time: the clock plus the running number, and always after the last record's.
  std::int32_t nextTime();
  // Draws a record just made with the current brush, whose own settings are kept.
  void stamp(const StrokeRecord& record);
  // Replays the strokes up to the shown one.
  void showUpTo(int index);

  Ref<BrushBase> m_currBrush;
  int m_commandLength = 0;
  int m_commandIndex = -1;
  std::vector<std::size_t> m_commandList;  // each held stroke's last byte in the record bytes
  ByteArray m_bytesA;               // the stroke in progress
  bool m_isDrawing = false;
  bool m_isEraseState = false;
  bool m_isStarted = false;
  int m_currTime = 0;
  int m_count = 0;  // records since the clock's last step
  std::optional<std::int32_t> m_lastTime;  // of the last record made or held
};

}  // namespace app
