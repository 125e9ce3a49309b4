/*
 * Plays Scene21 and then Scene22, and sends index 0 through loadWithAtlas so that the KING_EXP
 * atlas comes with the first scene.
 */
#include "app/views/Module2.h"

#include "app/views/module2/Scene21.h"
#include "app/views/module2/Scene22.h"

namespace app {

Module2::Module2(int skipIndex) {
  sceneArr = {SceneClass::of<Scene21>(), SceneClass::of<Scene22>()};
  birdArr = {4, 5};
  start(skipIndex);
}

void Module2::loadAssets(int index, Action callback) {
  if (index > 0) return DurvanModule::loadAssets(index, std::move(callback));
  loadWithAtlas(index, std::move(callback), KING_EXP);
}

}  // namespace app
