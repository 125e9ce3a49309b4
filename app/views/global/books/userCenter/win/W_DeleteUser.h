#pragma once

#include "app/views/global/books/userCenter/win/UserWindow.h"

namespace app {

// Warns that a player's progress goes with them. OK runs `deleteHandler` and then asks to go; cancel only
// asks to go.
class W_DeleteUser : public UserWindow {
 public:
  static constexpr const char* warning = "删除角色后，该角色的游戏进度也将一并删除！";

  W_DeleteUser();

  Action deleteHandler;

  const Ref<TextField>& text() const { return text_; }
  const Ref<Button>& okButton() const { return ok_; }
  const Ref<Button>& cancelButton() const { return cancel_; }

 protected:
  void initialize() override;
  void onDispose() override;

 private:
  void onOk();

  Ref<TextField> text_;
  Ref<Button> ok_, cancel_;
};

}  // namespace app
