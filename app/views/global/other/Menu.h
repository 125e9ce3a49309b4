#pragma once

#include "app/Prelude.h"
#include "engine/display/Sprite.h"

namespace app {

class ModuleList;

// The full-screen sundial for a player whose story is finished, with a greeting from the lion.
class Menu : public Sprite {
 public:
  static const char* const greetings[3];

  Menu();

  const Ref<ModuleList>& list() const { return list_; }

 protected:
  void onDispose() override;

 private:
  void onCloseMenu();

  Ref<ModuleList> list_;
};

}  // namespace app
