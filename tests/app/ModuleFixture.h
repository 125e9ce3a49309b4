#pragma once

#include "app/controllers/Zhuge.h"
#include "app/views/components/base/DurvanModule.h"
#include "app/views/components/base/DurvanScene.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Game.h"

// A small module with two scenes, played in the main controller's place.
namespace app::test {

struct Scene91 : DurvanScene {
  using DurvanScene::DurvanScene;
  using DurvanScene::assetManager;
  using DurvanScene::birdDelay;
};
struct Scene92 : Scene91 {
  using Scene91::Scene91;
};

// Birds 2 and 3.
struct Module9 : DurvanModule {
  explicit Module9(int skip = -1) {
    sceneArr = {SceneClass::of<Scene91>(), SceneClass::of<Scene92>()};
    birdArr = {2, 3};
    start(skip);
  }
  using DurvanModule::assetManager;
  using DurvanModule::capture;
  using DurvanModule::nextButton;
};

// Started at a scene, so that the module is put where the controller keeps its own.
struct ModuleGame : Game {
  explicit ModuleGame(const Json::object_t& save = {}, engine::testing::DriverOptions options = {})
      : Game(withResume(save), std::move(options)) {
    failOnMissingPictures({"module9Loading"});
    start();
  }

  // Before the app starts: analytics on, as on a device.
  static Json::object_t withResume(Json::object_t save) {
    Zhuge::supportedForTests = true;
    save.emplace("lastScene", "61");
    return save;
  }

  // Built, and given a frame to load.
  Ref<Module9> play(int skip = -1, int frames = 2) {
    MC& mc = MC::instance();
    mc.clearCrtModule();
    const auto module = make<Module9>(skip);
    mc.currentModule = module;
    find<Sprite>("contentLayer")->addChild(module);
    advanceFrames(frames);
    return module;
  }

  Ref<Scene91> scene() {
    const auto module = MC::instance().currentModule;
    return module ? std::dynamic_pointer_cast<Scene91>(module->crtScene) : nullptr;
  }
};

}  // namespace app::test
