#pragma once

#include <array>
#include <vector>

#include "app/events/OperaSwitchEvent.h"
#include "app/particle/DurvanParticle.h"
#include "app/views/components/OperaBody.h"
#include "app/views/components/base/DurvanGame.h"
#include "engine/anim/Tween.h"
#include "engine/core/FrameSubscription.h"
#include "engine/ui/Button.h"

namespace app {

// The free opera stage that closes the opera module: six masked figures of the level's cast hang above the
// stage, six buttons let them down and pull them up again, and three more work the level's scenery (level 0:
// a mountain, a fire mountain and its fires; level 1: a boat with its fire, and a cloud). No clock, score or
// life; once each of the eight counted controls has been used, it sends "gameOver" once, and stays playable.
class OpearaGame2 : public DurvanGame {
 public:
  static constexpr int EASY = 0, HARD = 1;
  static constexpr int figures = 6;
  // The six figure buttons, then two scenery buttons of the level.
  static constexpr int counted = 8;
  static constexpr std::array<const char*, 2> operaArr{"xiyou", "sanguo"};
  static constexpr std::array<double, 3> railYArr{180, 418, 643};
  // Frames before the hint shows when nothing has been used.
  static constexpr int hintFrames = 240;
  static constexpr const char* HINT_KEY = "operaClickHint";

  // The flags of the scenery buttons: level 0's mountain and fire mountain, level 1's cloud and boat.
  static constexpr int MOUNTAIN = 6, FIRE_MOUNTAIN = 7, CLOUD = 6, BOAT = 7;

  struct Figure {
    int type;
    Point rest, offset, mask;
    int row;
  };
  static const Figure& figure(int level, int index);

  OpearaGame2(int lvl, Ref<AssetStore> am);

  int lvl() const { return lvl_; }

  // Set by the stage right after construction; none leaves the curtains as they are.
  OnOperaSwitch onOperaSwitch;

  // The figure that button i works.
  std::array<Ref<OperaBody>, figures> bodyArr;
  // Which counted controls have been used.
  std::array<bool, counted> checkArr{};
  // Figure drops so far; the first two swing on landing.
  int clickCount = 0;
  // Some counted control has been used.
  bool isMoved = false;
  // How often "gameOver" went: once at most.
  int ends() const { return ends_; }

  // Level 0.
  const Ref<Image>& mountain() const { return mountain_; }
  const Ref<Sprite>& fireMountain() const { return fireMountain_; }
  bool mountainOpen() const { return mountainOpen_; }
  bool fireMountainOpen() const { return fireMountainOpen_; }
  // The fires burning on the fire mountain; those shrinking away are no longer among them.
  const std::vector<Ref<DurvanParticle>>& fires() const { return fires_; }
  // Level 1.
  const Ref<Sprite>& boat() const { return boat_; }
  const Ref<Image>& cloud() const { return cloud_; }
  // The fire burning on the boat, if any; one fading away is no longer it.
  const Ref<DurvanParticle>& boatFire() const { return boatFire_; }
  // Both levels.
  const Ref<Button>& fireButton() const { return fireBtn_; }
  const Ref<Image>& hint() const { return hint_; }
  bool hintRunning() const { return hintStep_.started(); }

 protected:
  void onStage() override;
  void onDispose() override;

 private:
  void addFigure(int index);
  Ref<Button> addButton(const std::string& picture, const std::string& name, Point at, void (OpearaGame2::*pressed)());
  void addScenery();
  void addButtons();
  void onEnterFrame();
  void onHintFrame();
  // A counted control was used.
  void used(int flag);

  void pressFigure(int index);
  void onMountain();
  void onFireMountain();
  void onFireMountainClosed();
  void onFire();
  void lightMountainFires();
  void onBoat();
  void onBoatGone();
  void onBoatFire();
  void onCloud();
  void showFireButton(bool shown);
  // A delayed call that goes with the stage.
  void later(double seconds, Action action);

  const int lvl_;
  int ends_ = 0;
  std::array<Ref<Sprite>, 3> rows_;
  Ref<Image> mountain_, cloud_, hint_;
  Ref<Sprite> fireMountain_, boat_;
  bool mountainOpen_ = false, fireMountainOpen_ = false;
  std::vector<Ref<DurvanParticle>> fires_;
  Ref<DurvanParticle> boatFire_;
  // Boat fires on their way out, which go with the boat if it leaves first.
  std::vector<Ref<DurvanParticle>> fading_;
  std::array<Ref<Button>, figures> figureBtns_;
  Ref<Button> fireBtn_, mountainBtn_, fireMountainBtn_, boatBtn_, cloudBtn_;
  int hintCount_ = 0;
  // The bob of the hint: up first.
  int hintDirection_ = -1;
  FrameSubscription frameStep_{Phase::EnterFrame, {this, &OpearaGame2::onEnterFrame}};
  FrameSubscription hintStep_{Phase::EnterFrame, {this, &OpearaGame2::onHintFrame}};
  std::vector<Tween> calls_;
};

}  // namespace app
