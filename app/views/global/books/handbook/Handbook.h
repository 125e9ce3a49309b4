#pragma once

#include "app/views/components/base/Container.h"

namespace app {

class ElasticButton;

// Book 1: knowledge pages, relics, birds and the map, in four tabs. For now the frame alone: its paper, its
// shade and its close button, the tab and spreads it is turned to, and the first-run guide's steps through
// it.
class Handbook : public Container {
 public:
  Handbook();

  // Shows tab `screen` at spread `page`, without a turn.
  void turnTo(int screen, int page = 0, bool closeable = true);

  // The tab shown.
  int prevIndex = 0;
  // The spread each paged tab shows when it is next shown.
  int crtPage_Handbook = 0, crtPage_Relic = 0, crtPage_Birds = 0;

  const Ref<ElasticButton>& closeButton() const { return closeButton_; }

 private:
  void guideStep(int index);

  Ref<ElasticButton> closeButton_;
};

}  // namespace app
