#pragma once

#include <array>

#include "app/views/components/base/DurvanGame.h"
#include "engine/core/Geometry.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The picture behind the library's can: a rattle drum, a flute and a cricket hide in it. Each one tapped comes
// out and settles on its outline at the top; the third to settle wins the game.
class FindGame : public DurvanGame {
 public:
  // The things' key words, by index: they name the outlines ("-shadow") and the hints ("Hint").
  static constexpr std::array<const char*, 3> scrArr{"drum", "flute", "crickets"};
  static constexpr Rect rattleDrumStart{309, 211, 31, 95};
  static constexpr Rect fluteStart{651, 481, 42, 35};
  static constexpr int jumpGap = 165;
  static constexpr double bugBDestX = 75;
  static constexpr double bugBY = -32;
  // Frames from the building: the general hint goes, then the hints of what is still hidden come.
  static constexpr int GENERAL_HINT_UNTIL = 120;
  static constexpr int ITEM_HINTS_AT = 420;

  explicit FindGame(Ref<AssetStore> am = nullptr);

  // Found ones are moved out of reach.
  Rect rattleDrumArea = rattleDrumStart;
  Rect fluteArea = fluteStart;

  int count() const { return count_; }
  int checkCount() const { return checkCount_; }
  int jumpCount() const { return jumpCount_; }
  // Slot 0 is the general hint, slots 1 to 3 those of the things; none when not shown.
  const Ref<Image>& hint(int slot) const { return hintArr_.at(slot); }

 private:
  void onFrame();
  void onTouch(TouchEvent& event);
  void onBugTouch(TouchEvent& event);
  // The drum (0) or the flute (1).
  void find(int index);
  void onBugPlayed();
  void jump();
  void onJumped();
  void addHint(int slot);
  void clearHint(int slot);
  void checkResult();

  int count_ = 0, checkCount_ = 0, jumpCount_ = 0;
  std::array<Ref<Image>, 4> hintArr_;
  // A shown slot's blink direction (true: brightening); set for good once the slot is cleared.
  std::array<bool, 4> reverseArr_{};
  std::array<Ref<Image>, 3> shadows_;
  std::array<Ref<Image>, 2> things_;
  // The drum's and the flute's widths at scale 1.
  std::array<double, 2> fullWidths_{};
  Ref<MovieClip> bugS_, bugB_;
};

}  // namespace app
