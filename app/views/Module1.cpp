#include "app/views/Module1.h"

#include "app/controllers/MC.h"
#include "app/views/components/ElasticButton.h"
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
  // After the base's own, which brings the button.
  addEventListener("sceneover", {this, &Module1::raiseNext});
}

void Module1::nextScene() {
  leaving_ = std::dynamic_pointer_cast<Scene11>(crtScene);
  DurvanModule::nextScene();
  // It stays the current scene, so that the top bar still finds its page.
  if (leaving_) crtScene = leaving_;
  raiseNext();
}

// The first scene's attendant walks in on the classic overlay, which is drawn above every scene. While he
// is there the Next button stands on it too, above him; it takes taps there as before.
void Module1::raiseNext() {
  const auto first = std::dynamic_pointer_cast<Scene11>(crtScene);
  if (!nextButton || !first || !first->eunuch() || !MC::instance().mcLayer) return;
  if (!raised_) {
    raised_ = make<Sprite>();
    raised_->setName(name());
  }
  MC::instance().addMC(raised_);
  raised_->addChild(nextButton);
}

// Back where the base takes it away.
void Module1::lowerNext() {
  if (!raised_) return;
  if (nextButton && nextButton->parent() == raised_.get()) addChild(nextButton);
  raised_->removeFromParent();
  raised_ = nullptr;
}

void Module1::loadScene(int index) {
  takeAttendantAway();
  DurvanModule::loadScene(index);
}

void Module1::takeAttendantAway() {
  lowerNext();
  const Ref<Scene11> gone = std::exchange(leaving_, nullptr);
  if (!gone) return;
  gone->removeMC();
  if (crtScene == gone) crtScene = nullptr;
}

void Module1::onDispose() {
  lowerNext();
  if (const auto first = std::dynamic_pointer_cast<Scene11>(crtScene)) first->removeMC();
  takeAttendantAway();
  DurvanModule::onDispose();
}

}  // namespace app
