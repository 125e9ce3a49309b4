#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/models/UserVO.h"
#include "app/views/global/books/userCenter/win/UserWindow.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"

namespace app {

class DateChangeDevice;
class ItemForUserList;
class W_IconList;

// The player editor: a slot's row in edit mode (name and avatar), the birthday picker and the close, delete
// and confirm buttons. It works on a copy of the slot's record: close writes nothing; confirm saves the
// record and sends "editUser" for the current player, whom it then closes on, or "change" for any other slot,
// which it has made current. The avatar list slides up from the bottom edge when the row's avatar is tapped.
class W_EditUser : public UserWindow {
 public:
  static constexpr const char* EDIT_USER = "editUser";
  static constexpr const char* CHANGE = "change";
  static constexpr int firstYear = 1960;

  explicit W_EditUser(int userIndex);

  // Loads another slot, dropping whatever was changed and not confirmed.
  void resetData(int userIndex);
  // During the first-run guide: the guide's picture over everything, and the close button out of use.
  void showGuide();

  int userIndex() const { return userIndex_; }
  bool isCreat() const { return isCreat_; }
  Callback<int> deleteHandler;

  // What is saved of a typed name: without control characters, trimmed, at most 5 UTF-16 units and no pair
  // split; none when nothing is left.
  static std::optional<std::string> cleanName(std::string_view typed);
  // The date that the picker shows for a birthday text: the one it names, brought into the picker's range;
  // today for a text that names none.
  static std::chrono::year_month_day shownDate(const std::string& birthday, int lastYear);

  const Ref<ItemForUserList>& row() const { return row_; }
  const Ref<Button>& closeButton() const { return close_; }
  const Ref<Button>& deleteButton() const { return delete_; }
  const Ref<Button>& confirmButton() const { return confirm_; }
  const Ref<DateChangeDevice>& picker() const { return picker_; }
  // None until the avatar is first tapped.
  const Ref<W_IconList>& iconList() const { return iconList_; }
  // Only during the first-run guide, from `showGuide` until confirm.
  const Ref<Image>& guidePicture() const { return guide_; }

 protected:
  void initialize() override;
  void onDispose() override;

 private:
  void load(int userIndex);
  void show();
  void onWheel();
  void openIconList();
  void onIconPicked(Event& event);
  void hideIconList();
  void onClose();
  void onDelete();
  void onConfirm();

  int userIndex_;
  // As stored when loaded, or the new player's.
  UserVO loaded_;
  bool isCreat_ = false;
  // Whether the player has turned a wheel since the slot was loaded.
  bool dateTurned_ = false;
  bool settingDate_ = false;
  Ref<ItemForUserList> row_;
  Ref<Button> close_, delete_, confirm_;
  Ref<DateChangeDevice> picker_;
  Ref<W_IconList> iconList_;
  Point iconShown_, iconHidden_;
  Tween iconSlide_;
  Ref<Image> guide_;
  bool guided_ = false;
};

}  // namespace app
