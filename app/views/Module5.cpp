/*
 * Plays Scene51 and then Scene52, and has the DRAG_MC atlas loaded along with the second, whose
 * index is STAGE.
 */
#include "app/views/Module5.h"

#include "app/views/module5/Scene51.h"
#include "app/views/module5/Scene52.h"

namespace app {

Module5::Module5(int skipIndex) {
  sceneArr = {SceneClass::of<Scene51>(), SceneClass::of<Scene52>()};
  birdArr = {11, 12};
  start(skipIndex);
}

void Module5::loadAssets(int index, Action callback) {
  if (index != STAGE) return DurvanModule::loadAssets(index, std::move(callback));
  loadWithAtlas(index, std::move(callback), DRAG_MC);
}

}  // namespace app
