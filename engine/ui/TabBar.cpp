/*
 * Keeps a list of tab buttons and one selected index, from which the look of each tab is derived.
 * A tap travels from the tab's "triggered" event to its position in the list and on to the same
 * setter that code uses, so both follow one path.
 */
#include "engine/ui/TabBar.h"

#include "engine/ui/ToggleButton.h"

namespace engine {
namespace {

// A tab that only its bar switches.
class TabButton : public ToggleButton {
 public:
  using ToggleButton::ToggleButton;

 protected:
  // Replaces the toggling of the base class, which would switch the selected tab off when it is
  // tapped again.
  void trigger() override { dispatchEventWith(Event::TRIGGERED); }
};

}  // namespace

TabBar::TabBar(HorizontalLayout layout) : layout_(layout) {}

void TabBar::setTabs(std::vector<Tab> tabs) {
  for (const auto& tab : std::exchange(tabs_, {})) removeChild(tab, true);
  for (auto& [icon, selectedIcon] : tabs) {
    const auto tab = addChild(make<TabButton>(std::move(icon), std::move(selectedIcon)));
    tab->setRelease(Button::Release::Anywhere);
    tab->addEventListener(Event::TRIGGERED, {this, &TabBar::onTabTriggered});
    tabs_.push_back(tab);
  }
  selected_ = tabs_.empty() ? -1 : 0;
  showSelection();
  layOut();
}

void TabBar::setSelectedIndex(int index) {
  if (index < 0 || index >= numTabs()) {
    return logWarning(LogCategory::Display, "a tab bar of ", numTabs(), " tabs has no tab ", index);
  }
  if (std::exchange(selected_, index) == index) return;
  // The tabs are switched before "change" goes out, so a handler finds them in line with the
  // index.
  showSelection();
  dispatchEventWith(Event::CHANGE);
}

void TabBar::onTabTriggered(Event& event) {
  const auto found = std::ranges::find(
      tabs_, event.currentTarget(), [](const auto& tab) { return static_cast<EventDispatcher*>(tab.get()); });
  if (found != tabs_.end()) setSelectedIndex(static_cast<int>(found - tabs_.begin()));
}

void TabBar::showSelection() {
  for (int i = 0; i < numTabs(); ++i) tabs_[i]->setSelected(i == selected_);
}

void TabBar::layOut() {
  std::vector<Ref<DisplayObject>> items(tabs_.begin(), tabs_.end());
  double height = 0;
  // The tallest tab sets the height that the row is arranged in.
  for (const auto& tab : items) height = std::max(height, tab->height());
  arrange(layout_, items, height);
}

}  // namespace engine
