#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/views/components/base/DurvanGame.h"
#include "engine/anim/Tween.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class TextField;
class Timer;
class TouchEvent;
struct Touch;
}  // namespace engine

namespace app {

class MenuBlock;

// The scored menu-name game. Four or six dishes fall onto a board of as many hanging bars, each bearing the
// auspicious name of one of them, and slide and tumble as the tablet tilts; the player lifts each dish onto the
// slot at the end of its bar. The clock runs until the last dish lies on its own bar: the time is the result,
// and the lowest time of each level is the player's record. There is no way to lose, and no way out but to
// finish once the board is up.
class MenuGame : public DurvanGame {
 public:
  static constexpr int EASY = 0, HARD = 1;
  static constexpr int barW = 567, barH = 91, blockW = 196, blockH = 81;
  static constexpr double playAreaW = 743, playAreaH = 566, playAreaCenterY = 283;
  static constexpr double playAreaX = (1024 - playAreaW) / 2, playAreaEdgeRight = 883;
  static constexpr double GAP = barH;
  // A dish's box in the world, a little inside its picture.
  static constexpr double boxW = 188, boxH = 70;
  // Points a second squared, at a tilt of 1 g.
  static constexpr double gravity = 3000;
  // The world's step each frame, however long the frame took.
  static constexpr double worldStep = 1.0 / 30;
  static constexpr double tickMilliseconds = 1000.0 / 30;
  // Where a dragged or dropped dish's centre may lie: its whole box between the walls. On a wide screen the
  // side bars lie beyond them.
  static constexpr Rect inside{boxW / 2, boxH / 2, 1024 - boxW, 768 - boxH};
  // Where a dish that has left the screen all the same comes back.
  static constexpr Point rescue{512, 100};
  static constexpr const char* TITLE = "吉祥菜名";

  // A dish: its body in the world and its picture, which follows the body.
  struct Block {
    BodyId body;
    Ref<MenuBlock> graphic;
    bool matched = false;
    // The slot it was last dropped on, or -1.
    int boxindex = -1;
    // Resting on a slot that is not its own, until a touch on it lifts it.
    bool waiting = false;
    Tween glide;
  };

  explicit MenuGame(Ref<AssetStore> am = nullptr);

  int gamelevel() const { return gamelevel_; }
  // Also shows which level button is chosen.
  void setGamelevel(int value);
  // The dishes of the chosen level.
  int dishCount() const { return 4 + 2 * gamelevel_; }

  // The twelve dish ids, "1" to "12", each of 20 times a random one moved to the end.
  static std::vector<std::string> shuffleData();

  // The dishes of this game, from the top bar down: dish k belongs on bar k.
  std::vector<std::string> menuArr;
  // Filled once the world is built.
  std::vector<Block> blockArr;
  // Each bar's slot, in the game's space; a matched one holds nothing.
  std::vector<Rect> hotareaArr;
  // Each bar's check strip, which a match wipes in through its clip.
  std::vector<Ref<Sprite>> checkArr;
  // Into `blockArr`, or -1.
  int draggingBlock = -1;
  int checkCount = 0;
  // The game clock, at 30 a second.
  int ticks = 0;
  Ref<PhysicsWorld> world;

  // The board's parts, none before it is built and after it has gone.
  const Ref<Sprite>& playLayer() const { return playLayer_; }
  const Ref<TextField>& clock() const { return clock_; }
  const Ref<Timer>& gameTimer() const { return timer_; }
  // The result screen, once it is built.
  const Ref<Sprite>& resultLayer() const { return result_; }

 protected:
  void onCloseClick(Event& event) override;
  void onDispose() override;

 private:
  void addStart();
  void shakeStart();
  void onLevelTouch(TouchEvent& event);
  void onStartClick();
  void initGame();
  void addWorld();
  void startGame();
  void onFrame();
  void onAccelerometer(Event& event);
  void onTick();
  void onTouch(TouchEvent& event);
  void lift(const Touch& touch);
  void moveDragged(Point at);
  void drop(Point at);
  void checkPOS(int index, Point at);
  void onGlided(int index);
  void winGame();
  void onLionDone();
  void initGameResult();
  void onResultLanded(bool record, int stars);
  void showNext();
  int blockOf(BodyId id) const;
  void sync(const Block& block);
  Ref<TextField> addText(Sprite& parent, const std::string& text, double size, Rect box);

  int gamelevel_ = EASY;
  Ref<Sprite> startPage_;
  Ref<Image> simpleBtn_, hardBtn_;
  Ref<DisplayObject> startBtn_;
  Ref<Image> playArea_;
  Ref<Sprite> playLayer_, barHolder_, timeBar_, result_;
  Ref<TextField> clock_;
  Ref<ElasticButton> restart_;
  Ref<Timer> timer_;
  // The finger that lifts and drops; any other does nothing while it is down.
  std::optional<int> touchId_;
  bool won_ = false;
};

}  // namespace app
