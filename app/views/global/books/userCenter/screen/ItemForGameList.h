#pragma once

#include "app/Prelude.h"
#include "app/models/GameDataVO.h"
#include "engine/display/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"

namespace app {

// One tile of the game centre: the game's picture, its title and its best stars. A game the player has not
// met yet is covered and locked, and the tile takes no touches.
class ItemForGameList : public Control {
 public:
  static constexpr double starGap = 45, starScale = 0.8;

  // `callBack` hears the record when a touch that began on the picture ends.
  ItemForGameList(GameDataVO data, Callback<const GameDataVO&> callBack);

  const GameDataVO& data() const { return data_; }
  const Ref<Button>& card() const { return card_; }

 protected:
  void initialize() override;

 private:
  void onCard();

  const GameDataVO data_;
  const Callback<const GameDataVO&> callBack_;
  Ref<Button> card_;
};

}  // namespace app
