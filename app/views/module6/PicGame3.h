#pragma once

#include <array>
#include <optional>

#include "app/views/components/base/DurvanGame.h"
#include "engine/display/TouchEvent.h"

namespace app {

// The gallery's cut-out game: five figures wait beside the painting on their outline marks and are dragged
// onto their places, each by a finger of its own. Sends "showCollection" (bubbling) when won.
class PicGame3 : public DurvanGame {
 public:
  static constexpr int num = 5;
  static constexpr double picX = 161, picY = 77;
  static constexpr std::array<Point, num> startPoints{{{607, 139}, {797, 182}, {630, 275}, {748, 378}, {630, 511}}};
  static constexpr std::array<Point, num> targetPoints{{{264, 378}, {219, 498}, {152, 206}, {219, 111}, {152, 496}}};

  explicit PicGame3(Ref<AssetStore> am);

  // Cut-out k (0 to 4) and whether it is placed.
  const Ref<Image>& piece(int k) const { return pieces_.at(k).picture; }
  bool placed(int k) const { return checkArr_.at(k); }
  // Where cut-out k snaps in: at its target point, of its own size.
  Rect targetRect(int k) const;

 private:
  struct Piece {
    Ref<Image> picture;
    std::optional<int> touch;  // the finger that drags it
  };

  void onPieceTouch(TouchEvent& event, int k);
  void drop(int k);
  void win();

  Ref<Sprite> marks_, piecesHolder_;
  Ref<Image> art_;
  std::array<Piece, num> pieces_;
  std::array<bool, num> checkArr_{};
};

}  // namespace app
