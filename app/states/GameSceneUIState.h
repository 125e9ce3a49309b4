#pragma once

#include <string>
#include <vector>

#include "app/Prelude.h"
#include "app/states/GameSceneAUIState.h"
#include "engine/classic/ui/Framework.h"

namespace engine::classic {
class BitmapData;
class Shape;
}  // namespace engine::classic

namespace app {

class CommonPaper;

// The recording board's page: its backdrop, the memorial's page, the hint the player steps through and, over
// them, the surface of the recording paper, which records every stroke drawn on it with the brush selected.
// The eraser shows a ring where it erases. On "takePhoto" the page is photographed into the album. The paper
// and its strokes stay with the `DrawingManager` when the page closes.
class GameSceneUIState : public classic::ui::State {
 public:
  static constexpr const char* PAPER_DIRTY = "paperDirty";
  // Sent at the start of every stroke.
  static constexpr const char* START_DRAW = "startDraw";

  // The container's top edge, in design points.
  static constexpr double top = 127;
  static constexpr Point pageAt{0, 35}, drawingAt{0, 35};
  // Above the framework's own touch handling.
  static constexpr int touchPriority = 1000000;
  // The eraser ring: its outline and fill; its radius is the brush's scale times this.
  static constexpr double ringLine = 1.4, ringLineAlpha = 0.9, ringFillAlpha = 0.15, ringPerScale = 10;
  static constexpr std::uint32_t ringLineColor = 0x000000, ringFillColor = 0xDDDD44;
  // Where the notice of a photo that was not saved shows on the board's root: the page has closed by then.
  static constexpr Point noticeAt{512, 384};

  // The hint shown, 0 to 3; -1 for none.
  int hint() const { return mHints.shown; }
  const Ref<classic::ui::Container>& drawingArea() const { return mDrawingArea; }
  // The picture that shows the paper's surface.
  const Ref<classic::Bitmap>& surface() const { return mSurface; }
  // None but while the eraser is pressed on the surface.
  const Ref<classic::Shape>& ring() const { return mRing; }
  // The last photo taken, none before the first.
  const Ref<classic::BitmapData>& photo() const { return mPhoto; }

 protected:
  void enter() override;
  void exit() override;

 private:
  void onNextTip();
  void onTakePhoto();
  void onNewTouch(classic::ui::TouchNotice& notice);
  void onMove(classic::ui::TouchNotice& notice);
  void onRelease(classic::ui::TouchNotice& notice);
  // The point of the paper, in paper units, under a point of the screen.
  Point onPaper(Point screen) const;
  bool onSurface(Point screen) const;
  // Ends the stroke in progress and lets go of its touch.
  void endStroke();
  void removeRing();

  int mIndex = 0;
  GameSceneAUIState::Hints mHints;
  Ref<CommonPaper> mPaper;
  Ref<classic::ui::Container> mDrawingArea;
  Ref<classic::Bitmap> mSurface;
  Ref<classic::Shape> mRing;
  Weak<classic::ui::UiTouch> mStroke;
  Point mLast{};  // the stroke's last screen position
  Ref<classic::BitmapData> mPhoto;
};

}  // namespace app
