#pragma once

#include "app/models/CollectionVO.h"
#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace engine {
class TouchEvent;
}

namespace app {

// An enlarged collection card. A collected one shows its picture and name, and turns over to its text and
// back, by itself 2 s after it is shown and at every tap; one not yet collected shows how to earn it and
// never turns. Its pivot is the middle of its top edge.
class CollectionShow : public Sprite {
 public:
  static constexpr double turnDelay = 2, halfTurn = 0.5;
  static constexpr double iconCentre = 190;

  CollectionShow();

  // Shows the card's front at full size, and its turn 2 s from now; a turn still due from an earlier showing
  // is dropped.
  void resetData(const CollectionVO& record);
  // Drops the turn that is due and the one under way, leaving the face as it is; the card is on its way out.
  void hold();

  const std::string& id() const { return record_.id; }
  bool collected() const { return record_.isCollected; }
  // Shows the face that `isBack` names.
  void updateViewByIsBack();

  bool isBack() const { return isBack_; }
  bool turning() const { return turning_; }
  const Ref<Image>& background() const { return bg_; }
  // None until a collected card is first shown.
  const Ref<Image>& icon() const { return icon_; }
  const Ref<TextField>& bottomLine() const { return line_; }
  const Ref<TextField>& backText() const { return back_; }

 private:
  void autoTurn();
  void turn();
  void onTouch(TouchEvent& event);

  CollectionVO record_;
  Ref<Image> bg_, icon_;
  Ref<TextField> line_, back_;
  bool isBack_ = false, turned_ = false, turning_ = false;
  Tween due_;
};

}  // namespace app
