/*
 * Places elements in containers and turns finger touches into button events. A button listens for
 * new touches on the framework's touch manager, and when one lands on it, follows that touch until
 * its release. setPressed() is the single point from which press and release events are sent.
 */
#include "engine/classic/ui/Elements.h"

#include "engine/classic/ui/Framework.h"

namespace engine::classic::ui {

void Container::placeOnTop(const Ref<DisplayObject>& element, Place place) {
  // Read before addChild(), after which the last child would be the element itself.
  const auto previous = numChildren() > 0 ? children().back() : nullptr;
  // With no previous element, or when the element was itself on top, an empty rectangle at the
  // corner stands in.
  const Rect before = previous && previous != element ? previous->getBounds(this) : Rect{};
  addChild(element);
  if (place.rule == Place::Rule::Gap) return element->setPosition(place.x, place.y);
  // Moved by how far its bounds lie from where they should.
  const Rect bounds = element->getBounds(this);
  const double left = before.x + before.width + place.x;
  const double top =
      place.rule == Place::Rule::After ? before.y + place.y : before.y + before.height - bounds.height;
  // With the previous right edge at 60 and a gap of 5, left is 65; an element at x 0 whose bounds
  // begin at 3 moves to 62.
  element->setPosition(element->x() + left - bounds.x, element->y() + top - bounds.y);
}

Picture::Picture(Ref<Texture> texture, Anchor anchor) : image_(make<Image>(nullptr)), anchor_(anchor) {
  addChild(image_);
  setTexture(std::move(texture));
}

void Picture::setTexture(Ref<Texture> texture) {
  image_->setTexture(std::move(texture));
  if (anchor_ == Anchor::Centre) {
    // Half the size of the image after the new texture is set, so the order of these steps
    // matters.
    image_->setPivot(image_->width() / 2, image_->height() / 2);
  } else {
    image_->setPivot(0, 0);
  }
}

ImageButton::ImageButton(const std::string& picture, Ref<Texture> icon)
    : face_(make<Image>(Framework::current().buttonPicture(picture))) {
  addChild(face_);
  if (icon) {
    icon_ = addChild(make<Image>(std::move(icon)));
    icon_->setPosition((face_->width() - icon_->width()) / 2, (face_->height() - icon_->height()) / 2);
  }
  Framework::current().touches().addEventListener(TouchManager::NEW_TOUCH, {this, &ImageButton::onNewTouch});
}

DisplayObject* ImageButton::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  // Tested before the children, so that a touch on the icon within the face yields the button.
  if (Rect{0, 0, face_->width(), face_->height()}.contains(local)) return this;
  return Sprite::hitTest(local);
}

bool ImageButton::under(Point screen) {
  // The classic stage covers the screen from its corner.
  Stage* const stage = this->stage();
  // Asks the whole stage, so an element lying over the button hides it; a hit on a descendant
  // counts through the walk up its parents.
  const DisplayObject* hit = stage ? stage->hitTest(screen) : nullptr;
  while (hit && hit != this) hit = hit->parent();
  return hit != nullptr;
}

void ImageButton::onNewTouch(TouchNotice& notice) {
  if (!under(notice.touch().screen())) return;
  notice.touch().addEventListener(UiTouch::MOVE, {this, &ImageButton::onMove});
  notice.touch().addEventListener(UiTouch::RELEASE, {this, &ImageButton::onRelease});
  setPressed(true);
}

void ImageButton::onMove(TouchNotice& notice) {
  if (Framework::current().buttonEffect() == 1) setPressed(under(notice.touch().screen()));
}

void ImageButton::onRelease(TouchNotice&) { setPressed(false); }

void ImageButton::setPressed(bool pressed) {
  // Sends only on a change, so a release after the finger has already left does not report twice.
  if (std::exchange(pressed_, pressed) == pressed) return;
  dispatchEventWith(pressed ? ButtonEvent::BUTTON_PRESS : ButtonEvent::BUTTON_RELEASE);
}

}  // namespace engine::classic::ui
