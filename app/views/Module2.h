#pragma once

#include "app/views/components/base/DurvanModule.h"

namespace app {

// Study: the library and the study.
class Module2 : public DurvanModule {
 public:
  // The emperor's faces that the library plays; they live in the dressing room's folder.
  static constexpr const char* KING_EXP = "assets/module1/scene12/kingExp";

  explicit Module2(int skipIndex = -1);

 protected:
  void loadAssets(int index, Action callback) override;
};

}  // namespace app
