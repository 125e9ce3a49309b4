#include "app/views/global/books/userCenter/win/W_Alert.h"

namespace app {

W_Alert::W_Alert() { setName("w_alert"); }

void W_Alert::initialize() {
  UserWindow::initialize();
  text_ = addText("text", 50, 80, 380, 200, question);
  ok_ = addButton("ok", "button_ok_up", "button_ok_down", 270, 300, {this, [this] { ok_handler(); }});
  cancel_ = addButton("cancel", "button_cancle_up", "button_cancle_down", 100, 300,
                      {this, [this] { cancle_handler(); }});
}

void W_Alert::onDispose() {
  ok_handler = cancle_handler = nullptr;
  UserWindow::onDispose();
}

}  // namespace app
