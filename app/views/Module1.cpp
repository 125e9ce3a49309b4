#include "app/views/Module1.h"

#include "app/views/module1/Scene11.h"
#include "app/views/module1/Scene12.h"
#include "app/views/module1/Scene13.h"
#include "app/views/module1/Scene14.h"

namespace app {

Module1::Module1(int skipIndex) {
  sceneArr = {SceneClass::of<Scene11>(), SceneClass::of<Scene12>(), SceneClass::of<Scene13>(),
              SceneClass::of<Scene14>()};
  birdArr = {0, -1, 1, -1};
  start(skipIndex);
}

void Module1::nextScene() {
  leaving_ = std::dynamic_pointer_cast<Scene11>(crtScene);
  DurvanModule::nextScene();
  // It stays the current scene, so that the top bar still finds its page.
  if (leaving_) crtScene = leaving_;
}

void Module1::loadScene(int index) {
  takeAttendantAway();
  DurvanModule::loadScene(index);
}

void Module1::takeAttendantAway() {
  const Ref<Scene11> gone = std::exchange(leaving_, nullptr);
  if (!gone) return;
  gone->removeMC();
  if (crtScene == gone) crtScene = nullptr;
}

void Module1::onDispose() {
  if (const auto first = std::dynamic_pointer_cast<Scene11>(crtScene)) first->removeMC();
  takeAttendantAway();
  DurvanModule::onDispose();
}

}  // namespace app
