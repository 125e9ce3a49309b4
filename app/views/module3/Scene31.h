#pragma once

#include "app/views/components/Prompt.h"
#include "app/views/components/base/DurvanScene.h"
#include "engine/display/MovieClip.h"

namespace engine {
class TouchEvent;
}

namespace app {

class ElasticButton;

// The imperial kitchen. The emperor rises into view delighted, the lion objects, and the player taps about:
// the cook goes through his motions, two spots tell facts, and the book on the shelf opens. Closing the book
// gets the emperor dragged out, protesting, and ends the scene.
class Scene31 : public DurvanScene {
 public:
  // The background's tap areas, in the order they are tested.
  static constexpr Rect bookArea{280, 140, 210, 290};
  static constexpr Rect cookArea{626, 127, 200, 280};
  static constexpr Rect fact1Area{931, 179, 69, 102};
  static constexpr Rect fact2Area{879, 311, 145, 185};

  static constexpr Point cookAt{500, 62};
  static constexpr Point kingFrom{714, 768}, kingAt{714, 519};
  static constexpr Point kingLineAt{kingAt.x + 20, kingAt.y + 135};
  // 50 points in from the cook area's right edge, a quarter down from its top.
  static constexpr Point cookLineAt{776, 197};
  static constexpr Point fact1At{965.5, 230}, fact2At{951.5, 403.5};
  static constexpr Point protestAt{864, 617};
  static constexpr Point bookAt{46, 2}, bookCloseAt{900, 100};
  // Where the book shrinks to, inside its place on the shelf.
  static constexpr Point bookShelfAt{408, 363};
  static constexpr double bookShelfScale = 0.07;

  static const char* const kingLine;
  static const char* const lionLine;
  static const char* const cookLine;
  static const char* const fact1Line;
  static const char* const fact2Line;
  static const char* const protestLine;

  explicit Scene31(Ref<AssetStore> am = nullptr);

  // The background answers taps: the lion's objection has gone.
  bool ready() const { return ready_; }
  const Ref<MovieClip>& cook() const { return cook_; }
  // Until the drag-out has played it out of the scene.
  const Ref<MovieClip>& king() const { return king_; }
  // While it is open or shrinking back.
  const Ref<Sprite>& book() const { return book_; }
  // From the first closing of the book on.
  bool dragOutStarted() const { return dragOut_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void onKingUp();
  void onKingSaid();
  void onLionSaid();
  void onTouch(TouchEvent& event);
  void startCook();
  void onCookDone();
  void openBook();
  void onBookClose();
  void onBookShrunk();
  void removeBook();
  void startDragOut();
  void onProtest();
  void onKingDragged();

  Ref<MovieClip> cook_, king_;
  Ref<Sprite> book_;
  Ref<ElasticButton> bookClose_;
  bool ready_ = false, dragOut_ = false;
};

}  // namespace app
