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
  const auto self = refTo(this);
  removeFromParent(true);
}

Ref<Button> UserWindow::addButton(const std::string& name, const std::string& up, const std::string& down,
                                  double x, double y, Listener action) {
  const auto button =
      addChild(make<Button>(BooksManager::getImage(up), down.empty() ? nullptr : BooksManager::getImage(down)));
  button->setName(name);
  button->setPosition(x, y);
  button->setRelease(Button::Release::Anywhere);
  button->addEventListener(Event::TRIGGERED, std::move(action));
  return button;
}

Ref<TextField> UserWindow::addText(const std::string& name, double x, double y, double width, double height,
                                   const std::string& text) {
  const auto field = addChild(make<TextField>(
      width, height, text,
      TextFormat{.font = FontVo::DURVAN_FONT, .size = 26, .color = ink}));
  field->setName(name);
  field->setPosition(x, y);
  field->setTouchable(false);
  return field;
}

void UserWindow::onDispose() {
  closeWinHandler = nullptr;
  Control::onDispose();
}

}  // namespace app
