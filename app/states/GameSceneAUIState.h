#pragma once

#include "app/Prelude.h"
#include "engine/classic/ui/Framework.h"

namespace app {

class Paper;

// The board's page: its backdrop, the memorial's page and, over it, the ink-brush paper.
class GameSceneAUIState : public classic::ui::State {
 public:
  // The container's top edge, in design points.
  static constexpr double top = 151;
  static constexpr Point pageAt{0, 10}, boardAt{0, 15};
  // The paper is stretched over this, in design points.
  static constexpr Size paperSize{1030, 586};

  const Ref<Paper>& paper() const { return mPaper; }

 protected:
  void enter() override;
  void exit() override;

 private:
  Ref<Paper> mPaper;
};

}  // namespace app
