/*
 * Plays a breakfast scene in stages, where the callback ending one stage starts the next. Four
 * bubbles lead to the pin, the pin to a dish game, and the game, won or lost, to four reward
 * buttons; the choice slides the food out and the cards in, and a fifth bubble unlocks the cards.
 * The pin and the cards have their touch listeners from the start, so flags such as pinWaiting_
 * and cardsEnabled_ decide when a tap counts. Beside the story, a tap on the king or the lion
 * repeats the last line kept for that speaker.
 */
#include "app/views/module3/Scene33.h"

#include "app/models/SOService.h"
#include "app/views/components/DurvanStars.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "app/views/module3/scene33/DishGame.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr double fontSize = 20;
constexpr double firstLineAt = 0.5;
constexpr double kingFps = 10, lionFps = 12;
// The talking clip rests on this frame for three seconds.
constexpr int lionHeldFrame = 13;
constexpr double lionHeldSeconds = 3;
// Far enough left to be out of sight; the lion slides there from x 15 in half a second.
constexpr double lionGoneX = -350, lionLeaves = 0.5;
constexpr double choiceFade = 0.3;
constexpr double tableChangeAfter = 1, tableChangeSeconds = 1;
constexpr double cardOpenSeconds = 0.5, cardOpenScale = 0.5, cardCloseSeconds = 0.5;
constexpr Point lionAt{15, 456};

}  // namespace

// startLine() and lineEnded() test for the positions 3 and 4 by number, so inserting or moving a
// line means changing both methods.
const std::array<Scene33::Line, 5> Scene33::chatArr{{
    {Speaker::Emperor, {800, 320}, "哇，今天的早膳有这么多好吃的菜，朕都等不及啦！", false},
    {Speaker::Lion, {150, 445}, "皇上别急！按宫里的规矩，每道菜都要先用银牌试一试才能吃哦。", false},
    {Speaker::Emperor, {800, 320}, "对呀，万一有人在饭菜里下了毒，朕可就危险啦！", false},
    {Speaker::Lion, {180, 590}, "皇上，快拿起桌上的银牌，试一试这些菜有没有毒吧！", true},
    {Speaker::Lion, {180, 590},
     "用完早膳，皇上就要开始忙碌的一天啦。这些膳牌可不是菜单，上面写的是求见皇上的大臣的名字。选一张看看吧！",
     true},
}};
const Scene33::Line Scene33::rewardTask{
    Speaker::Lion, {180, 590}, "皇上吃不完的菜，常常赏给皇子和王公大臣们。您也来试一试，把菜赏给谁呢？", true};
const Scene33::Line Scene33::commonerPraise{
    Speaker::Lion, {150, 445}, "把菜赏给平民家的孩子，皇上真是体恤百姓生活的艰辛呀！", false};
const Scene33::Line Scene33::plainPraise{Speaker::Lion, {150, 445}, "皇上赏得好！大家都感激皇上的恩典呢。", false};

Scene33::Scene33(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 9;
  addBG("bg23");

  // The holder outlives its content: seatContentedKing() swaps the pictures inside it, while the
  // touch listener and the place among the layers stay.
  kingHolder_ = addChild(make<Sprite>());
  kingHolder_->setName("king");
  if (const auto body = kingHolder_->addChild(getImage("kingBodyHungry"))) body->setPosition(600, 342);
  kingHungry_ = kingHolder_->addChild(makeClip("kingHungry", kingFps, {569, 32}));
  kingHungry_->play();
  // Taps on the king and the lion are let through from the pin task on; before that there is no
  // task to repeat.
  kingHolder_->setTouchable(false);
  kingHolder_->addEventListener(TouchEvent::TOUCH, {this, &Scene33::onKingTouch});

  if (const auto table = addChild(getImage("table23"))) {
    table->setName("table");
    table->setPosition(0, 457);
    table->setTouchable(false);
  }

  foodHolder_ = addChild(make<Sprite>());
  foodHolder_->setName("food");
  if (const auto food = foodHolder_->addChild(getImage("food"))) {
    food->setPosition(304, 450);
    food->setTouchable(false);
  }
  // The pin hangs in the food holder, so it leaves the screen with the dishes in changeTable().
  if ((pin_ = foodHolder_->addChild(getImage("pin23")))) {
    pin_->setName("pin");
    pin_->setPosition(pinAt.x, pinAt.y);
    pin_->addEventListener(TouchEvent::TOUCH, {this, &Scene33::onPinTouch});
  }

  cardHolder_ = addChild(make<Sprite>());
  cardHolder_->setName("cards");
  // The cards wait one screen's width to the left. Their own positions are final, so moving the
  // holder to 0 sets the table.
  cardHolder_->setX(-1024);
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    // A missing picture leaves an empty slot, which onCardTouch() passes over.
    if (!(cards_[i] = cardHolder_->addChild(getImage("card" + std::to_string(i + 1))))) continue;
    cards_[i]->setName("card" + std::to_string(i + 1));
    cards_[i]->setPosition(cardXs[i], cardY);
    cards_[i]->addEventListener(TouchEvent::TOUCH, {this, &Scene33::onCardTouch});
  }

  lion_ = addChild(makeClip("liontalk", lionFps, lionAt));
  lion_->setName("lion");
  lion_->holdFrame(lionHeldFrame, lionHeldSeconds);
  lion_->setTouchable(false);
  lion_->addEventListener(TouchEvent::TOUCH, {this, &Scene33::onLionTouch});

  delayedCall(firstLineAt, {this, [this] { startLine(0); }});
}

