#pragma once

#include <array>
#include <vector>

#include "app/events/OperaSwitchEvent.h"
#include "app/views/components/base/DurvanScene.h"
#include "engine/anim/Tween.h"

namespace engine {
class MovieClip;
}

namespace app {

class FlipImage;
class OperaGame;
class OpearaGame2;

// The stage of the opera house. It owns the two curtains and hosts behind them first the mask game, then the
// free stage at the level chosen in it; the games move the curtains only through commands handed to
// `onOperaSwitch`. While the curtains are shut before a play, the level's cast parades in front of them.
class Scene52 : public DurvanScene {
 public:
  static constexpr int BIRD = 12;
  static constexpr int FREE_STAGE_ACHIEVEMENT = 27;
  static constexpr std::array<int, 2> winAchievements{28, 29};
  static constexpr std::array<const char*, 2> winCards{"10", "11"};
  static constexpr double movement = 1;
  static constexpr Point kingUp{714, 519}, kingLineAt{734, 654};
  static constexpr double kingDown = 768;
  // The parade: how long it lasts, where the figures land and captions stand, and the longest wait of a
  // figure before it drops.
  static constexpr double paradeSeconds = 5, paradeLongestWait = 1.5;
  static constexpr double figureLands = 550, figureAbove = -300, captionTop = 575;
  static constexpr double figureX(int index) { return 130 + 150 * index; }
  static constexpr int castSize = 6;
  // Each name is the figure's picture and its caption.
  static const std::array<const char*, castSize> bodyArr0, bodyArr1;
  static const char* const kingLine;
  static const char* const lionLine;
  static const char* const praiseLine;

  explicit Scene52(Ref<AssetStore> am = nullptr);

  // Runs a curtain command. `forceInit` asks for the parade between the closing and the opening of a
  // "curtain-close-open". Every step of a command waits on it being the last one handled: a newer command
  // stops the movement under way and drops every step still to come of the older ones.
  void onOperaSwitch(const OperaSwitchEvent& e, bool forceInit = false);

  const Ref<Image>& curtainL() const { return curtainL_; }
  const Ref<FlipImage>& curtainR() const { return curtainR_; }
  double offsetX() const { return offsetX_; }
  bool curtainsMoving() const;
  const Ref<MovieClip>& king() const { return king_; }
  const Ref<Sprite>& holder() const { return holder_; }
  // The parade's holder while it runs.
  const Ref<Sprite>& parade() const { return parade_; }
  int parades() const { return parades_; }
  const Ref<OperaGame>& game() const { return game_; }
  const Ref<OpearaGame2>& game2() const { return game2_; }
  // Mask games built so far, restarts included.
  int gamesBuilt() const { return gamesBuilt_; }
  int lvl() const { return lvl_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void onKingUp();
  void onKingSaid();
  void onLionSaid();
  void buildGame();
  void dropGame();
  void onGameRestart();
  void onGameEnd();
  void onKingBack();
  void onPraised();
  void buildFreeStage();
  void onFreeStageOver();

  // Both curtains to the open or closed places in 1 s; then `then`, if `serial` is still the last command.
  void moveCurtains(bool open, int serial, Action then);
  void stopCurtains();
  // `step` `seconds` from now, if `serial` is still the last command then.
  void later(double seconds, int serial, Action step);
  void startParade(int serial, Action then);
  void removeParade();

  Ref<Sprite> holder_, parade_;
  Ref<Image> curtainL_;
  Ref<FlipImage> curtainR_;
  double offsetX_ = 0;
  Ref<MovieClip> king_;
  Ref<OperaGame> game_;
  Ref<OpearaGame2> game2_;
  int lvl_ = 0;
  int commands_ = 0;
  int parades_ = 0;
  int gamesBuilt_ = 0;
  bool reacting_ = false, lionDone_ = false, over_ = false;
  Tween leftMove_, rightMove_, paradeEnd_;
  std::vector<Tween> steps_;
};

}  // namespace app
