#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/views/components/ScoreBoard.h"
#include "app/views/components/base/DurvanGame.h"
#include "app/views/module3/scene33/Dish.h"
#include "engine/anim/Tween.h"
#include "engine/core/Timer.h"
#include "engine/text/TextFormat.h"

namespace engine {
class MovieClip;
class Quad;
class TextField;
class TouchEvent;
}  // namespace engine

namespace app {

// The scored poison-test game of the breakfast. Six dishes stand on the table; the player touches each with
// the silver pin, which turns black over poison, and throws good dishes to the emperor and bad ones into the
// jar, against a 30-second clock and with three lives. The hard level lets every dish spoil 12 s after it has
// arrived, at a cost of 100 points. A won game keeps the level's best score, stars on hard, and offers a share.
class DishGame : public DurvanGame {
 public:
  static constexpr int EASY = 0, HARD = 1;
  static constexpr int dishNum = 6;
  static constexpr double dishW = 166, dishH = 138;
  static constexpr int maxtime = 30, hz = 30, alertHZ = 30;
  static constexpr int fullTime = maxtime * hz;
  // A release whose last movement is longer than this flies, at most `flingCap` points a frame.
  static constexpr double flingLimit = 10, flingCap = 30;
  static constexpr Point pinRest{40, 200};
  static constexpr double upperRestY = 0, upperReachY = 211, lowerRestY = 768, lowerReachY = 557;
  static constexpr int lives = 3;
  static constexpr const char* TITLE = "银牌试毒";
  // The emperor's faces by index: happy, bored, bored, eating, poisoned; each names a frame sequence.
  static constexpr std::array<const char*, 5> expArr{"高兴", "无聊", "无聊", "吃饭", "中毒"};
  enum Face { HAPPY = 0, BORED = 1, EATING = 3, POISONED = 4 };

  explicit DishGame(Ref<AssetStore> am = nullptr);

  int gamelevel() const { return gamelevel_; }
  // Also shows which level button is selected.
  void setGamelevel(int value);
  // Leaves the start page for the table under the intro.
  void startGame();

  bool poisonTest() const { return poisonTest_; }
  // Which pin picture shows.
  void setPoisonTest(bool value);
  int life() const { return life_; }
  // Lives go from the right; the last one ends play at once.
  void setLife(int value);
  int score() const { return score_; }
  void setScore(int value);

  // The slot centres and the pin's test areas.
  static Point slotCentre(int slot);
  static Rect slotArea(int slot);

  // Set when the last life goes or the end starts; from then on nothing of play moves.
  bool gameOver = false;
  int totalTime = fullTime;
  // Per slot: the dish id on the table, and the dish that stands ready there (none while one arrives).
  std::array<std::string, dishNum> crtdataArr;
  std::array<Ref<Dish>, dishNum> dishArr;
  // The ids not on the table.
  std::vector<std::string> dataArr{"1", "2", "3", "4", "5", "6", "7", "8"};
  Rect kingArea, jarArea;
  static constexpr Rect stageArea{0, 0, 1024, 768};

  const Ref<Sprite>& table() const { return table_; }
  const Ref<Sprite>& pin() const { return pin_; }
  const Ref<MovieClip>& face() const { return face_; }
  int faceIndex() const { return faceIndex_; }
  const Ref<Sprite>& bar() const { return progress_; }
  const Ref<Image>& redAlert() const { return redAlert_; }
  const Ref<Sprite>& result() const { return result_; }
  // Whether the clock ticks.
  bool clockRunning() const { return timer_ && timer_->running(); }
  // How often the end has run: once at most.
  int ends() const { return ends_; }

 protected:
  void onDispose() override;

 private:
  void initStart();
  void shakeStart();
  void onLevelTouch(TouchEvent& event);
  void onIntroTouch(TouchEvent& event);
  void beginPlay();
  void initBG();
  void initDishes();
  void setOneData(int slot);
  void addOneDish(int slot);
  void onDishArrived(Dish& dish);
  void playHand(int slot);
  void initPin();
  void onPinTouch(TouchEvent& event);
  void testPin();
  void onDishTouch(Dish& dish, TouchEvent& event);
  bool checkArea(Dish& dish);
  void onLanded(Dish& dish);
  void playKing(int index);
  void initInfo();
  void onTimer();
  void onEnterFrame();
  void gameOverHandler();
  void initResult();
  void onResultIn(bool record);
  Ref<TextField> addText(Sprite& parent, const std::string& text, double size, Rect box, HAlign align);
  // A delayed call that goes with the game.
  void later(double seconds, Action action);

  int gamelevel_ = EASY;
  bool poisonTest_ = false;
  int life_ = lives;
  int score_ = 0;
  int ends_ = 0;
  int faceIndex_ = -1;

  Ref<Sprite> startPage_, simpleBtn_, hardBtn_;
  Ref<ElasticButton> startBtn_, restartBtn_;
  Ref<Quad> veil_;
  Ref<Image> intro_;
  Ref<Sprite> table_, kingHolder_, dishLayer_, pin_, progress_, result_;
  Ref<ScoreBoard> board_;
  Ref<Image> upperHand_, lowerHand_, pinPlain_, pinPoison_, redAlert_;
  Ref<MovieClip> face_;
  Ref<Timer> timer_;
  std::optional<int> pinFinger_;
  std::vector<Tween> calls_;
};

}  // namespace app
