#include "app/views/Module2.h"

#include "app/views/module2/Scene21.h"
#include "app/views/module2/Scene22.h"
#include "engine/assets/AssetStore.h"

namespace app {

Module2::Module2(int skipIndex) {
  sceneArr = {SceneClass::of<Scene21>(), SceneClass::of<Scene22>()};
  birdArr = {4, 5};
  start(skipIndex);
}

void Module2::loadAssets(int index, Action callback) {
  if (index > 0) return DurvanModule::loadAssets(index, std::move(callback));
  if (assetManager) assetManager->purge();
  assetManager = make<AssetStore>();
  assetManager->enqueue("assets/" + moduleName() + "/" + sceneArr[0].name);
  assetManager->enqueueAtlas(KING_EXP);
  if (const int bird = birdArr[0]; bird >= 0 && !checkBird(bird)) {
    assetManager->enqueue("assets/global/handbook/bird_collection_" + std::to_string(bird) + ".png");
    assetManager->enqueue("assets/global/handbook/mainUI/background_2.png");
  }
  addNextLoading();
  assetManager->loadQueue({this, [callback = std::move(callback)](double progress) {
                             if (progress == 1) callback();
                           }});
}

}  // namespace app
