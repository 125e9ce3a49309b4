#pragma once

#include <string>

#include "app/Prelude.h"
#include "engine/display/TextField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"

namespace app {

// What the player windows share: the background "background_win_1" at the origin, which gives all of them one
// size, and the way a window asks to go. Until its host sets `closeWinHandler`, a window that asks to go is
// taken from its parent and disposed.
class UserWindow : public Control {
 public:
  static constexpr const char* background = "background_win_1";

  Callback<UserWindow&> closeWinHandler;

 protected:
  void initialize() override;
  void onDispose() override;

  // Through `closeWinHandler`, or of its own accord.
  void close();

  // A button of the book's skins whose touch counts wherever it ends, as every button of the books does.
  Ref<Button> addButton(const std::string& name, const std::string& up, const std::string& down, double x,
                        double y, Listener action);
};

// A question or a warning in the middle of the window, with OK and cancel beneath it.
class ConfirmWindow : public UserWindow {
 public:
  const Ref<TextField>& text() const { return text_; }
  const Ref<Button>& okButton() const { return ok_; }
  const Ref<Button>& cancelButton() const { return cancel_; }

 protected:
  explicit ConfirmWindow(std::string message) : message_(std::move(message)) {}
  void initialize() override;

  virtual void onOk() = 0;
  virtual void onCancel() = 0;

 private:
  const std::string message_;
  Ref<TextField> text_;
  Ref<Button> ok_, cancel_;
};

}  // namespace app
