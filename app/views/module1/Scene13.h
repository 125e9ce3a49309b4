#pragma once

#include <array>

#include "app/views/components/base/DurvanScene.h"
#include "engine/anim/Tween.h"
#include "engine/display/TouchEvent.h"

namespace app {

class Clock;
class TwisterGame;

// The emperor's bedroom: set the alarm clock to end the task, solve the plaque for its card, and tap the
// pendants to hear them chime. Both games open as modal pop-ups above the scene and the bars.
class Scene13 : public DurvanScene {
 public:
  static constexpr int PENDANTS = 6;

  explicit Scene13(Ref<AssetStore> am = nullptr);

  const Ref<Clock>& clock() const { return clock_; }
  const Ref<TwisterGame>& game() const { return game_; }
  const Ref<Sprite>& gameHolder() const { return gameHolder_; }
  // A solved plaque has been closed in this visit.
  bool gamePlayed() const { return gamePlayed_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void swing(const Ref<Image>& pendant, bool byTap);
  void onPendantTouch(TouchEvent& event);
  void onClockTouch(TouchEvent& event);
  void onPlaqueTouch(TouchEvent& event);
  void initClock();
  void onClockOver();
  void onGotoBook();
  void removeClock();
  void initGame();
  void closeGame();
  void removeGameHolder();
  // The games are pop-ups, whose events reach no scene: the scene holds its own bird for them.
  void holdBird();
  void releaseBird();

  std::array<Ref<Image>, PENDANTS> pendants_;
  std::array<bool, PENDANTS> tapSwinging_{};
  std::array<Tween, PENDANTS> swings_;
  Ref<Sprite> plaque_, clockIcon_;
  Ref<Clock> clock_;
  Ref<TwisterGame> game_;
  Ref<Sprite> gameHolder_;
  bool gamePlayed_ = false;
  bool birdHeld_ = false;
};

}  // namespace app
