#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/views/components/base/DurvanScene.h"

namespace engine {
struct Touch;
namespace classic {
class TimelineClip;
}
}  // namespace engine

namespace app {

class Prompt;

// The rear hall at dawn, the day's first scene: three layers that pan apart, four windows of which one is the
// emperor's bedroom today, three places that answer taps, and the attendant who walks in once the bedroom is
// found.
class Scene11 : public DurvanScene {
 public:
  static constexpr int WINDOW_COUNT = 4;
  // In the foreground, where the windows' centres stand.
  static constexpr std::array<double, WINDOW_COUNT> WINDOW_X{415, 630, 1040, 1250};
  static constexpr double WINDOW_Y = 250;
  // The places that answer a tap, in the order they are tested, in the foreground.
  static constexpr std::array<Rect, 3> ZONES{{{48, 209, 140, 134}, {746, 177, 158, 168}, {1481, 216, 128, 128}}};
  // A touch that ends nearer than this to its start is a tap.
  static constexpr double TAP_DISTANCE = 15;

  explicit Scene11(Ref<AssetStore> am);

  // Takes the attendant off the overlay layer. The clip outlives the scene, so this also serves a disposed one.
  void removeMC();

  // 0 or 3, drawn once.
  int rightWindow() const { return rightWindow_; }
  // Drags are allowed.
  bool ready() const { return ready_; }
  // Windows, places, the emperor and the lion answer taps.
  bool touchReady() const { return touchReady_; }
  bool found() const { return found_; }
  // The distinct lines and hints shown so far, each with where it was shown.
  std::size_t hintCount() const { return hintSet_.size(); }
  const Ref<classic::TimelineClip>& eunuch() const { return eunuch_; }
  // The layer of the windows and places; it moves with the pan.
  const Ref<Sprite>& foreground() const { return foreground_; }

  // Every assignment pans the layers as a drag of that many points.
  double offsetX() const { return offsetX_; }
  void setOffsetX(double value);

 protected:
  void init() override;

 private:
  void buildLayers();
  void buildWindows();
  void buildFigure();
  void startIntro();
  void startAutoPan();
  void endAutoPan();
  void onAutoPanEnd();
  void sayKingLine(Action then = {});
  void sayTaskLine(Action then = {});
  void onStoryOver();

  void drag(double dx);
  bool isTap(const Touch& touch) const;
  bool takesTaps() const { return ready_ && touchReady_; }
  void onTouch(TouchEvent& event);
  void onForegroundTouch(TouchEvent& event);
  void onWindowTouch(int window, TouchEvent& event);
  void onKingTouch(TouchEvent& event);
  void onLionTouch(TouchEvent& event);
  void toggleZone1();
  void onWindowTapped(int window);

  // Every line and hint but the attendant's.
  void showHint(const std::string& text, Point at, Sprite* parent, int align = 1, Action then = {},
                bool isTask = false);
  bool namesPicture(const std::string& text) const;

  void onFound();
  void afterPan();
  void afterZoomOut();
  void bringEunuch();
  void onEunuchClick();
  void sayEunuchLine();

  int rightWindow_ = 0;
  bool ready_ = false, touchReady_ = false, found_ = false;
  bool zone1Busy_ = false, shadowShown_ = false;
  std::optional<Point> dragStart_;
  double offsetX_ = 0;
  Tween autoPan_;

  Ref<Sprite> background_, middleground_, foreground_, king_;
  Ref<Image> gallery_, kingImage_, lionHead_, light_, shadow_, okEffect_;
  std::array<Ref<Sprite>, WINDOW_COUNT> windows_;
  double foregroundWidth_ = 0, backgroundWidth_ = 0;

  std::set<std::pair<std::string, std::string>> hintSet_;
  Weak<Prompt> bubble_;
  Ref<classic::TimelineClip> eunuch_;
};

}  // namespace app
