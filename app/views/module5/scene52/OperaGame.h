#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/events/OperaSwitchEvent.h"
#include "app/views/components/OperaBody.h"
#include "app/views/components/OperaMask.h"
#include "app/views/components/ScoreBoard.h"
#include "app/views/components/base/DurvanGame.h"
#include "engine/anim/Tween.h"
#include "engine/core/Timer.h"
#include "engine/text/TextFormat.h"

namespace engine {
class TextField;
class TouchEvent;
}  // namespace engine

namespace app {

// The scored mask game of the opera stage. Puppets drop on ropes onto three tiers, each counting down; the
// player drags the matching mask from the tray onto each puppet's head before its time runs out. 30 s, three
// lives, 1000 a masked puppet. On the stage every change of page happens behind the curtains, through
// commands handed to `onOperaSwitch`; from the game centre (`fromCenter`) it sends none and changes at once.
class OperaGame : public DurvanGame {
 public:
  static constexpr int EASY = 0, HARD = 1;
  static constexpr int maxtime = 30, hz = 30, alertHZ = 30;
  static constexpr int fullTime = maxtime * hz;
  // Stage points, mask types and tray slots; puppets on the stage at once.
  static constexpr int length = 6, hardNess = 3;
  static constexpr int lives = 3;
  static constexpr int matchScore = 1000;
  static constexpr std::array<const char*, 2> operaArr{"xiyou", "sanguo"};
  static constexpr std::array<double, 3> railYArr{257, 494, 720};
  // Where each stage point's puppet rests; points 2k and 2k + 1 hang in row k.
  static constexpr std::array<Point, length> bodyPosArr{
      Point{100, 230}, Point{500, 230}, Point{300, 465}, Point{700, 465}, Point{200, 708}, Point{600, 708}};
  // Seconds after the match that a masked puppet leaves.
  static constexpr double leaveAfter = 1;
  static constexpr const char* TITLE = "粉墨登场";
  // The stage's next show (not bubbling).
  static constexpr const char* NEXT_GAME = "nextGame";

  explicit OperaGame(Ref<AssetStore> am = nullptr);

  int gamelevel() const { return gamelevel_; }
  // Also shows which level button is selected.
  void setGamelevel(int value);

  // Set by the stage right after construction; never called from the game centre. With none, the game
  // takes the steps the commands would have led to at once.
  OnOperaSwitch onOperaSwitch;

  int life() const { return life_; }
  // The last life ends the game at once; each lost one shakes its icon and greys it.
  void setLife(int value);
  int score() const { return score_; }
  void setScore(int value);

  // A body's offset against its head and the mask's place in the head, per cast and type "1" to "6".
  static Point bodyOffset(int level, int type);
  static Point maskPlace(int level, int type);

  // Set when the last life goes or the clock runs out; from then on nothing counts.
  bool gameOver = false;
  int totalTime = fullTime;
  // The puppet at each stage point, also on its way in and out.
  std::array<Ref<OperaBody>, length> bodyArr;
  // The mask in each tray slot.
  std::array<Ref<OperaMask>, length> maskArr;

  const Ref<Sprite>& startPage() const { return startPage_; }
  const Ref<Sprite>& playPage() const { return playPage_; }
  const Ref<Sprite>& result() const { return result_; }
  const Ref<Sprite>& bar() const { return progress_; }
  const Ref<Image>& redAlert() const { return redAlert_; }
  // The mask a finger holds, if any.
  const Ref<OperaMask>& dragged() const { return dragged_; }
  bool clockRunning() const { return timer_ && timer_->running(); }
  bool frameStepRunning() const { return stepping_; }
  // How often the end has run: once at most.
  int ends() const { return ends_; }

 protected:
  void init() override;
  void onCloseClick(Event& event) override;
  void onDispose() override;

 private:
  // Hands the command to the stage; with no stage, runs its close and then its open callback at once.
  void send(const OperaSwitchEvent& command, bool parade = false);
  void onOpened();
  void initStart();
  void shakeStart();
  void onLevelTouch(TouchEvent& event);
  void onStartClick();
  void initPlay();
  void initInfo();
  void addTrayMask(int slot, bool slideIn);
  void startPlay();
  void addBody();
  void onEnterFrame();
  void sendAway(OperaBody& body);
  void onGone(OperaBody& body);
  void onMaskTouch(TouchEvent& event);
  void dropTest(OperaMask& mask, Point at);
  void onTimer();
  void gameOverHandler();
  void initResult();
  void keepStars();
  void swapResult();
  void finishResult(bool record);
  void onRestartClick();
  void onNextShowClick();
  Ref<TextField> addText(Sprite& parent, const std::string& text, double size, Rect box, HAlign align);
  // A delayed call that goes with the game.
  void later(double seconds, Action action);

  int gamelevel_ = EASY;
  int life_ = lives;
  int score_ = 0;
  int ends_ = 0;
  bool stepping_ = false;

  Ref<Sprite> startPage_, xiyouBtn_, sanguoBtn_;
  Ref<ElasticButton> startBtn_, restartBtn_, nextShowBtn_;
  Ref<Sprite> playPage_, progress_, result_;
  Ref<ScoreBoard> info_;
  std::array<Ref<Sprite>, 3> rows_;
  Ref<Image> redAlert_;
  Ref<Timer> timer_;
  Ref<OperaMask> dragged_;
  std::optional<int> dragFinger_;
  std::vector<Tween> calls_;
};

}  // namespace app
