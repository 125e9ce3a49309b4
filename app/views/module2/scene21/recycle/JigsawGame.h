#pragma once

#include <array>
#include <numbers>

#include "app/views/components/base/DurvanGame.h"
#include "app/views/module2/scene21/Cell.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The gallery's jigsaw: a painting in four pieces that lie on its grey copy, fly apart after 2 s, and are
// dragged with one finger and turned with two until each snaps home. Sends "showCollection" (bubbling) once
// the last piece has glided home.
class JigsawGame : public DurvanGame {
 public:
  // The size of a loose piece.
  static constexpr double cellScale = 0.8;
  static constexpr int num = 2;
  // Every piece turns about half of it, whatever the size of its picture.
  static constexpr Point piv{319, 446};
  static constexpr double px = 161, py = 78;
  // A piece snaps home when dropped nearer than this, and turned less than `snapAngle` either way.
  static constexpr double snapDistance = 20;
  static constexpr double snapAngle = std::numbers::pi / 9;
  // The shadow of a held piece falls this far.
  static constexpr double shadowDistance = 10;

  explicit JigsawGame(Ref<AssetStore> am);

  // In the order (0, 0), (0, 1), (1, 0), (1, 1).
  const std::array<Ref<Cell>, num * num>& cells() const { return cellArr_; }
  bool ready() const { return ready_; }
  bool isPlaced(const Cell& cell) const;
  bool hasShadow(const Cell& cell) const;
  // The painting's quarter.
  Size size() const { return size_; }
  const Ref<Sprite>& playground() const { return playground_; }
  const Ref<Image>& greyPainting() const { return grey_; }
  const Ref<Image>& colorBG() const { return colorBG_; }

 private:
  void flyApart();
  void onCellTouch(TouchEvent& event, int index);
  void showShadow(int index);
  void hideShadow(int index);
  // Keeps the shadow falling down and to the right on the screen, however the piece is turned.
  void placeShadow(int index);
  void dropTest(int index);
  void win();

  Size size_;
  Ref<Sprite> gameSP_, backdrop_, okHolder_, playground_;
  Ref<Image> grey_, colorBG_;
  std::array<Ref<Cell>, num * num> cellArr_;
  std::array<Ref<Image>, num * num> shadows_;
  bool ready_ = false;
};

}  // namespace app
