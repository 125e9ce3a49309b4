#include "app/views/Module6.h"

#include "app/standins/Modules.h"

namespace app {

Module6::Module6(int skipIndex) {
  sceneArr = {SceneClass::of<Scene61>(), SceneClass::of<Scene62>()};
  birdArr = {2, 3};
  start(skipIndex);
}

}  // namespace app
