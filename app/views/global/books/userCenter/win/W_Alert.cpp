/*
 * Names the question window and drops both handlers before the base class disposes.
 */
#include "app/views/global/books/userCenter/win/W_Alert.h"

namespace app {

W_Alert::W_Alert() : ConfirmWindow(question) { setName("w_alert"); }

void W_Alert::onDispose() {
  ok_handler = cancle_handler = nullptr;
  ConfirmWindow::onDispose();
}

}  // namespace app
