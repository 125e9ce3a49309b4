#pragma once

#include <array>

#include "app/views/components/base/DurvanGame.h"
#include "engine/anim/Tween.h"
#include "engine/core/Geometry.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The study's thermometer: five things of known temperature to drag onto the pans of their marks. Each one
// placed lights its row and sets the mercury to its temperature; the fifth wins, and the board gives way to a
// picture that explains the thermometer.
class ThermoMeter : public DurvanGame {
 public:
  static constexpr int ITEMS = 5;
  // From the top mark down.
  static constexpr std::array<const char*, ITEMS> itemsStrArr{"boiling", "tea", "body", "ice", "snowman"};
  static constexpr std::array<double, ITEMS> tempArr{100, 70, 37, 0, -20};
  // Where each thing and its outline lie at first, top-left.
  static constexpr std::array<Point, ITEMS> itemsPosArr{
      {{804, 435}, {715, 0}, {691, 298}, {673, 661}, {835, 160}}};
  // The finger must lift inside its own thing's rectangle.
  static constexpr std::array<Rect, ITEMS> targetArr{{{329, 139, 135, 130},
                                                      {471, 268, 145, 134},
                                                      {287, 346, 151, 125},
                                                      {454, 439, 135, 136},
                                                      {308, 569, 143, 135}}};
  // From the target's corner to where the placed thing rests, at scale 0.7.
  static constexpr std::array<Point, ITEMS> restOffsets{
      {{22, -12}, {20, -16}, {40, 14}, {-13, 53}, {31, -12}}};
  static constexpr std::array<Point, ITEMS> panPosArr{
      {{320, 130}, {445, 233}, {281, 339}, {421, 430}, {300, 536}}};
  static constexpr std::array<double, ITEMS> lineYArr{225, 316, 415, 528, 592};
  static constexpr std::array<double, ITEMS> lineLengthArr{94, 219, 56, 198, 78};
  static constexpr double lineX = 231;
  static constexpr Point MERCURY_AT{172, 169};
  static constexpr double MERCURY_HEIGHT = 454;
  static constexpr double MIN_TEMP = -30, MAX_TEMP = 120;

  explicit ThermoMeter(Ref<AssetStore> am = nullptr);

  // Clamped to the scale; the mercury moves there in 1 s from wherever it stands.
  void setTemp(double t);
  double temp() const { return temp_; }
  int count() const { return count_; }

  // Where the column's window starts within the column picture for temperature `t`.
  static double mercuryTop(double t) { return (MAX_TEMP - t) / (MAX_TEMP - MIN_TEMP) * MERCURY_HEIGHT; }
  // The top of the mercury as shown, on the board.
  double mercuryLevel() const;

  Ref<Sprite> board() const { return board_; }
  Ref<Sprite> thing(int i) const { return things_.at(i); }
  Ref<Sprite> lightOf(int i) const { return lights_.at(i); }

 protected:
  void onDispose() override;

 private:
  void onThingTouch(int i, TouchEvent& event);
  void check(int i, Point at);
  void place(int i);
  void placed(int i);
  void win();
  void fadeBoard();
  void showIntro();

  Ref<Sprite> board_, mercury_, thingsGroup_;
  std::array<Ref<Sprite>, ITEMS> things_, lights_;
  std::array<Rect, ITEMS> lightBounds_{};
  Tween waitFade_;
  double temp_ = 0;
  int count_ = 0;
};

}  // namespace app
