/*
 * Turns touches into a pressed look and a trigger. onTouch derives the state from the current
 * touches, setDown passes on only real changes, and showState switches the visibility of the two
 * skins, which both stay children.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextInput.h"

namespace engine {

Button::Button(Ref<DisplayObject> upSkin, Ref<DisplayObject> downSkin) {
  setSkins(std::move(upSkin), std::move(downSkin));
  addEventListener(TouchEvent::TOUCH, {this, &Button::onTouch});
  // Leaving the stage releases the button, so it does not come back looking pressed.
  addEventListener(Event::REMOVED_FROM_STAGE, {this, [this] { setDown(false); }});
}

void Button::setSkins(Ref<DisplayObject> upSkin, Ref<DisplayObject> downSkin) {
  // The up skin's place in the drawing order, so that what a subclass put above it stays above.
  int index = upSkin_ && upSkin_->parent() == this ? getChildIndex(upSkin_) : 0;
  for (const auto& old : {upSkin_, downSkin_}) {
    if (old && old->parent() == this && old != upSkin && old != downSkin) removeChild(old);
  }
  upSkin_ = std::move(upSkin);
  downSkin_ = std::move(downSkin);
  // Removing the old skins may leave fewer children than the remembered index.
  index = std::min(index, numChildren());
  if (upSkin_) addChildAt(upSkin_, index++);
  if (downSkin_) addChildAt(downSkin_, index);
  showState();
}

void Button::showState() {
  // Without a down skin the up skin stays visible while the button is held.
  const bool pressed = down_ && downSkin_;
  if (upSkin_) upSkin_->setVisible(!pressed);
  if (downSkin_) downSkin_->setVisible(pressed);
}

void Button::setDown(bool down) {
  if (std::exchange(down_, down) != down) showState();
}

void Button::onTouch(TouchEvent& event) {
  bool down = false, triggers = false;
  for (const Touch* touch : event.getTouches(this)) {
    const bool over = stage() && hitTest(touch->getLocation(*this));
    const bool counts = release_ == Release::Anywhere || over;
    if (touch->phase != TouchPhase::Ended) {
      // One touch that counts is enough to keep it down, whatever the others do.
      down = down || counts;
    } else if (counts && !ScrollContainer::dragging(*touch)) {
      triggers = true;
    }
  }
  // The state is updated first, so listeners to the trigger already see the new one.
  setDown(down);
  if (!triggers) return;
  TextInput::clearFocus();
  trigger();
}

}  // namespace engine
