#pragma once

#include "app/views/global/books/userCenter/win/UserWindow.h"

namespace app {

// Asks whether to change the player, with OK and cancel, each of which only calls its handler; the host sets
// both right after making it.
class W_Alert : public UserWindow {
 public:
  static constexpr const char* question = "是否要变更当前的游戏角色？";

  W_Alert();

  Action ok_handler, cancle_handler;

  const Ref<TextField>& text() const { return text_; }
  const Ref<Button>& okButton() const { return ok_; }
  const Ref<Button>& cancelButton() const { return cancel_; }

 protected:
  void initialize() override;
  void onDispose() override;

 private:
  Ref<TextField> text_;
  Ref<Button> ok_, cancel_;
};

}  // namespace app
