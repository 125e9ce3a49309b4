#pragma once

#include <array>
#include <string>

#include "app/views/components/Prompt.h"
#include "app/views/components/base/DurvanScene.h"
#include "engine/core/FrameSubscription.h"

namespace engine {
class MovieClip;
class TouchEvent;
}  // namespace engine

namespace app {

class DishGame;
class ElasticButton;

// The breakfast table. The emperor and a talking lion exchange four lines; the lion's task sends the player to
// the silver pin, which opens the dish game. After it the emperor sits contented, the player chooses who
// receives the dishes left over, and the meal cards slide in: opening one and tapping it away ends the scene.
class Scene33 : public DurvanScene {
 public:
  static constexpr int BIRD = 8;
  static constexpr const char* CARD = "7";
  static constexpr int WIN_ACHIEVEMENT = 18, CARD_ACHIEVEMENT = 19, COMMONER_ACHIEVEMENT = 20;
  static constexpr const char* HINT_KEY = "silverCardClickHint";
  // Frames from the pin task to the hint hand, and the hand's bob.
  static constexpr int hintFrames = 150;
  static constexpr Point hintAt{262, 408};
  static constexpr double hintTop = 358, hintStep = 5;
  static constexpr Point pinAt{247, 513};
  static constexpr std::array<double, 4> cardXs{309, 435, 556, 650};
  static constexpr double cardY = 504;
  static constexpr Point largeCardAt{685, 53};
  static constexpr double choiceY = 403.5;
  static constexpr double choiceX(int index) { return 483 + 42.5 + 113 * index; }
  static constexpr int commonerChoice = 3;

  enum class Speaker { Emperor, Lion };
  struct Line {
    Speaker speaker;
    Point at;
    const char* text;
    bool isTask;
  };
  // The opening dialogue; line 3 is the pin task, line 4 comes with the meal cards.
  static const std::array<Line, 5> chatArr;
  static const Line rewardTask, commonerPraise, plainPraise;

  explicit Scene33(Ref<AssetStore> am = nullptr);

  // The dialogue line shown last, -1 before the first.
  int chatIndex() const { return chatIndex_; }
  // From the end of the pin task until the pin is tapped.
  bool pinWaiting() const { return pinWaiting_; }
  bool pinTapped() const { return pinTapped_; }
  const Ref<DishGame>& game() const { return game_; }
  // How many dish games have been built, replays included.
  int gamesBuilt() const { return gamesBuilt_; }
  const Ref<Image>& hint() const { return hint_; }
  // Frames counted by the pin hint, while it counts.
  int hintCount() const { return hintCount_; }
  bool hintCounting() const { return hintFrame_.started(); }
  const std::array<Ref<ElasticButton>, 4>& choices() const { return choices_; }
  // The reward button clicked first, -1 before.
  int choice() const { return choice_; }
  bool cardsEnabled() const { return cardsEnabled_; }
  const Ref<Image>& largeCard() const { return largeCard_; }
  // The large card's number, 1 to 4, while one is open.
  int largeCardIndex() const { return largeCardIndex_; }
  const Ref<Sprite>& kingHolder() const { return kingHolder_; }
  const Ref<Sprite>& foodHolder() const { return foodHolder_; }
  const Ref<Sprite>& cardHolder() const { return cardHolder_; }
  const Ref<Image>& pin() const { return pin_; }
  const Ref<MovieClip>& lion() const { return lion_; }
  const Ref<MovieClip>& kingHungry() const { return kingHungry_; }
  const Ref<MovieClip>& kingFull() const { return kingFull_; }
  // The bubble of each speaker's last repeat, while it is up.
  Ref<Prompt> kingRepeat() const { return kingRepeat_.lock(); }
  Ref<Prompt> lionRepeat() const { return lionRepeat_.lock(); }

 protected:
  void init() override;
  void onDispose() override;

 private:
  Ref<MovieClip> makeClip(const std::string& frames, double fps, Point at);
  void startLine(int index);
  void lineEnded(int index);
  void onHintFrame();
  void removeHint();
  void onPinTouch(TouchEvent& event);
  void openGame();
  void closeGame();
  void onGameOver();
  void onGameRestart();
  void seatContentedKing();
  void showRewardTask();
  void onRewardTaskClosed();
  void onChoice(int index);
  void changeTable();
  void onCardTouch(TouchEvent& event);
  void onLargeCardIn();
  void onLargeCardTouch(TouchEvent& event);
  void onLargeCardGone();
  void onKingTouch(TouchEvent& event);
  void onLionTouch(TouchEvent& event);
  // Shows a speaker's last line again; a second tap while that repeat is up only closes it.
  void repeat(const Line& line, Weak<Prompt>& shown, bool isTask);
  // A bubble in the scene that calls back when it has gone, or at once when it is refused as a repeat.
  void say(const Line& line, Action then);

  int chatIndex_ = -1;
  Line kingLast_{}, lionLast_{};
  bool pinWaiting_ = false, pinTapped_ = false;
  int gamesBuilt_ = 0;
  bool cardsEnabled_ = false, cardAchieved_ = false;
  int choice_ = -1;
  int largeCardIndex_ = 0;
  int hintCount_ = 0;
  double hintDirection_ = -1;

  Ref<Sprite> kingHolder_, foodHolder_, cardHolder_;
  Ref<Image> pin_, hint_, largeCard_;
  std::array<Ref<Image>, 4> cards_;
  std::array<Ref<ElasticButton>, 4> choices_;
  Ref<MovieClip> lion_, kingHungry_, kingFull_;
  Ref<DishGame> game_;
  Weak<Prompt> kingRepeat_, lionRepeat_;
  FrameSubscription hintFrame_{Phase::EnterFrame, {this, &Scene33::onHintFrame}};
};

}  // namespace app
