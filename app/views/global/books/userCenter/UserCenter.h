#pragma once

#include "app/views/components/base/Container.h"

namespace app {

class ElasticButton;

// Book 0: the player, achievements, collection cards, the game centre and the credits, in five tabs. For now
// the frame alone: its paper, its shade and its close button, the tab it is turned to, and the first-run
// guide's steps through it.
class UserCenter : public Container {
 public:
  UserCenter();

  // Shows tab `screen`, without a turn; the user centre has no spreads to start at.
  void turnTo(int screen, int page = 0, bool closeable = true);

  // The tab shown.
  int prevIndex = 0;

  const Ref<ElasticButton>& closeButton() const { return closeButton_; }

 private:
  void guideStep(int index);

  Ref<ElasticButton> closeButton_;
};

}  // namespace app
