#pragma once

#include <array>

#include "app/views/components/base/DurvanGame.h"
#include "app/views/module6/Arrow.h"
#include "app/views/module6/Target.h"

namespace engine {
class MovieClip;
class TextField;
class TouchEvent;
}  // namespace engine

namespace app {

// The scored archery game. The emperor rides past a row of targets while the scenery scrolls left, and every
// tap looses an arrow; hits near a target's centre score 10, 9 or 8. Every ride is won: the results show the
// score and the level's best, store a better one, give stars on the hard level and offer the share bar. The
// game runs at 60 frames a second from the moment it is shown until the ride ends, and every speed here is per
// frame at that rate.
class ArcherGame : public DurvanGame {
 public:
  static constexpr int EASY = 0, HARD = 1;
  static constexpr double hardFactor = 1.3, hardTargetScale = 0.7;
  static constexpr double arrowSpeedX = 10, arrowSpeedY = -15;
  // The rider's x once he has ridden in; the bow is `arrowX` right of it, so arrows leave from x 308.
  static constexpr double kingX = -150, arrowX = 458;
  static constexpr double arrowSY = 564;
  // The target row lies this far above where arrows leave.
  static constexpr double distance1 = 300;
  // A nominal ride of 40 s, which sizes the row of targets.
  static constexpr double maxtime = 40, hz = 60;
  // The frame rates of the ride and of the rest of the app.
  static constexpr double rideRate = 60, appRate = 30;
  static constexpr const char* TITLE = "百步穿杨";

  explicit ArcherGame(Ref<AssetStore> am = nullptr);

  int level() const { return level_; }
  // Also shows which button is chosen.
  void setLevel(int value);

  // Per frame; `initData` raises them for the hard level.
  double cloudSpeed = 4, constructionSpeed = 5, wallSpeed = 7, fieldSpeed = 9, targetGAP = 800;
  double targetScale = 1;
  double targetY = arrowSY - distance1;

  int score = 0;
  // During the second after a shot.
  bool shooting = false;
  // Once the rider has ridden in.
  bool bgMoving = false;
  // The start x of the last target.
  double totalLength = 0;

  std::vector<Ref<Arrow>> arrows;
  std::vector<Ref<Image>> clouds, jars;
  std::array<Ref<Image>, 3> walls, fields;
  std::vector<Ref<Target>> targets;

  // The ride's parts, none before the start and after the ride.
  const Ref<Sprite>& ride() const { return ride_; }
  const Ref<MovieClip>& king() const { return king_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void initStart();
  void onLevelTouch(TouchEvent& event);
  void onStartClick();
  void initData();
  void initGame();
  void enterKing();
  void onKingEntered();
  void kingJump(bool down);
  void initInfo();
  void onFrame();
  void moveScenery();
  void addCloud();
  void addJar();
  void moveArrows();
  void checkHit(Arrow& arrow);
  void onTouch(TouchEvent& event);
  void shoot();
  void onHitted(Event& event);
  void gameOverHandler();
  void initResult();
  Ref<TextField> addText(Sprite& parent, const std::string& text, double size, Rect box);

  int level_ = EASY;
  Ref<Sprite> startPage_;
  Ref<Image> simpleBtn_, hardBtn_;
  Ref<Sprite> ride_, sky_, back_, targetRow_, front_, rider_, progress_;
  Ref<Image> strip1_, strip2_;
  Ref<MovieClip> king_;
  Ref<TextField> scoreText_;
  // How far a target reaches either side of its centre.
  double targetReach_ = 0;
};

}  // namespace app