void Scene33::init() {
  DurvanScene::init();
  // On a screen of the design's own size the bar would lie over the table; a debugging run keeps it.
  TopBar::hideOnDesignScreen();
}

Ref<MovieClip> Scene33::makeClip(const std::string& frames, double fps, Point at) {
  auto clip = make<MovieClip>(assetManager ? assetManager->getTextures(frames) : std::vector<Ref<Texture>>{}, fps);
  clip->setName(frames);
  clip->setPosition(at.x, at.y);
  return clip;
}

// ---- the dialogue: each line follows when the bubble before it has gone

void Scene33::startLine(int index) {
  // at() throws on an index outside 0 to 4 instead of reading past the array.
  const Line& line = chatArr.at(static_cast<std::size_t>(index));
  chatIndex_ = index;
  kingHolder_->setTouchable(false);
  lion_->setTouchable(false);
  if (line.speaker == Speaker::Lion) {
    // Stopping first makes the clip start over if it still runs from an earlier line.
    lion_->stop();
    lion_->play();
  }
  if (index == 3) {
    kingHolder_->setTouchable(true);
    lion_->setTouchable(true);
    setBirdIndex(BIRD);
    // The count starts as the task bubble appears, though the pin takes taps only once that bubble
    // has gone.
    if (SOService::instance().checkHintCount(HINT_KEY)) {
      hintCount_ = 0;
      hintFrame_.start();
    }
  }
  if (index == 4) lion_->setTouchable(true);
  (line.speaker == Speaker::Lion ? lionLast_ : kingLast_) = line;
  say(line, {this, [this, index] { lineEnded(index); }});
}

void Scene33::lineEnded(int index) {
  if (index < 3) return startLine(index + 1);
  if (index == 3) {
    pinWaiting_ = true;
    return;
  }
  cardsEnabled_ = true;
  const Line& line = chatArr[4];
  // The scene's own lion is about to leave, so the task is handed to the shared one.
  LionMC::instance().setLastData(line.text, 0, 0, 0, 0.6, true);
  TailBar::show();
  // Out of sight it need not talk on.
  tween(lion_, lionLeaves).x(lionGoneX).onComplete({this, [this] {
    // onDispose() may have cleared the member before the slide ends.
    if (lion_) lion_->pause();
  }});
}

void Scene33::say(const Line& line, Action then) {
  const auto bubble =
      Prompt::showTXT(line.at.x, line.at.y, line.text, fontSize, then, this, 1, false, 3, line.isTask);
  // The same line still up at the same place never calls back: the story goes on without it.
  if (!bubble && then) then();
}

// ---- the pin and its hint

void Scene33::onHintFrame() {
  if (pinTapped_) {
    removeHint();
    hintFrame_.stop();
    return;
  }
  if (!hint_) {
    // The first 149 frames only count; the 150th brings the hand, after 2.5 s at 60 frames a
    // second.
    if (++hintCount_ < hintFrames) return;
    if (!(hint_ = foodHolder_->addChild(getImage("pushbuttonhint")))) return hintFrame_.stop();
    hint_->setName("hint");
    hint_->setTouchable(false);
    hint_->setPosition(hintAt.x, hintAt.y);
    // Negative is upwards, since y grows down the screen.
    hintDirection_ = -1;
    return;
  }
  // From 408 the hand climbs 5 points a frame and reaches 358 after ten frames, where it turns;
  // ten more bring it back, so a full bob takes 20 frames.
  hint_->setY(hint_->y() + hintStep * hintDirection_);
  if (hint_->y() <= hintTop) hintDirection_ = 1;
  if (hint_->y() >= hintAt.y) hintDirection_ = -1;
}

void Scene33::removeHint() {
  if (hint_) std::exchange(hint_, nullptr)->removeFromParent(true);
}

