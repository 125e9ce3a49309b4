/*
 * Runs the deletion on OK and then closes, unless the handler has already disposed the window.
 */
#include "app/views/global/books/userCenter/win/W_DeleteUser.h"

namespace app {

W_DeleteUser::W_DeleteUser() : ConfirmWindow(warning) { setName("w_deleteUser"); }

void W_DeleteUser::onOk() {
  // Keeps the window alive for the test after the handler, which may drop it.
  const auto self = refTo(this);
  deleteHandler();
  if (!disposed()) close();
}

void W_DeleteUser::onDispose() {
  deleteHandler = nullptr;
  ConfirmWindow::onDispose();
}

}  // namespace app
