#pragma once

#include "app/views/global/books/userCenter/win/UserWindow.h"

namespace app {

// Warns that a player's progress goes with them. OK runs `deleteHandler` and then asks to go; cancel only
// asks to go.
class W_DeleteUser : public ConfirmWindow {
 public:
  static constexpr const char* warning = "删除角色后，该角色的游戏进度也将一并删除！";

  W_DeleteUser();

  Action deleteHandler;

 protected:
  void onOk() override;
  void onCancel() override { close(); }
  void onDispose() override;
};

}  // namespace app
