#pragma once

#include "app/views/global/books/components/PictureScreen.h"

namespace app {

// The credits, five spreads, always read from the first; nothing is recorded.
class DeveloperScreen : public PictureScreen {
 public:
  static constexpr int MAX_NUM = 5;
  DeveloperScreen()
      : PictureScreen({.spreads = MAX_NUM, .prefix = "developer_", .background = "background_2"}) {}
};

}  // namespace app
