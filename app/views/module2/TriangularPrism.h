#pragma once

#include <array>
#include <utility>

#include "app/views/components/base/DurvanGame.h"
#include "engine/anim/Tween.h"
#include "engine/core/Geometry.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The study's prism: a finger held anywhere shines light from its side into the prism, which sends a beam out
// by its optics; a drag on the prism turns it. A dragon that the beam rests on long enough lights up; once
// all nine are lit the game sends "addCard", and the host answers with `addDragonWall`, which makes it won.
class TriangularPrism : public DurvanGame {
 public:
  static constexpr int DRAGONS = 9;
  // Sent when the ninth dragon lights (not bubbling).
  static constexpr const char* ADD_CARD = "addCard";
  // Where the light goes through.
  static constexpr Point CENTRE{512, 384};
  // A dragon grows from the 17th frame in a row that the beam rests on it.
  static constexpr int WAIT_FRAMES = 15;
  // Its level, in hundredths, at which it lights.
  static constexpr int LIGHT_LEVEL = 40;

  explicit TriangularPrism(Ref<AssetStore> am = nullptr);

  // The outgoing angle for a source at `theta` through a prism turned to `phi`, wrapped into -pi..pi.
  static double applyAngle2(double theta, double phi);
  // The first dragon whose range holds `angle` strictly inside, or -1.
  int areaIndexOf(double angle) const;

  // The wall, and then the game is won. The host calls it once it has granted the rewards of "addCard".
  void addDragonWall();

  double crtRotation() const { return crtRotation_; }
  int crtAreaIndex() const { return crtAreaIndex_; }
  int lastAreaIndex() const { return lastAreaIndex_; }
  int areaCount() const { return areaCount_; }
  int count() const { return count_; }
  // How far dragon `d` has been lit, 0 to 1.
  double litLevel(int d) const { return levels_.at(d) / 100.0; }

  // The top-left corner of each dragon's picture.
  std::array<Point, DRAGONS> posArr{{{376, 10},
                                     {631, 34},
                                     {778, 206},
                                     {761, 410},
                                     {527, 560},
                                     {250, 551},
                                     {25, 428},
                                     {18, 225},
                                     {141, 34}}};
  // The outgoing angles that rest on each dragon, ends excluded, tested in this order.
  std::array<std::pair<double, double>, DRAGONS> angleArr{{{-1.94, -1.37},
                                                           {-1.1, -0.61},
                                                           {-0.41, -0.04},
                                                           {0.16, 0.5},
                                                           {0.82, 1.35},
                                                           {1.88, 2.34},
                                                           {2.61, 2.94},
                                                           {-3.11, -2.81},
                                                           {-2.58, -2.2}}};

 protected:
  void onCloseClick(Event& event) override;

 private:
  struct Dragon {
    Ref<Image> picture, glow;
    Ref<Sprite> glowGroup;
  };

  void onTouch(TouchEvent& event);
  void turnPrism(const Touch& touch);
  void lightOn(const Touch& touch);
  void lightOff();
  void onFrame();
  void addColor(double angle);
  void fadeGlowGroup(int d, double alpha);
  void light(int d);
  void allLit();
  void showWall();
  void wallDone();

  std::array<Dragon, DRAGONS> dragons_;
  // In hundredths, counted here: a shown opacity drifts with each step and is no count to test against.
  std::array<int, DRAGONS> levels_{};
  Ref<Image> lightInput_, lightOut_, prism_;
  Tween inFade_, outFade_;
  double crtRotation_ = 0;
  int crtAreaIndex_ = 0;
  int areaCount_ = 0;
  int lastAreaIndex_ = -1;
  int count_ = 0;
  bool allLit_ = false, wallStarted_ = false;
};

}  // namespace app
