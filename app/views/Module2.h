#pragma once

#include "app/views/components/base/DurvanModule.h"

namespace app {

// The study module: the library, then the study. The library's emperor pulls the faces of the dressing
// scene, so their atlas is loaded with it.
class Module2 : public DurvanModule {
 public:
  // The faces, from the dressing scene's folder.
  static constexpr const char* KING_EXP = "assets/module1/scene12/kingExp";

  explicit Module2(int skipIndex = -1);

 protected:
  void loadAssets(int index, Action callback) override;
};

}  // namespace app
