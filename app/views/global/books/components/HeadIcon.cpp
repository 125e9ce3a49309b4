#include "app/views/global/books/components/HeadIcon.h"

#include "app/views/global/books/BooksManager.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr const char* prefix = "icon_userhead_";

void centre(Image& picture) {
  picture.setPosition(-static_cast<int>(picture.width()) / 2, -static_cast<int>(picture.height()) / 2);
}

}  // namespace

HeadIcon::HeadIcon(std::optional<std::string> index) {
  setName("headIcon");
  setTouchable(false);
  addEventListener(TouchEvent::TOUCH, {this, &HeadIcon::onTouch});
  resetIcon(std::move(index));
}

void HeadIcon::resetIcon(std::optional<std::string> index) {
  if (index && index_ == index) return;
  index_ = std::move(index);
  if (!index_) {
    if (picture_) picture_->setVisible(false);
    return;
  }
  if (!picture_) {
    picture_ = addChild(BooksManager::getImage(prefix + *index_));
    if (!picture_) return;
  } else {
    picture_->setTexture(BooksManager::getTexture(prefix + *index_));
  }
  centre(*picture_);
  picture_->setVisible(true);
}

// Listening all along, the widget hears only the touches that its flag lets reach it; one made untouchable
// while a finger is on it does not trigger when the finger lifts.
void HeadIcon::onTouch(TouchEvent& event) {
  if (!touchable() || !event.getTouch(this, TouchPhase::Ended)) return;
  dispatchEventWith(Event::TRIGGERED, false, index_ ? std::any(*index_) : std::any());
}

void HeadIcon::onDispose() {
  removeEventListener(TouchEvent::TOUCH, {this, &HeadIcon::onTouch});
  if (picture_) picture_->dispose();
  Sprite::onDispose();
}

}  // namespace app
