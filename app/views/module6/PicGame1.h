#pragma once

#include <array>
#include <optional>

#include "app/views/components/base/DurvanGame.h"
#include "engine/display/Image.h"
#include "engine/display/TouchEvent.h"

namespace app {

// One strip of the strip game: its plain picture, its coloured one once it is home, and the halo it shows
// while it is dragged.
class PicPiece : public Sprite {
 public:
  // Any picture may be missing; the strip then shows what it has.
  PicPiece(int index, Ref<Image> plain, Ref<Image> colored, Ref<Image> halo);

  // Home: coloured and no longer touchable.
  void setColor();
  void showHalo();
  void hideHalo();

  // The slot the strip belongs in, 0 at the top.
  const int index;
  bool checked = false;

 private:
  Ref<Image> plain_, colored_, halo_;
};

// The gallery's strip game: a painting cut into five strips in a wrong order, dragged up and down and swapped
// until it is whole. Sends "showCollection" (bubbling) when won.
class PicGame1 : public DurvanGame {
 public:
  static constexpr int num = 5;
  // The height of a slot: slot s lies at y = s * GAP in the holder.
  static constexpr double GAP = 111;
  static constexpr Point holderAt{161, 78};

  explicit PicGame1(Ref<AssetStore> am);

  // Slot s holds pieceArr[s].
  const std::array<Ref<PicPiece>, num>& pieces() const { return pieceArr_; }
  const Ref<Sprite>& holder() const { return gameHolder_; }
  // The slot a strip whose top stands at `y` of the holder drops onto: the one it shows over most.
  static int dropSlot(double y);

 private:
  void onPieceTouch(TouchEvent& event, PicPiece& piece);
  void drop(PicPiece& piece);
  void goBack(PicPiece& piece);
  void swap(PicPiece& piece, PicPiece& other);
  void check();
  int slotOf(const PicPiece& piece) const;

  Ref<Sprite> gameHolder_;
  Ref<Image> art_;
  std::array<Ref<PicPiece>, num> pieceArr_;
  Ref<PicPiece> selectedPiece_;
  std::optional<int> selectedTouch_;  // the finger that picked the strip; the others wait
  bool won_ = false;
};

}  // namespace app