void Scene33::onPinTouch(TouchEvent& event) {
  // Taps made while the task bubble is still up are ignored, because lineEnded() sets the flag
  // only afterwards.
  if (!pinWaiting_ || !event.getTouch(pin_.get(), TouchPhase::Ended)) return;
  // Once only: a tap while the game is up, or after it, opens nothing.
  pinWaiting_ = false;
  pinTapped_ = true;
  hintFrame_.stop();
  removeHint();
  openGame();
}

void Scene33::openGame() {
  // Serves the first game and the replays alike; the count at the end covers both.
  game_ = make<DishGame>(assetManager);
  game_->setName("dishgame");
  game_->addEventListener(DurvanGame::GAME_OVER, {this, &Scene33::onGameOver});
  game_->addEventListener(DurvanGame::GAME_RESTART, {this, &Scene33::onGameRestart});
  addChild(game_);
  ++gamesBuilt_;
}

void Scene33::closeGame() {
  // Clearing the member first makes a repeated "game over" or restart return early in its handler.
  const auto game = std::exchange(game_, nullptr);
  if (!game) return;
  game->removeEventListener(DurvanGame::GAME_OVER, {this, &Scene33::onGameOver});
  game->removeEventListener(DurvanGame::GAME_RESTART, {this, &Scene33::onGameRestart});
  removeChild(game, true);
}

void Scene33::onGameRestart() {
  if (!game_) return;
  closeGame();
  openGame();
}

void Scene33::onGameOver() {
  if (!game_) return;
  // Has to be read before closeGame(), which lets go of the game.
  const bool won = game_->isWin();
  closeGame();
  seatContentedKing();
  if (won) {
    // A win passes through the card and the achievement before the reward task; a loss goes there
    // directly, so both reach the choice.
    showCard(CARD, {this, [this] { showAchievement(WIN_ACHIEVEMENT, {this, &Scene33::showRewardTask}); }});
  } else {
    showRewardTask();
  }
}

void Scene33::seatContentedKing() {
  // The clip is stopped and its reference dropped before the holder disposes of its children; the
  // member would otherwise point to a disposed clip.
  if (kingHungry_) std::exchange(kingHungry_, nullptr)->stop();
  kingHolder_->removeChildren(true);
  if (const auto chair = kingHolder_->addChild(getImage("chair"))) chair->setPosition(211, 210);
  if (const auto body = kingHolder_->addChild(getImage("kingBody"))) body->setPosition(316, 338);
  kingFull_ = kingHolder_->addChild(makeClip("kingFull", kingFps, {342, 28}));
  kingFull_->play();
  // Until the reward task has been shown, a tap would repeat the pin task, which is over.
  kingHolder_->setTouchable(false);
  lion_->setTouchable(false);
}

// ---- the rewards

void Scene33::showRewardTask() { say(rewardTask, {this, &Scene33::onRewardTaskClosed}); }

void Scene33::onRewardTaskClosed() {
  // A second call would lay another set of buttons over the first.
  if (choices_.front()) return;
  lion_->setTouchable(true);
  // say() does not record what it shows, so the task is stored here for the lion to repeat. The
  // king stays untappable.
  lionLast_ = rewardTask;
  // Ends the round under way and stays on its last frame.
  if (kingFull_) kingFull_->setLoop(false);
  for (int i = 0; i < static_cast<int>(choices_.size()); ++i) {
    const std::string name = "choose" + std::to_string(i + 1);
    auto& button = choices_[static_cast<std::size_t>(i)];
    // As children of the food holder the buttons slide away with the table.
    button = foodHolder_->addChild(make<ElasticButton>(getImage(name)));
    button->setName(name);
    button->index = i;
    // The centres step by 113: x is 525.5, 638.5, 751.5 and 864.5.
    button->setPosition(choiceX(i), choiceY);
    button->addEventListener(ElasticButton::CLICK, {this, [this, i] { onChoice(i); }});
  }
}

void Scene33::onChoice(int index) {
  // The first click decides. The buttons remain in place while they fade, so later clicks are
  // turned away here.
  if (choice_ >= 0) return;
  choice_ = index;
  kingHolder_->setTouchable(false);
  lion_->setTouchable(false);
  for (const auto& button : choices_) {
    button->setEnable(false);
    button->setTouchable(false);
    tween(button, choiceFade).alpha(0);
  }
  if (index == commonerChoice) {
    const auto& button = choices_[static_cast<std::size_t>(index)];
    // The stars take scene coordinates, hence the holder's offset is added. With the holder still
    // at 0, the fourth button gives (864.5, 403.5).
    make<DurvanStars>(foodHolder_->x() + button->x(), foodHolder_->y() + button->y(), this);
    say(commonerPraise, {this, [this] { showAchievement(COMMONER_ACHIEVEMENT, {this, &Scene33::changeTable}); }});
  } else {
    say(plainPraise, {this, &Scene33::changeTable});
  }
}

