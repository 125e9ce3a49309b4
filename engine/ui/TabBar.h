#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/Layout.h"

namespace engine {

class ToggleButton;

// A row of icon tabs, one of them selected. A tap on another tab selects it, as setting the index in code
// does; each change of the index sends "change", also one made by a "change" handler, which then hears its
// own. A tap on the selected tab sends nothing. A tab reacts to a touch that began on it wherever it ends.
class TabBar : public Control {
 public:
  struct Tab {
    Ref<DisplayObject> icon, selectedIcon;
  };

  explicit TabBar(HorizontalLayout layout = {});

  // Selects the first tab, without "change".
  void setTabs(std::vector<Tab> tabs);
  int numTabs() const { return static_cast<int>(tabs_.size()); }
  // -1 without tabs.
  int selectedIndex() const { return selected_; }
  // An index outside the tabs is refused.
  void setSelectedIndex(int index);

 protected:
  void layOut() override;

 private:
  void onTabTriggered(Event& event);
  void showSelection();

  const HorizontalLayout layout_;
  std::vector<Ref<ToggleButton>> tabs_;
  int selected_ = -1;
};

}  // namespace engine
