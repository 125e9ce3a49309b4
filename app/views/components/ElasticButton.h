#pragma once

#include <optional>
#include <string>

#include "app/Prelude.h"
#include "engine/core/Geometry.h"
#include "engine/core/Timer.h"
#include "engine/display/Sprite.h"

namespace engine {
class TouchEvent;
}

namespace app {

// The app's button. A press squeezes it, the release springs it back with a click sound, and only when the
// spring-back ends does it send CLICK, unless the finger was lifted more than 38 points from where it went
// down or the button can no longer be seen or touched. It takes no new press until 500 ms after that.
class ElasticButton : public Sprite {
 public:
  static constexpr const char* CLICK = "ElasticButtonClick";

  // How the button is drawn when its picture is missing or damaged: a rounded shape of the picture's size
  // with the label on it. It takes taps as the picture would.
  struct Plain {
    double width, height;
    std::string label;
  };
  static inline const Plain closeLook{80, 80, "关闭"};

  explicit ElasticButton(Ref<DisplayObject> img, Ref<DisplayObject> img2 = nullptr,
                         std::optional<Plain> plain = std::nullopt);

  // Without a new plain look the old one stays.
  void changeSkin(Ref<DisplayObject> img, Ref<DisplayObject> img2 = nullptr,
                  std::optional<Plain> plain = std::nullopt);

  bool enable() const { return enable_; }
  // False lets touches through to what lies below.
  void setEnable(bool value);

  // Free for the owner to tell several buttons apart.
  int index = 0;
  // The pressed look, shown on top while the button is down.
  Ref<DisplayObject> shadow;

 protected:
  void onDispose() override;

 private:
  void show(Ref<DisplayObject> img, Ref<DisplayObject> img2);
  static Ref<DisplayObject> drawPlain(const Plain& plain);
  void onTouch(TouchEvent& event);
  void onSqueezed();
  void springBack();
  void onSprungBack();
  bool reachable() const;
  void rearm();

  std::optional<Plain> plain_;
  bool enable_ = true;
  bool busy_ = false;
  std::optional<int> touchId_;  // the finger of the press under way
  std::optional<Point> pressPoint_;
  bool moved_ = false, squeezed_ = false, released_ = false;
  Ref<Timer> rearmTimer_;
};

}  // namespace app
