/*
 * Plays Scene41 to Scene44 in order and holds back the loading page's info from PLAIN_FROM on:
 * start indexes 0 and 1 may show it, 2 and 3 do not.
 */
#include "app/views/Module4.h"

#include "app/views/module4/Scene41.h"
#include "app/views/module4/Scene42.h"
#include "app/views/module4/Scene43.h"
#include "app/views/module4/Scene44.h"

namespace app {

Module4::Module4(int skipIndex) {
  sceneArr = {SceneClass::of<Scene41>(), SceneClass::of<Scene42>(), SceneClass::of<Scene43>(),
              SceneClass::of<Scene44>()};
  birdArr = {9, 10, -1, -1};
  start(skipIndex);
}

// The start index is checked by now.
void Module4::addQAS(bool showInfo) { DurvanModule::addQAS(showInfo && skipIndex < PLAIN_FROM); }

}  // namespace app
