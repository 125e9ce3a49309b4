#pragma once

#include "app/standins/Placeholder.h"
#include "app/views/components/base/DurvanModule.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/module1/Scene12.h"
#include "app/views/module1/Scene13.h"
#include "app/views/module1/Scene14.h"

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
APP_STANDIN_SCENE(Scene31)
APP_STANDIN_SCENE(Scene32)
APP_STANDIN_SCENE(Scene33)
APP_STANDIN_SCENE(Scene34)
APP_STANDIN_SCENE(Scene41)
APP_STANDIN_SCENE(Scene42)
APP_STANDIN_SCENE(Scene43)
APP_STANDIN_SCENE(Scene44)
APP_STANDIN_SCENE(Scene51)
APP_STANDIN_SCENE(Scene52)
#undef APP_STANDIN_SCENE

// Stand-ins: the modules' tables on the real base, with the scenes above.
// Its scene with the digit 4 is played first.
struct Module3 : DurvanModule {
  explicit Module3(int skip = -1) {
    sceneArr = {SceneClass::of<Scene34>(), SceneClass::of<Scene31>(), SceneClass::of<Scene32>(),
                SceneClass::of<Scene33>()};
    birdArr = {-1, 6, 7, 8};
    start(skip < 0 ? -1 : (skip + 1) % 4);
  }
};
struct Module4 : DurvanModule {
  explicit Module4(int skip = -1) {
    sceneArr = {SceneClass::of<Scene41>(), SceneClass::of<Scene42>(), SceneClass::of<Scene43>(),
                SceneClass::of<Scene44>()};
    birdArr = {9, 10, -1, -1};
    start(skip, skip < 2);
  }
};
struct Module5 : DurvanModule {
  explicit Module5(int skip = -1) {
    sceneArr = {SceneClass::of<Scene51>(), SceneClass::of<Scene52>()};
    birdArr = {11, 12};
    start(skip);
  }
};

}  // namespace app
