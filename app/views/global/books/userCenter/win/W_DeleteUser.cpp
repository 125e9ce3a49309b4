#include "app/views/global/books/userCenter/win/W_DeleteUser.h"

namespace app {

W_DeleteUser::W_DeleteUser() { setName("w_deleteUser"); }

void W_DeleteUser::initialize() {
  UserWindow::initialize();
  text_ = addText("text", 50, 80, 380, 200, warning);
  ok_ = addButton("ok", "button_ok_up", "button_ok_down", 270, 300, {this, &W_DeleteUser::onOk});
  cancel_ = addButton("cancel", "button_cancle_up", "button_cancle_down", 100, 300, {this, [this] { close(); }});
}

void W_DeleteUser::onOk() {
  const auto self = refTo(this);
  deleteHandler();
  if (!disposed()) close();
}

void W_DeleteUser::onDispose() {
  deleteHandler = nullptr;
  UserWindow::onDispose();
}

}  // namespace app
