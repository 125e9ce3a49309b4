#pragma once

#include "app/views/components/base/DurvanModule.h"

namespace app {

// Morning court and garden: the court at the gate, the memorial, the walk to the garden and the garden.
class Module4 : public DurvanModule {
 public:
  // From this index on the loading page is paper alone: the second half of the module has no picture.
  static constexpr int PLAIN_FROM = 2;

  explicit Module4(int skipIndex = -1);

 protected:
  void addQAS(bool showInfo = true) override;
};

}  // namespace app
