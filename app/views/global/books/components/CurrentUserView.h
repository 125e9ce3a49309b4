#pragma once

#include <optional>

#include "app/Prelude.h"
#include "app/models/UserVO.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace app {

class HeadIcon;

// The current player's card: the avatar and the name on their background. It takes no touches. It shows a
// copy of the record, so whoever changes the stored one asks it to read again.
class CurrentUserView : public Sprite {
 public:
  // The name field takes this many UTF-16 units; a longer stored name shows cut.
  static constexpr int nameUnits = 5;

  explicit CurrentUserView(std::optional<UserVO> data);

  const std::optional<UserVO>& data() const { return data_; }
  const Ref<HeadIcon>& icon() const { return icon_; }
  const Ref<TextField>& nameField() const { return name_; }

  // Shows `data`, or without it the current player's record read again from the store.
  void resetData(std::optional<UserVO> data = std::nullopt);

 protected:
  void onDispose() override;

 private:
  void show();

  std::optional<UserVO> data_;
  Ref<HeadIcon> icon_;
  Ref<TextField> name_;
};

}  // namespace app