void Scene33::changeTable() {
  // After a second both holders move right together for another second, cards from -1024 to 0 and
  // food from 0 to 1024. The last line begins when the food is out.
  delayedCall(tableChangeAfter, {this, [this] {
                tween(cardHolder_, tableChangeSeconds).x(0);
                tween(foodHolder_, tableChangeSeconds).x(1024).onComplete({this, [this] { startLine(4); }});
              }});
}

// ---- the meal cards

void Scene33::onCardTouch(TouchEvent& event) {
  // One large card at a time: the member stays set until the fade has ended.
  if (!cardsEnabled_ || largeCard_) return;
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    if (!cards_[i] || !event.getTouch(cards_[i].get(), TouchPhase::Ended)) continue;
    // Counted from 1 to match the picture names, so the second card opens "card2b".
    largeCardIndex_ = static_cast<int>(i) + 1;
    largeCard_ = addChild(getImage("card" + std::to_string(largeCardIndex_) + "b"));
    // Without a large picture there is nothing to tap away, so the closing step runs at once and
    // the scene can still end.
    if (!largeCard_) return onLargeCardGone();
    largeCard_->setName("largeCard");
    // Starts at the small card's place in the scene: with the holder at 0, the second card grows
    // from (435, 504) at half size.
    largeCard_->setPosition(cardHolder_->x() + cards_[i]->x(), cardHolder_->y() + cards_[i]->y());
    largeCard_->setScale(cardOpenScale);
    tween(largeCard_, cardOpenSeconds)
        .position(largeCardAt.x, largeCardAt.y)
        .scale(1)
        .onComplete({this, &Scene33::onLargeCardIn});
    return;
  }
}

void Scene33::onLargeCardIn() {
  // Listening begins once the card is fully open, so a tap during the growth does not close it.
  if (largeCard_) largeCard_->addEventListener(TouchEvent::TOUCH, {this, &Scene33::onLargeCardTouch});
}

void Scene33::onLargeCardTouch(TouchEvent& event) {
  if (!largeCard_ || !event.getTouch(largeCard_.get(), TouchPhase::Ended)) return;
  // A second tap during the fade must not start another closing.
  largeCard_->removeEventListener(TouchEvent::TOUCH, {this, &Scene33::onLargeCardTouch});
  largeCard_->setTouchable(false);
  tween(largeCard_, cardCloseSeconds).alpha(0).onComplete({this, &Scene33::onLargeCardGone});
}

void Scene33::onLargeCardGone() {
  if (largeCard_) std::exchange(largeCard_, nullptr)->removeFromParent(true);
  largeCardIndex_ = 0;
  // The achievement is given once, even if this step runs again; sceneOver() is called each time.
  if (!std::exchange(cardAchieved_, true)) showAchievement(CARD_ACHIEVEMENT);
  sceneOver();
}

// ---- repeated lines

void Scene33::onKingTouch(TouchEvent& event) {
  // The king's repeat keeps the task flag of his line, whereas the lion's is always shown as a
  // task.
  if (kingHolder_->touchable() && event.getTouch(kingHolder_.get(), TouchPhase::Ended))
    repeat(kingLast_, kingRepeat_, kingLast_.isTask);
}

void Scene33::onLionTouch(TouchEvent& event) {
  if (lion_->touchable() && event.getTouch(lion_.get(), TouchPhase::Ended)) repeat(lionLast_, lionRepeat_, true);
}

void Scene33::repeat(const Line& line, Weak<Prompt>& shown, bool isTask) {
  // The text is null until this speaker has had a line.
  if (!line.text) return;
  // A tap while this speaker's repeat is up, or shrinking, only closes it: a new one would be refused.
  if (const auto up = std::exchange(shown, {}).lock()) return up->playHide();
  // Held weakly: once the bubble is gone there is nothing to close, and the next tap shows the
  // line anew.
  shown = Prompt::showTXT(line.at.x, line.at.y, line.text, fontSize, {}, this, 1, false, 3, isTask);
}

void Scene33::onDispose() {
  // Stopped first, so that no frame reaches the hint while the scene is being taken apart.
  hintFrame_.stop();
  for (Ref<MovieClip>* clip : {&lion_, &kingHungry_, &kingFull_}) {
    if (*clip) std::exchange(*clip, nullptr)->stop();
  }
  if (game_) std::exchange(game_, nullptr)->dispose();
  DurvanScene::onDispose();
}

}  // namespace app
