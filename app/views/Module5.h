#pragma once

#include "app/views/components/base/DurvanModule.h"

namespace app {

// The opera: the seats of the opera house, then the stage. The stage shows the emperor's rising clip of the
// kitchen, so its atlas is loaded with it.
class Module5 : public DurvanModule {
 public:
  // The rising clip, from the kitchen's folder.
  static constexpr const char* DRAG_MC = "assets/module3/scene31/dragMC";
  static constexpr int STAGE = 1;

  explicit Module5(int skipIndex = -1);

 protected:
  void loadAssets(int index, Action callback) override;
};

}  // namespace app
