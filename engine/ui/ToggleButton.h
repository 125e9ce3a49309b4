#pragma once

#include "engine/ui/Button.h"

namespace engine {

// A button that each tap switches on or off. Every switch sends "change".
class ToggleButton : public Button {
 public:
  // Without a selected picture it looks the same in both states.
  ToggleButton(Ref<DisplayObject> picture, Ref<DisplayObject> selectedPicture)
      : Button(picture),
        picture_(std::move(picture)),
        selectedPicture_(addChild(std::move(selectedPicture))) {
    showState();
  }

  bool isSelected() const { return selected_; }
  void setSelected(bool selected) {
    if (std::exchange(selected_, selected) == selected) return;
    showState();
    dispatchEventWith(Event::CHANGE);
  }

 protected:
  void trigger() override {
    setSelected(!selected_);
    Button::trigger();
  }

 private:
  void showState() {
    if (!selectedPicture_) return;
    if (picture_) picture_->setVisible(!selected_);
    selectedPicture_->setVisible(selected_);
  }

  Ref<DisplayObject> picture_, selectedPicture_;
  bool selected_ = false;
};

}  // namespace engine
