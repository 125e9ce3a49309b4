/*
 * Builds an avatar tile from a frame picture and a scaled head icon, and disposes the icon with
 * it.
 */
#include "app/views/global/books/userCenter/win/IconListRenderer.h"

#include "app/views/global/books/BooksManager.h"

namespace app {

IconListRenderer::IconListRenderer(std::string index) {
  setName("icon" + index);
  if (const auto frame = BooksManager::getImage("background_icon_1")) {
    frame->setTouchable(false);
    setBackground(frame);
  }
  // The index is moved away here, so the name above has to be built first.
  icon_ = addChild(make<HeadIcon>(std::move(index)));
  icon_->setPosition(60, 60);
  icon_->setScale(iconScale);
  icon_->setTouchable(true);
}

void IconListRenderer::onDispose() {
  if (icon_) icon_->dispose();
  Control::onDispose();
}

}  // namespace app
