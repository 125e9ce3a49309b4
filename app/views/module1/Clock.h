#pragma once

#include "app/views/components/base/DurvanGame.h"
#include "engine/core/Geometry.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The bedroom's alarm clock: rolling its wheel leftward winds the hands from the drawn start time on to five
// o'clock, which shows an information panel whose text links to the handbook.
class Clock : public DurvanGame {
 public:
  // The wheel's two kinds of picture repeat by these widths.
  static constexpr double LACE_WIDTH = 72;
  static constexpr double WORD_WIDTH = 484;
  // Where a drag rolls the wheel.
  static constexpr Rect hotarea{283, 318, 435, 188};
  // The link in the information text, in that picture's coordinates.
  static constexpr Rect contentArea{337, 8, 218, 93};
  // Five o'clock, as the minute hand's degrees.
  static constexpr int SET_TIME = 1800;
  // The information text was tapped on its link (not bubbling).
  static constexpr const char* GOTO_BOOK = "gotoBook";

  explicit Clock(Ref<AssetStore> am = nullptr);

  // Draws a start time from 1:00 to a little before 3:00.
  void reset();
  int crtTime() const { return crtTime_; }

  // The clock has been set to five o'clock.
  bool ended = false;

 private:
  void onTouch(TouchEvent& event);
  void roll(int dx);
  void setTime(int time);
  void showHands();
  void onSet();
  void showInfo();
  void onInfoTouch(TouchEvent& event);
  void onFrame();

  int crtTime_ = 0;
  bool isMoved_ = false;
  bool isDown_ = false;
  int count_ = 0;
  double fingerStep_ = -5;

  Ref<Sprite> face_, wheel_, hint_, info_;
  Ref<Image> hourHand_, minHand_, finger_, infoContent_;
  std::vector<Ref<Image>> laces_, words_;
};

}  // namespace app
