#pragma once

#include "app/standins/Placeholder.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/module1/Scene12.h"
#include "app/views/module1/Scene13.h"
#include "app/views/module1/Scene14.h"
#include "app/views/module3/Scene31.h"
#include "app/views/module3/Scene32.h"
#include "app/views/module3/Scene33.h"
#include "app/views/module3/Scene34.h"

namespace app {

// Stand-in: a scene that saves its resume code and ends at the tap of its one button.
class StandInScene : public DurvanScene {
 public:
  explicit StandInScene(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
    setName(sceneName());
    addPlaceholder(*this, sceneName(), {this, [this] { sceneOver(); }});
  }
};

#define APP_STANDIN_SCENE(Name)                    \
  struct Name : StandInScene {                     \
    using StandInScene::StandInScene;              \
  };
APP_STANDIN_SCENE(Scene51)
APP_STANDIN_SCENE(Scene52)
#undef APP_STANDIN_SCENE

}  // namespace app
