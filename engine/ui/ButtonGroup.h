#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/Layout.h"

namespace engine {

// A column of buttons made from pairs of skins; a tap on button k sends "triggered" with k (an int).
class ButtonGroup : public Control {
 public:
  struct Item {
    Ref<DisplayObject> upSkin, downSkin;
  };

  explicit ButtonGroup(VerticalLayout layout = {});

  // The buttons made before are disposed.
  void setButtons(std::vector<Item> items);
  const std::vector<Ref<Button>>& buttons() const { return buttons_; }

 protected:
  void layOut() override;

 private:
  void onTriggered(Event& event);

  const VerticalLayout layout_;
  std::vector<Ref<Button>> buttons_;
};

}  // namespace engine
