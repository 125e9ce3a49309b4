#pragma once

#include <array>
#include <string>

#include "app/views/global/books/userCenter/BaseScreen.h"
#include "engine/display/TextField.h"

namespace app {

// A paged tab of the handbook: each spread shows the tab's name and its two page numbers, and every answer
// comes at once.
class StandInPages : public BaseScreen {
 public:
  std::string title;
  int spreads = 1;
  // The last spread of each story module, in play order.
  std::array<int, 6> chapterEnds{};

  int crtPage() const { return crtPage_; }

  void initView(int page) override;
  void pageUp() override;
  void pageDown() override;
  void updateByPage(int page) override;
  int mapCrtPageToModule() const override;

 protected:
  void initialize() override;

 private:
  void show(int page);
  void answer(int page);

  int crtPage_ = 0;
  Ref<TextField> left_, right_;
};

// The map tab: its first view comes 0.1 s after it is set up.
class StandInMapPage : public BaseScreen {
 protected:
  void initialize() override;
};

}  // namespace app
