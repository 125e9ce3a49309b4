#pragma once

#include "app/views/components/base/DurvanModule.h"

namespace app {

// Breakfast: the walk to the kitchen, the kitchen, the dining hall and the breakfast table. The walk, whose
// scene digit is 4, is played first.
class Module3 : public DurvanModule {
 public:
  // The index handed in counts the scenes by their digit minus 1.
  explicit Module3(int skipIndex = -1);

  // The place in the play order of the scene with that digit minus 1; -1 and what no scene has stay.
  static int playIndex(int sceneIndex);
};

}  // namespace app
