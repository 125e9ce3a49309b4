#pragma once

#include <optional>

#include "app/Prelude.h"
#include "app/models/UserVO.h"
#include "engine/display/Image.h"
#include "engine/ui/Control.h"
#include "engine/ui/TextInput.h"

namespace engine {
class TouchEvent;
}

namespace app {

class HeadIcon;

// A player's row: the avatar in its frame and the name on its board. In display mode (the chooser's) neither
// takes touches, and the row is untouchable until its owner makes it touchable: then a touch that began
// anywhere on it sends "triggered" with its record (none for an empty slot) when it ends, wherever it ends.
// In edit mode (the editor's) the name can be typed, and the avatar calls `editIconFactory` when tapped.
// The row holds a copy of the record; what is typed or picked changes that copy (`data`).
class ItemForUserList : public Control {
 public:
  // What the name field takes, in UTF-16 units.
  static constexpr int nameUnits = 5;
  // What an empty slot shows in edit mode, for a player being made.
  static constexpr const char* newName = "请输入";

  explicit ItemForUserList(std::optional<UserVO> data = std::nullopt, bool editable = false);

  // Shows another record. In edit mode none gives a new player: "请输入", avatar 0, born today.
  void resetData(std::optional<UserVO> userData);

  const std::optional<UserVO>& data() const { return data_; }
  std::optional<UserVO>& data() { return data_; }
  bool editable() const { return editable_; }

  // Edit mode: the avatar was tapped; the row's record is handed on, to be changed.
  Callback<UserVO&> editIconFactory;

  const Ref<Image>& nameBoard() const { return board_; }
  const Ref<HeadIcon>& icon() const { return icon_; }
  const Ref<TextInput>& nameField() const { return name_; }

 protected:
  void initialize() override;
  void onDispose() override;

 private:
  void show();
  void onTouch(TouchEvent& event);
  void onNameFocusOut();
  void onIcon();

  std::optional<UserVO> data_;
  const bool editable_;
  Ref<Image> board_, frame_;
  Ref<HeadIcon> icon_;
  Ref<TextInput> name_;
};

}  // namespace app
