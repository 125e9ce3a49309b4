#pragma once

#include "engine/display/TextField.h"
#include "engine/ui/Button.h"

namespace engine {

// A button that each tap switches on or off. Every switch sends "change". Its icon shows while it is off, the
// selected icon while it is on; a label stands right of the icon, centred on it, and takes taps too.
class ToggleButton : public Button {
 public:
  // Without a selected icon it looks the same in both states.
  ToggleButton(Ref<DisplayObject> icon, Ref<DisplayObject> selectedIcon, std::string label = {},
               TextFormat labelFormat = {});

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

  // None without a label.
  const Ref<TextField>& label() const { return label_; }

 protected:
  void trigger() override {
    setSelected(!selected_);
    Button::trigger();
  }
  void showState() override;

 private:
  Ref<DisplayObject> selectedIcon_;
  Ref<TextField> label_;
  bool selected_ = false;
};

}  // namespace engine
