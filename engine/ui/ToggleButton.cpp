/*
 * Adds a selected state to a button by swapping the visibility of two icons; the look is updated
 * before "change" is sent.
 */
#include "engine/ui/ToggleButton.h"

namespace engine {

ToggleButton::ToggleButton(Ref<DisplayObject> icon, Ref<DisplayObject> selectedIcon, std::string label,
                           TextFormat labelFormat)
    : Button(icon), selectedIcon_(addChild(std::move(selectedIcon))) {
  if (!label.empty()) {
    const Rect iconArea = icon ? icon->bounds() : Rect{};
    labelFormat.hAlign = HAlign::Left;
    labelFormat.vAlign = VAlign::Center;
    labelFormat.wordWrap = false;
    label_ = addChild(make<TextField>(0, iconArea.height, std::move(label), labelFormat));
    // Made with no width and no wrapping, the label is measured first and then given its text's
    // width, rounded up.
    label_->setWidth(std::ceil(label_->layout().bounds.right()));
    label_->setPosition(iconArea.right(), iconArea.y);
  }
  showState();
}

void ToggleButton::setSelected(bool selected) {
  if (std::exchange(selected_, selected) == selected) return;
  showState();
  dispatchEventWith(Event::CHANGE);
}

void ToggleButton::showState() {
  Button::showState();
  // Returning here keeps the up skin visible in both states.
  if (!selectedIcon_) return;
  if (upSkin()) upSkin()->setVisible(!selected_);
  selectedIcon_->setVisible(selected_);
}

}  // namespace engine
