#pragma once

#include "app/views/components/base/DurvanScene.h"

namespace app {

class DurvanParticle;
class OperaBody;

// The breakfast's opening walk, played untouched: after a wait the emperor fades in, sways across the scene
// above a trail of sparkles, shrinks away into the distance, and the scene ends by itself.
class Scene34 : public DurvanScene {
 public:
  static constexpr Point startPt{815, 350}, endPt{387, 515}, particlePt{380, 470};
  // From the head's pivot to the body's.
  static constexpr Point kingOffset{41, 95};
  static constexpr int PARTICLE_TYPE = 2;
  // The timeline, in seconds: the wait from construction, the fade in, the walk and the vanishing.
  static constexpr double WAIT = 2.5, FADE_IN = 1, WALK = 5, VANISH = 2;
  static constexpr double VANISHED_SCALE = 0.2;

  explicit Scene34(Ref<AssetStore> am = nullptr);

  const Ref<OperaBody>& king() const { return king_; }
  const Ref<DurvanParticle>& particle() const { return particle_; }

 protected:
  void onDispose() override;

 private:
  void onEnterFrame();
  void fadeIn();
  void walk();
  void vanish();

  Ref<DurvanParticle> particle_;
  Ref<OperaBody> king_;
};

}  // namespace app
