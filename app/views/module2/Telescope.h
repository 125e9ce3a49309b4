#pragma once

#include <numbers>

#include "app/manager/LoadManager.h"
#include "app/views/components/base/DurvanGame.h"
#include "app/views/module2/ViewHolder.h"
#include "engine/core/Geometry.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The study's telescope: the tube pulled out zooms into a far view, the focus ring turned sharpens it, and at
// full zoom and sharp focus the ring locks and a tap finds the lion hidden in the view. Won once the tube and
// the ring have both been moved. The two pictures are read from the application directory at each opening.
class Telescope : public DurvanGame {
 public:
  // Bubbling, once a game, when the lion is found.
  static constexpr const char* LION_FOUND = "lionFound";
  static constexpr const char* VIEW = "assets/dynamic/view.jpg";
  static constexpr const char* BLURRED_VIEW = "assets/dynamic/view2.jpg";

  // The inner section's travel; full zoom at its end.
  static constexpr double maxY = 150;
  // The middle section follows the inner one this far.
  static constexpr double MIDDLE_TRAVEL = 84;
  static constexpr Point HOLDER_AT{687, 545};
  static constexpr double HOLDER_ROTATION = -2 * std::numbers::pi / 5;
  static constexpr Point MASK_AT{99, 54};
  static constexpr double VIEW_PORT = 440;
  // Nearer to the eyepiece's centre a touch pans; farther it turns the ring.
  static constexpr double RING_RADIUS = 210;
  // In the stage's device pixels.
  static constexpr double TAP_PIXELS = 10;
  // In the picture's coordinates.
  static constexpr Rect lionRect{250, 167, 64, 84};
  static constexpr double LOCK_BELOW = 0.01;
  static constexpr int HINT_DELAY = 105;
  static constexpr double HINT_STEP = 0.05;

  explicit Telescope(Ref<AssetStore> am = nullptr);

  // The eyepiece's centre: the centre of the view, the rings and the touch radius.
  Point centerPT;

  double extension() const { return extension_; }
  // Radians, within -pi..pi.
  double ringAngle() const { return ringAngle_; }
  // None before the first tube or ring move.
  std::optional<double> lastBlur() const { return blur_; }
  bool isZoomed() const { return isZoomed_; }
  bool isRingMoved() const { return isRingMoved_; }
  bool ringBlock() const { return ringBlock_; }
  bool lionFound() const { return lionFound_; }
  // Both pictures have arrived and the view shows.
  bool ready() const { return ready_; }
  // A picture could not be had; the game can only be closed.
  bool failed() const { return failed_; }

  const Ref<ViewHolder>& view() const { return view_; }
  const Ref<Sprite>& holder() const { return holder_; }
  const Ref<Image>& ringOut() const { return ringOut_; }

 protected:
  void onDispose() override;

 private:
  enum class RingMode { None, Pan, Turn };

  void onView(const LoadData& data);
  void onBlurredView(const LoadData& data);
  void onLoadError(const std::string& failure);
  void showView();
  void turnSpinner();

  void onTubeTouch(TouchEvent& event);
  void moveTube(double delta);
  void onRingTouch(TouchEvent& event);
  void turnRing(const Touch& touch);
  void updateBlur();
  void findLion(Point global);
  void onHintFrame();

  Ref<ViewHolder> view_;
  Ref<Image> ringIn_, ringOut_, tele2_, tele3_, spinner_;
  Ref<Sprite> holder_, hint_;
  Ref<MovieClip> eye_;
  Ref<Image> hintHand_, hintRing_;
  Ref<Texture> viewTexture_, blurredTexture_;

  double extension_ = 0, ringAngle_ = 0;
  std::optional<double> blur_;
  bool isZoomed_ = false, isRingMoved_ = false, ringBlock_ = false;
  bool handMoved_ = false, ringMoved_ = false;
  bool lionFound_ = false, ready_ = false, failed_ = false;
  RingMode mode_ = RingMode::None;
  Point touchStart_;
  int hintCount_ = 0;
  bool hintFadingOut_ = false;
};

}  // namespace app
