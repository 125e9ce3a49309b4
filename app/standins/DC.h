#pragma once

#include "app/controllers/MC.h"
#include "app/models/SOService.h"

namespace app {

// Stand-in: of the rewards service, only the recording of a completed module.
class DC : public Singleton {
 public:
  static DC& instance() { return getInstance<DC>(); }

  void completeModule() { SOService::instance().completeModule(MC::instance().moduleIndex()); }
};

}  // namespace app
