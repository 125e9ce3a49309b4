#pragma once

#include "app/views/global/books/userCenter/win/UserWindow.h"

namespace app {

// Asks whether to change the player, with OK and cancel, each of which only calls its handler; the host sets
// both right after making it.
class W_Alert : public ConfirmWindow {
 public:
  static constexpr const char* question = "是否要变更当前的游戏角色？";

  W_Alert();

  Action ok_handler, cancle_handler;

 protected:
  void onOk() override { ok_handler(); }
  void onCancel() override { cancle_handler(); }
  void onDispose() override;
};

}  // namespace app
