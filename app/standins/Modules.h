#pragma once

#include "app/EmbedAssets.h"
#include "app/standins/Placeholder.h"
#include "app/sound/SoundAssets.h"
#include "app/utils/StringUtils.h"
#include "app/views/components/LionMC.h"
#include "app/views/global/TopBar.h"

namespace app {

// Stand-in: only the handbook page that the top bar reads.
struct DurvanScene : Container {
  int crtKnowledgeIndex = -1;
};

// Stand-in: a module without scenes, whose button leads on to the next.
class DurvanModule : public Container {
 public:
  explicit DurvanModule(int skipIndex = -1) : skipIndex(skipIndex) {
    setName(moduleName());
    addPlaceholder(*this, "故事", [] { MC::instance().nextModule(); });
    addChild(make<Image>(EmbedAssets::moduleLoading(moduleName())))->setPosition(100, 100);
  }

  std::string moduleName() const { return StringUtils::getClassName(*this); }

  // In the module's play order.
  const int skipIndex;
  // None: stand-in modules have no scenes of their own.
  Ref<DurvanScene> crtScene;

 protected:
  void init() override {
    SoundAssets::playBGM("main");
    LionMC::instance().clear();
    TopBar::enable(true);
  }
};

struct Module1 : DurvanModule {
  using DurvanModule::DurvanModule;
};
struct Module2 : DurvanModule {
  using DurvanModule::DurvanModule;
};
// Its scene with the digit 4 is played first.
struct Module3 : DurvanModule {
  explicit Module3(int sceneIndex = -1) : DurvanModule(sceneIndex < 0 ? -1 : (sceneIndex + 1) % 4) {}
};
struct Module4 : DurvanModule {
  using DurvanModule::DurvanModule;
};
struct Module5 : DurvanModule {
  using DurvanModule::DurvanModule;
};
struct Module6 : DurvanModule {
  using DurvanModule::DurvanModule;
};

}  // namespace app
