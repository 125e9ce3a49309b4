#pragma once

#include "app/views/global/books/userCenter/win/UserWindow.h"
#include "engine/display/Image.h"

// Stand-in: the least player editor, until the real one takes its place.
//
// What the player tab relies on, which the real editor keeps:
// - `W_EditUser(userIndex)` makes it for a slot; `resetData(userIndex)` loads another slot into it.
// - `closeWinHandler` (window) and `deleteHandler` (slot) are set by the tab right after making it.
// - "editUser" (the current player was saved) and "change" (another slot was saved and made current), not
//   bubbling, no data: the tab refreshes the player card on the first and restarts the app on the second.
// - `showGuide()`, called by the tab when the editor's slide-in ends during the first-run guide: the guide
//   picture goes over everything and the close button takes no touches, so confirm is the only way on.
//   Confirm then takes the picture away and adds the guide step over the book's close button, which closes
//   the book onto the map.
//
// This one shows the slot's row and saves nothing: close and confirm both only ask to go.
namespace app {

class ItemForUserList;

class W_EditUser : public UserWindow {
 public:
  static constexpr const char* EDIT_USER = "editUser";
  static constexpr const char* CHANGE = "change";

  explicit W_EditUser(int userIndex);

  void resetData(int userIndex);
  void showGuide();

  int userIndex() const { return userIndex_; }
  Callback<int> deleteHandler;

  const Ref<ItemForUserList>& row() const { return row_; }
  const Ref<Button>& closeButton() const { return close_; }
  const Ref<Button>& confirmButton() const { return confirm_; }
  // Only during the first-run guide, from `showGuide` until confirm.
  const Ref<Image>& guidePicture() const { return guide_; }

 protected:
  void initialize() override;
  void onDispose() override;

 private:
  void onConfirm();

  int userIndex_;
  Ref<ItemForUserList> row_;
  Ref<Button> close_, confirm_;
  Ref<Image> guide_;
  bool guided_ = false;
};

}  // namespace app
