/*
 * Gives book tabs their defaults: a page picture, a refusal for each page request, and a list of
 * pop-ups removed along with the screen. The list holds weak references, so it does not keep a
 * pop-up alive.
 */
#include "app/views/global/books/userCenter/BaseScreen.h"

#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "engine/ui/PopUpManager.h"

namespace app {

// Sends nothing; a screen without spreads announces its first view itself.
void BaseScreen::initView(int) {}

void BaseScreen::pageUp() { dispatchEventWith(BookEvent::ViewUpdateFail); }

void BaseScreen::pageDown() { dispatchEventWith(BookEvent::ViewUpdateFail); }

void BaseScreen::updateByPage(int) { dispatchEventWith(BookEvent::ViewUpdateFail); }

void BaseScreen::initPages() {
  const auto page = addChild(BooksManager::getImage("background_0"));
  if (!page) return;
  page->setScale(2);
  // A little taller than the view, so that no edge of the view shows through.
  page->setHeight(page->height() + 6);
}

// The call is virtual, so a derived screen's own page lies beneath whatever it adds afterwards.
void BaseScreen::initialize() { initPages(); }

void BaseScreen::addPopUp(Ref<DisplayObject> popUp, bool modal, bool centered) {
  // After disposal nothing would remove the pop-up again, so it is refused.
  if (!popUp || disposed()) return;
  std::erase_if(popUps_, [](const Weak<DisplayObject>& held) { return !held.lock(); });
  popUps_.push_back(popUp);
  PopUpManager::current().addPopUp(std::move(popUp), modal, centered);
}

void BaseScreen::removePopUp(const Ref<DisplayObject>& popUp, bool dispose) {
  if (!popUp) return;
  std::erase_if(popUps_, [&](const Weak<DisplayObject>& held) { return held.lock() == popUp; });
  PopUpManager::current().removePopUp(popUp, dispose);
}

// Disposing a pop-up would leave it attached, and its overlay with it.
void BaseScreen::onDispose() {
  // The list is emptied first, so a removal made during the loop cannot change what is being
  // walked.
  for (const auto& held : std::exchange(popUps_, {})) {
    if (const auto popUp = held.lock()) PopUpManager::current().removePopUp(popUp, true);
  }
  NavigatorScreen::onDispose();
}

}  // namespace app
