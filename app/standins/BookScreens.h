#pragma once

#include <string>

#include "app/views/global/books/userCenter/BaseScreen.h"

namespace app {

// A tab of a book showing only its name, whose first view comes at once or 0.1 s after it is set up.
class StandInTab : public BaseScreen {
 public:
  StandInTab(std::string title, bool later) : title_(std::move(title)), later_(later) {}

 protected:
  void initialize() override;

 private:
  std::string title_;
  bool later_;
};

// The map tab.
class StandInMapPage : public StandInTab {
 public:
  StandInMapPage() : StandInTab("地图", true) {}
};

// The user centre's player tab, with the change-player button's road through the first-run guide: the
// chooser's step, then the editor's, whose confirmation leaves the close button back to the map.
class StandInUserInfo : public StandInTab {
 public:
  StandInUserInfo() : StandInTab("玩家", true) {}
  void show_w_chooseUser();
};

}  // namespace app
