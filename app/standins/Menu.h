#pragma once

#include "app/controllers/MC.h"
#include "app/standins/Placeholder.h"

namespace app {

// Stand-in: a menu whose only choice is the first module.
class Menu : public Sprite {
 public:
  Menu() {
    setName("menu");
    addPlaceholder(*this, "日晷菜单", [] { MC::instance().gotoModule(0); });
  }
};

}  // namespace app
