/*
 * Builds one Button for each pair of skins, stacks them and passes a button's trigger on as its
 * index.
 */
#include "engine/ui/ButtonGroup.h"

namespace engine {

ButtonGroup::ButtonGroup(VerticalLayout layout) : layout_(layout) {}

void ButtonGroup::setButtons(std::vector<Item> items) {
  // The list is emptied before the first removal, so code that a removal runs finds no old buttons
  // in it.
  for (const auto& button : std::exchange(buttons_, {})) removeChild(button, true);
  for (auto& [upSkin, downSkin] : items) {
    const auto button = addChild(make<Button>(std::move(upSkin), std::move(downSkin)));
    button->addEventListener(Event::TRIGGERED, {this, &ButtonGroup::onTriggered});
    buttons_.push_back(button);
  }
  layOut();
}

void ButtonGroup::onTriggered(Event& event) {
  const auto found = std::ranges::find(buttons_, event.currentTarget(), [](const auto& button) {
    return static_cast<EventDispatcher*>(button.get());
  });
  if (found != buttons_.end())
    dispatchEventWith(Event::TRIGGERED, false, static_cast<int>(found - buttons_.begin()));
}

void ButtonGroup::layOut() {
  const std::vector<Ref<DisplayObject>> items(buttons_.begin(), buttons_.end());
  double width = 0;
  // Alignment is relative to the widest button: centred without padding, widths 80 and 120 put the
  // first at x 20.
  for (const auto& button : items) width = std::max(width, button->width());
  arrange(layout_, items, width);
}

}  // namespace engine
