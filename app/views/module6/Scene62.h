#pragma once

#include <array>
#include <string>

#include "app/views/components/Prompt.h"
#include "app/views/components/base/DurvanScene.h"

namespace engine {
class TouchEvent;
}

namespace app {

class ArcherGame;

// The archery ground: the weapon rack under the pavilion, two warriors, the bow and the emperor. Things name
// themselves when tapped; the bow opens the archery game, and closing that game ends the scene.
class Scene62 : public DurvanScene {
 public:
  // The hot rectangles, in the order they are tested.
  static constexpr Rect gameArea{842, 218, 61, 352};
  static constexpr Rect kingArea{458, 468, 225, 236};
  static constexpr Rect instrumentArea{167, 68, 696, 232};
  static constexpr Rect weaponArea{121, 104, 710, 390};
  static constexpr std::array<Rect, 2> warriorArr{{{50, 273, 137, 211}, {858, 261, 137, 211}}};
  static constexpr int COLUMNS = 10;
  static constexpr Point bubbleAt{580, 540};
  static constexpr Point crawAt{840, 527};
  // From the emperor's top-left corner.
  static constexpr Point bagAt{130, 287};
  static constexpr std::array<Point, 3> arrowPosArr{{{1, 194}, {2, 147}, {42, 143}}};
  static constexpr const char* BOW = "弓";

  struct Weapon {
    const char* name;
    bool picture;  // a picture of the scene's store, else a text
  };
  static const std::array<Weapon, COLUMNS> weaponsname;
  static const std::array<const char*, 2> warriorTexts;
  static const char* const kingLine;
  static const char* const taskLine;
  static const char* const instrumentText;

  explicit Scene62(Ref<AssetStore> am);

  // The rack column under a design point's x.
  static int columnAt(double x);

  const Ref<ArcherGame>& game() const { return game_; }
  // The weapon bubble shown last, while it is up.
  Ref<Prompt> weaponP() const { return weaponP_.lock(); }
  // The bow's bubble is up and the whole display list takes no touches.
  bool bowPending() const { return bowPending_; }
  bool ready() const { return ready_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void onKingSaid();
  void onTaskSaid();
  void onTouch(TouchEvent& event);
  void onBow();
  void onBowSaid();
  void showWeapon(int column, Point at);
  void openGame();
  void closeGame();
  void onGameOver();
  void onGameRestart();

  Ref<ArcherGame> game_;
  // Weak: a bubble that has closed by itself is gone, and hiding it then does nothing.
  Weak<Prompt> weaponP_;
  bool bowPending_ = false;
  bool ready_ = false;
};

}  // namespace app
