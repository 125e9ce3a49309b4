#pragma once

#include "app/views/global/books/userCenter/BaseScreen.h"

namespace app {

class ElasticButton;

// The handbook's map tab: the page with one button, which opens the map of the residence above the book for
// browsing; closing the map uncovers the book again.
class MapScreen : public BaseScreen {
 public:
  // The first view comes 0.1 s after the set-up.
  static constexpr double firstViewDelay = 0.1;

  const Ref<ElasticButton>& mapButton() const { return button_; }

 protected:
  void initialize() override;
  void onDispose() override;

 private:
  void openMap();

  Ref<ElasticButton> button_;
};

}  // namespace app
