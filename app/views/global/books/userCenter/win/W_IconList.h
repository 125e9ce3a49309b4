#pragma once

#include "app/Prelude.h"
#include "engine/ui/Control.h"
#include "engine/ui/List.h"

namespace app {

// The avatar list of the player editor: the four avatars side by side on a panel. A tap on one sends
// "triggered" (not bubbling) with its index, 0 to 3.
class W_IconList : public Control {
 public:
  static constexpr int iconCount = 4;

  W_IconList();

  const Ref<List>& list() const { return list_; }

 protected:
  void onDispose() override;

 private:
  void onItem(Event& event);

  Ref<List> list_;
};

}  // namespace app
