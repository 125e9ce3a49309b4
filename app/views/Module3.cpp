/*
 * Plays four scenes with Scene34 first, and turns the caller's index into a play position before
 * starting.
 */
#include "app/views/Module3.h"

#include "app/views/module3/Scene31.h"
#include "app/views/module3/Scene32.h"
#include "app/views/module3/Scene33.h"
#include "app/views/module3/Scene34.h"

namespace app {

Module3::Module3(int skipIndex) {
  sceneArr = {SceneClass::of<Scene34>(), SceneClass::of<Scene31>(), SceneClass::of<Scene32>(),
              SceneClass::of<Scene33>()};
  birdArr = {-1, 6, 7, 8};
  start(playIndex(skipIndex));
}

int Module3::playIndex(int sceneIndex) {
  // 0, 1, 2 and 3 become 1, 2, 3 and 0; -1 or 7 comes back unchanged.
  if (sceneIndex == 3) return 0;
  return sceneIndex >= 0 && sceneIndex < 3 ? sceneIndex + 1 : sceneIndex;
}

}  // namespace app
