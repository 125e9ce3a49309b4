#pragma once

#include "app/Prelude.h"
#include "engine/classic/Classic.h"

namespace engine::classic {
class TimelineClip;
}

namespace app {

class Star;

// The studio logo, the first screen: a dark cover fades off the background while a field of twinkling dots
// turns and spreads, with the animated logo in the middle. After 3.2 s it hands back through its callback.
class VX_Logo : public classic::Sprite {
 public:
  static constexpr int starNum = 400;
  // Degrees a frame.
  static constexpr double SpeedR = 0.15;

  explicit VX_Logo(Action callback);

  bool blinking() const { return blinking_; }
  const Ref<classic::Sprite>& starLayer() const { return starLayer_; }
  const std::vector<Ref<Star>>& stars() const { return stars_; }

 private:
  void onFrame();
  void onClipFrame();
  void fadeStars();
  void fadeLogo();
  void finish();
  void onDispose() override;

  Ref<classic::Shape> background_;
  Ref<classic::Shape> cover_;
  Ref<classic::Sprite> starLayer_;
  std::vector<Ref<Star>> stars_;
  Ref<classic::TimelineClip> clip_;
  bool blinking_ = true;
  Action callback_;
};

}  // namespace app
