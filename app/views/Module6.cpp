/*
 * Plays Scene61 and then Scene62, with the base module's loading left as it is.
 */
#include "app/views/Module6.h"

#include "app/views/module6/Scene61.h"
#include "app/views/module6/Scene62.h"

namespace app {

Module6::Module6(int skipIndex) {
  sceneArr = {SceneClass::of<Scene61>(), SceneClass::of<Scene62>()};
  birdArr = {2, 3};
  start(skipIndex);
}

}  // namespace app
