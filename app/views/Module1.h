#pragma once

#include "app/views/components/base/DurvanModule.h"

namespace app {

class Scene11;

// Rising and dressing: the rear hall, the dressing room, the bedroom and the greeting.
class Module1 : public DurvanModule {
 public:
  explicit Module1(int skipIndex = -1);

 protected:
  void nextScene() override;
  void loadScene(int index) override;
  void onDispose() override;

 private:
  void takeAttendantAway();
  void raiseNext();
  void lowerNext();

  // The first scene, disposed, while the next scene's folder loads: its attendant stays on the overlay until
  // then. Held for nothing but taking the attendant away.
  Ref<Scene11> leaving_;
  // On the overlay above the attendant, holding the Next button while he is there. Named as the module,
  // whose part it is.
  Ref<Sprite> raised_;
};

}  // namespace app
