#pragma once

#include <array>
#include <optional>

#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameSubscription.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The robe colour puzzle in the dressing scene's box: four robes to swap onto the slots of the sun, the moon,
// heaven and earth. Sends "allMatched" once all four are home and the glow is up.
class ClothPuzzle : public Sprite {
 public:
  static constexpr int robeCount = 4;
  static constexpr std::array<const char*, robeCount> keys{"日", "月", "天", "地"};
  static constexpr std::array<Point, robeCount> slotPoints{{{151, 95}, {330, 64}, {510, 95}, {689, 73}}};
  static constexpr std::array<Point, robeCount> stripPoints{{{238, 262}, {427, 233}, {608, 264}, {797, 242}}};
  static constexpr std::array<Point, robeCount> boxLightPoints{
      {{74, 257}, {309, 248}, {482, 257}, {671, 240}}};
  static constexpr int hintFrames = 300;

  explicit ClothPuzzle(Ref<AssetStore> am);

  // Moves the robes to their start slots and from then on takes touches.
  void activate();

  // The slot each robe starts on, none on its own; drawn from the app's random numbers.
  static std::array<int, robeCount> startArrangement();

  // The slot robe `robe` is on now.
  int slotOf(int robe) const { return robes_.at(robe).slot; }
  // Where robe `robe` rests on its slot now.
  Rect restRectOf(int robe) const { return restRect(robes_.at(robe)); }
  // Takes touches: no robe is on its way.
  bool ready() const { return ready_; }

 private:
  struct Robe {
    Ref<Image> picture, sign, strip, boxLight;
    Ref<Sprite> lights, stripClip;
    int slot = 0, own = 0;
    double width = 0, height = 0;
  };

  Ref<Image> picture(const std::string& name) const;
  Point restOf(const Robe& robe, int slot) const;
  Rect restRect(const Robe& robe) const;
  bool matched(const Robe& robe) const { return robe.sign && robe.sign->alpha() > 0; }
  std::optional<int> robeAt(Point point, std::optional<int> except) const;

  void arrived();
  void showKnowledge(const std::string& key);
  void onTouch(TouchEvent& event);
  void pick(const Touch& touch);
  void drop(Point at);
  void goBack();
  void swapped(int dragged, int other);
  void playLight(int robe);
  void allMatched();
  void onFrame();

  Ref<AssetStore> am_;
  Ref<Image> background_, glow_, bar_, hint_;
  Ref<Sprite> barHolder_, hintHolder_;
  Ref<TextField> barText_;
  std::array<Robe, robeCount> robes_;
  std::array<int, robeCount> start_{};
  double signWidth_ = 0, signHeight_ = 0;
  bool ready_ = false, firstMatch_ = false, glowing_ = false, hintRising_ = false;
  std::optional<int> dragged_;
  std::optional<int> dragTouch_;  // the touch that picked the robe; others wait until it ends
  Point dragStart_;
  int frameCount_ = 0;
  FrameSubscription hintFrame_{Phase::EnterFrame, {this, &ClothPuzzle::onFrame}};
};

}  // namespace app
