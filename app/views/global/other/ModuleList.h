#pragma once

#include <array>

#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace engine {
class TouchEvent;
}

namespace app {

class ElasticButton;

// The sundial: nine stops on an arc for the day, from the intro through the modules to the ending. The player
// drags the sun or taps an open stop, then presses play. It is built whole from the store and never updates.
class ModuleList : public Sprite {
 public:
  // Sent, not bubbling, when the player goes back to where they are and there is no background.
  static constexpr const char* CLOSE_MENU = "closeMenu";
  static constexpr int stopCount = 9;
  static constexpr double stopStep = 0.19;
  static constexpr double centerX = 484, centerY = 664, radius = 600;

  struct Stop {
    int moduleIndex;  // -1 for a cut-scene
    int firstScene;
    double pointerDegrees;
  };
  static const std::array<Stop, stopCount> stops;

  // The angle of stop `i` around the arc's centre.
  static double angleOf(int i) { return -2.3307963267948963 + stopStep * i; }

  explicit ModuleList(bool needBG = true);

  double crtR() const { return crtR_; }
  // Places the sun on the arc at that angle.
  void setCrtR(double value);

  bool isOpen(int stop) const { return open_[stop]; }
  int selected() const { return selected_; }
  bool moving() const { return moving_; }
  int savedStop() const { return savedStop_; }

  const Ref<Image>& sun() const { return sun_; }
  const Ref<Image>& stopPicture(int i) const { return stopPictures_[i]; }
  const Ref<ElasticButton>& playButton() const { return play_; }
  const Ref<Quad>& pointer() const { return pointer_; }

 protected:
  void onDispose() override;

 private:
  void readCode();
  Ref<Image> place(const std::string& name, double x, double y);
  void onSunTouch(TouchEvent& event);
  void onStopTouch(TouchEvent& event);
  void select(int stop);
  void glide();
  void onGlided();
  void onPlay();
  void closeSelf();

  const bool needBG_;
  std::array<bool, stopCount> open_{};
  int savedStop_ = 0, savedModule_ = -1, savedScene_ = 0;
  bool savedOnMap_ = false;
  int selected_ = 0;
  double crtR_ = 0;
  bool moving_ = false;
  std::array<Ref<Image>, stopCount> stopPictures_;
  Ref<Image> sun_;
  Ref<Quad> pointer_;
  Ref<ElasticButton> play_;
  Tween sunGlide_, pointerGlide_;
};

}  // namespace app
