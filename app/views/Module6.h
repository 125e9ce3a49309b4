#pragma once

#include "app/views/components/base/DurvanModule.h"

namespace app {

// Archery: the picture gallery and the archery ground.
class Module6 : public DurvanModule {
 public:
  explicit Module6(int skipIndex = -1);
};

}  // namespace app
