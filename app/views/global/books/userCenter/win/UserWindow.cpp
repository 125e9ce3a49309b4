/*
 * Gives the player windows their ground picture, their way of closing and their button building,
 * and builds the message window with its two buttons on top of these. A derived initialize calls
 * the base one first, so that the ground is set before the content is added.
 */
#include "app/views/global/books/userCenter/win/UserWindow.h"

#include "app/models/FontVo.h"
#include "app/views/global/books/BooksManager.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;

}  // namespace

void UserWindow::initialize() {
  const auto ground = BooksManager::getImage(background);
  if (ground) ground->setTouchable(false);
  setBackground(ground);
}

void UserWindow::close() {
  if (closeWinHandler) return closeWinHandler(*this);
  // The parent may hold the last reference; this one keeps the window alive until the removal has
  // finished.
  const auto self = refTo(this);
  removeFromParent(true);
}

Ref<Button> UserWindow::addButton(const std::string& name, const std::string& up, const std::string& down,
                                  double x, double y, Listener action) {
  // An empty down name means no pressed skin, as the small close buttons have.
  const auto button =
      addChild(make<Button>(BooksManager::getImage(up), down.empty() ? nullptr : BooksManager::getImage(down)));
  button->setName(name);
  button->setPosition(x, y);
  button->setRelease(Button::Release::Anywhere);
  button->addEventListener(Event::TRIGGERED, std::move(action));
  return button;
}

void UserWindow::onDispose() {
  closeWinHandler = nullptr;
  Control::onDispose();
}

void ConfirmWindow::initialize() {
  UserWindow::initialize();
  text_ = addChild(make<TextField>(380, 200, message_, TextFormat{.font = FontVo::DURVAN_FONT, .size = 26, .color = ink}));
  text_->setName("text");
  text_->setPosition(50, 80);
  text_->setTouchable(false);
  ok_ = addButton("ok", "button_ok_up", "button_ok_down", 270, 300, {this, &ConfirmWindow::onOk});
  cancel_ = addButton("cancel", "button_cancle_up", "button_cancle_down", 100, 300, {this, &ConfirmWindow::onCancel});
}

}  // namespace app
