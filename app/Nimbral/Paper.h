#pragma once

#include <vector>

#include "app/Prelude.h"
#include "engine/classic/Classic.h"

namespace engine::classic::ui {
class Framework;
class TouchNotice;
class UiTouch;
}  // namespace engine::classic::ui

namespace app {

// The surface the player writes on over a memorial page, with a speed-sensitive ink brush: every movement of
// the finger lays a trail of faint blurred dabs from the last point to the new one, thinner the faster it
// goes. The ink lives in one transparent bitmap of 1024 by 508 pixels, one pixel a unit of the paper's own
// space; only clearing takes it away.
class Paper : public classic::Sprite {
 public:
  static constexpr const char* PAPER_DIRTY = "paperDirty";

  static constexpr double defaultScale = 0.8;
  // Scale lost per point of movement within one move.
  static constexpr double cx = 0.02;
  static constexpr double brushMin = 0.08;
  static constexpr double brushAlpha = 0.3;
  static constexpr double brushBlur = 2;
  // Spacing of the stamped dabs along a movement.
  static constexpr double midu = 1;
  static constexpr int surfaceWidth = 1024, surfaceHeight = 508;
  // Above the framework's own touch handling.
  static constexpr int touchPriority = 1000000;

  // What the last move drew: its length, how many parts it was cut into, the target and new scale, and
  // each stamp between the two points with its scale.
  struct Stamp {
    Point at;
    double scale;
  };
  struct Step {
    double d = 0;
    int n = 0;
    double target = 0, scale = 0;
    std::vector<Stamp> stamps;
  };

  Paper();

  // Erases all ink, if any touch has landed since the paper was built or last cleared.
  void clear();
  // Lets go of the ink and listens to nothing more; the paper is not used afterwards.
  void kill();

  bool dirty() const { return dirty_; }
  bool translating() const { return translating_; }
  bool killed() const { return killed_; }
  const Ref<classic::BitmapData>& surface() const { return surface_; }
  const Ref<classic::Bitmap>& cursor() const { return cursor_; }
  const Step& lastStep() const { return lastStep_; }

 protected:
  void onDispose() override;

 private:
  Ref<classic::Bitmap> newDab() const;
  void onNewTouch(classic::ui::TouchNotice& notice);
  void onMove(classic::ui::TouchNotice& notice);
  void onRelease(classic::ui::TouchNotice& notice);
  void onClear();
  void onTranslate(Event& event);
  void stopListening();

  Weak<classic::ui::Framework> framework_;
  Ref<const classic::BlurFilter> blur_;
  Ref<classic::Sprite> holder_, stamps_;
  Ref<classic::Bitmap> cursor_, view_;
  Ref<classic::BitmapData> surface_;
  Weak<classic::ui::UiTouch> stroke_;
  Point previous_{};
  double previousScale_ = 1;
  bool dirty_ = false, translating_ = false, killed_ = false;
  Step lastStep_;
};

}  // namespace app
