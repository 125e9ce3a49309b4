/*
 * Shows the avatar pictures in a row and passes the inner list's trigger on as the control's own,
 * so a listener deals with this control and an index, not with the list.
 */
#include "app/views/global/books/userCenter/win/W_IconList.h"

#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/userCenter/win/IconListRenderer.h"

namespace app {

W_IconList::W_IconList() {
  setName("iconList");
  if (const auto panel = BooksManager::getImage("background_iconlist")) {
    panel->setTouchable(false);
    setBackground(panel);
  }
  list_ = addChild(make<List>(HorizontalLayout{}));
  list_->setSize(480, 120);
  list_->setPosition(44, 31);
  std::vector<Ref<DisplayObject>> items;
  for (int k = 0; k < iconCount; ++k) items.push_back(make<IconListRenderer>(std::to_string(k)));
  list_->setItems(std::move(items));
  list_->addEventListener(Event::TRIGGERED, {this, &W_IconList::onItem});
}

void W_IconList::onItem(Event& event) {
  // An event that carries no int is dropped; otherwise the index itself is sent on, not the
  // pointer.
  if (const int* index = event.data<int>()) dispatchEventWith(Event::TRIGGERED, false, *index);
}

void W_IconList::onDispose() {
  if (list_) {
    list_->removeEventListener(Event::TRIGGERED, {this, &W_IconList::onItem});
    list_->dispose();
  }
  Control::onDispose();
}

}  // namespace app
