/*
 * Runs a timed matching game in three pages: a start page to choose one of two casts, a play page
 * where masks are dragged from a tray onto hanging puppets of the same type, and a result page.
 * Page changes go through send, which hands the curtains a close step that swaps pages while they
 * are shut and an open step that starts what follows. With fromCenter set, send does nothing and
 * the callers run those steps themselves. In play, the frame step counts puppets down and the
 * timer counts the game down; the clock or the last life leads to gameOverHandler, which fixes the
 * outcome. Delayed calls are kept in calls_ so that disposal can stop them.
 */
#include "app/views/module5/scene52/OperaGame.h"

#include <algorithm>
#include <cmath>

#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/FontVo.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/share/ShareView.h"
#include "engine/anim/Tweener.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr double screenWidth = 1024;

// Start page.
constexpr Point xiyouAt{235, 572}, sanguoAt{545, 568}, startAt{920, 666};
// One second of shaking, then five of rest, so the start button shakes about every six seconds.
constexpr double shakeSeconds = 1, shakeAgainSeconds = 5;
constexpr Point shakeAmplitude{5, 0};
constexpr int shakeCount = 4;
constexpr double openAfter = 0.5;

// Play page.
constexpr Point trayAt{918, 122};
// A refilled mask starts at x 1100, beyond the 1024 wide screen, and slides to its slot from the
// right.
constexpr double maskFrom = 1100, slideSeconds = 0.5;
// The first slot takes 0.8 at both levels; the hard scale applies to the other slots, and only at
// HARD.
constexpr double firstMaskScale = 0.8, hardMaskScale = 0.9;
// The rope hangs from this far above the screen.
constexpr double ropeTop = -200, ropeWidth = 3;
constexpr std::uint32_t ropeColor = 0x5A3A1E;
constexpr double sanguoSixFixY = 38;

// Per type "1" to "6": the body's offset against the head, and the mask's place in the head.
constexpr std::array<std::array<Point, OperaGame::length>, 2> bodyOffsets{{
    {Point{33, 107}, Point{-31, 86}, Point{-3, 98}, Point{-7, 88}, Point{21, 123}, Point{-3, 87}},
    {Point{6, 114}, Point{21, 115}, Point{22, 111}, Point{-16, 68}, Point{-6, 117}, Point{-32, 58}},
}};
constexpr std::array<std::array<Point, OperaGame::length>, 2> maskPlaces{{
    {Point{30, 44}, Point{32, 50}, Point{30, 37}, Point{7, 23}, Point{28, 69}, Point{16, 43}},
    {Point{18, 41}, Point{15, 64}, Point{22, 50}, Point{25, 41}, Point{22, 54}, Point{6, 46}},
}};

// Score board and clock.
constexpr double scoreWidth = 100;
// Counted in timer ticks, not seconds: onTimer takes one off totalTime every 1000 / hz
// milliseconds.
constexpr int alertBelow = 150;
constexpr std::uint32_t textColor = 0x561A1A;

// The end and the results.
constexpr double winJingle = 6.5, loseJingle = 4.5;
constexpr int happyLion = 1, sadLion = 4, lionLoops = 2;
constexpr double scoreShowsAfter = 1, nextShowAfter = 2;
constexpr Point restartAt{512, 512}, nextShowAt{855, 681}, recordAt{636, 327};

// Gives a whole number from 0 to count - 1: with count 6 a draw of 0.5 gives 3, and the min would
// hold a draw of 1 at 5. Count must be at least 1.
int drawBelow(int count) {
  return std::min(count - 1, static_cast<int>(Random::current().next() * count));
}

}  // namespace

// The curtains are opened by a delayed call, because a send from inside the constructor could not
// reach a handler that is assigned once the object exists.
OperaGame::OperaGame(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  bigGame = true;
  addBG();
  initStart();
  later(openAfter, {this, &OperaGame::onOpened});
}

// Types start at 1 and the table at 0, so level 1 with type 6 reads the last entry, {-32, 58}. A
// level or type outside the table makes at() throw.
Point OperaGame::bodyOffset(int level, int type) { return bodyOffsets.at(level).at(type - 1); }

Point OperaGame::maskPlace(int level, int type) { return maskPlaces.at(level).at(type - 1); }

// Keeps the handle of the call so that onDispose can kill it; the action usually points at this
// game and must not run after it. Calls that have ended are dropped first, so the list does not
// grow during a long game.
void OperaGame::later(double seconds, Action action) {
  std::erase_if(calls_, [](const Tween& call) { return !call.active(); });
  calls_.push_back(delayedCall(seconds, std::move(action)));
}

void OperaGame::send(const OperaSwitchEvent& command, bool parade) {
  // Any caller that passes callbacks must run them itself in this case, as onStartClick and
  // initResult do, or they are lost.
  if (fromCenter) return;
  if (onOperaSwitch) return onOperaSwitch(command, parade);
  // No stage to move curtains: what would come behind them comes now, so that nothing waits for ever.
  if (command.closeCallback) command.closeCallback();
  // Close has to come before open: startPlay returns at once unless initPlay has already built the
  // play page.
  if (command.openCallback) command.openCallback();
}

void OperaGame::init() {
  // The current track is noted before the game's own music replaces it.
  lastBGM = *SoundAssets::crtBGM;
  SoundAssets::playBGM("gamebg52");
  initTime = FrameLoop::current().milliseconds();
  UserBehaviorAnalysis::trackView(gameName());
  dispatchEventWith(PAUSE_TIMER, true);
  dispatchEventWith(HIDE_NEXT, true);
}

void OperaGame::onOpened() { send(OperaSwitchEvent(OperaSwitchEvent::OPEN)); }

void OperaGame::onCloseClick(Event& /*event*/) {
  // The listener goes first, so that a second click while the curtains are closing cannot send
  // GAME_OVER twice.
  if (closeBtn) closeBtn->removeEventListener(ElasticButton::CLICK, {this, &OperaGame::onCloseClick});
  const Action close{this, [this] { dispatchEventWith(GAME_OVER); }};
  if (fromCenter) return close();
  send(OperaSwitchEvent(OperaSwitchEvent::CLOSE, {}, close));
}

// ---- the start page

void OperaGame::initStart() {
  startPage_ = addChild(make<Sprite>());
  startPage_->setName("startPage");
  startPage_->addChild(getImage("operagame-hint"));
  // Both pictures lie in one sprite under the names "plain" and "light"; setGamelevel finds them
  // by these names and shows one of the two.
  const auto levelButton = [&](const char* name, Point at) {
    const auto button = startPage_->addChild(make<Sprite>());
    button->setName(name);
    button->setPosition(at.x, at.y);
    if (const auto plain = button->addChild(getImage(name))) plain->setName("plain");
    if (const auto light = button->addChild(getImage(std::string(name) + "-light"))) light->setName("light");
    return button;
  };
  xiyouBtn_ = levelButton(operaArr[EASY], xiyouAt);
  sanguoBtn_ = levelButton(operaArr[HARD], sanguoAt);
  startPage_->addEventListener(TouchEvent::TOUCH, {this, &OperaGame::onLevelTouch});
  startBtn_ = startPage_->addChild(make<ElasticButton>(getImage("game-start"), getImage("game-start-down")));
  startBtn_->setName("start");
  startBtn_->setPosition(startAt.x, startAt.y);
  startBtn_->addEventListener(ElasticButton::CLICK, {this, &OperaGame::onStartClick});
  // Comes after both level buttons are made, since setGamelevel passes over a button that is still
  // null.
  setGamelevel(EASY);
  shakeStart();
  addClose();
}

// Keeps itself going: the end of the shake books the next one through later. The chain ends when
// initPlay sets startBtn_ to null.
void OperaGame::shakeStart() {
  if (!startBtn_) return;
  tween(startBtn_, shakeSeconds).shakePosition(shakeAmplitude, shakeCount).onComplete({this, [this] {
    later(shakeAgainSeconds, {this, &OperaGame::shakeStart});
  }});
}

// Any value other than HARD counts as EASY, so gamelevel_ stays a valid index into the cast names
// and the place tables.
void OperaGame::setGamelevel(int value) {
  gamelevel_ = value == HARD ? HARD : EASY;
  const auto show = [](const Ref<Sprite>& button, bool selected) {
    if (!button) return;
    for (const auto& child : button->children()) {
      if (child->name() == "light") child->setVisible(selected);
      if (child->name() == "plain") child->setVisible(!selected);
    }
  };
  show(xiyouBtn_, gamelevel_ == EASY);
  show(sanguoBtn_, gamelevel_ == HARD);
}

// Wherever the touch ends, the button it began on counts.
void OperaGame::onLevelTouch(TouchEvent& event) {
  if (xiyouBtn_ && event.getTouch(xiyouBtn_.get(), TouchPhase::Ended)) {
    if (gamelevel_ != EASY) setGamelevel(EASY);
  } else if (sanguoBtn_ && event.getTouch(sanguoBtn_.get(), TouchPhase::Ended)) {
    if (gamelevel_ != HARD) setGamelevel(HARD);
  }
}

void OperaGame::onStartClick() {
  // The touchable flag of the page doubles as the guard against a second start. Turning it off
  // also keeps the level from changing while the curtains close.
  if (!startPage_ || !startPage_->touchable()) return;
  startPage_->setTouchable(false);
  // The page is built behind the shut curtains, after the parade; play starts once they have opened.
  send(OperaSwitchEvent(OperaSwitchEvent::CLOSE_OPEN, {this, &OperaGame::startPlay}, {this, &OperaGame::initPlay}),
       true);
  if (fromCenter) {
    initPlay();
    startPlay();
  }
}

// ---- the play page

void OperaGame::initPlay() {
  // A repeated call, or one after the result page was built, changes nothing.
  if (playPage_ || result_) return;
  if (startPage_) removeChild(std::exchange(startPage_, nullptr), true);
  startBtn_ = nullptr;
  xiyouBtn_ = sanguoBtn_ = nullptr;

  playPage_ = addChild(make<Sprite>());
  playPage_->setName("playPage");
  playPage_->addChild(getImage("bg-opera"));
  // Each row sprite is added just before its own railing, so puppets put into the row later still
  // hang behind that railing but in front of the railings of the rows above.
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    rows_[row] = playPage_->addChild(make<Sprite>());
    rows_[row]->setName("row" + std::to_string(row));
    if (const auto rail = playPage_->addChild(getImage("railing" + std::to_string(row + 1)))) {
      rail->setName("railing" + std::to_string(row + 1));
      rail->setPosition(0, railYArr[row]);
      rail->setTouchable(false);
    }
  }
  if (const auto tray = playPage_->addChild(getImage("head-bg"))) {
    tray->setName("head-bg");
    tray->setPosition(trayAt.x, trayAt.y);
    tray->setTouchable(false);
  }
  for (int slot = 0; slot < length; ++slot) addTrayMask(slot, false);
  playPage_->addEventListener(TouchEvent::TOUCH, {this, &OperaGame::onMaskTouch});
  initInfo();
}

// A slot holds the same type for the whole game, slot + 1: at EASY, slot 2 gets type "3" and the
// picture "xiyoumask3". The slide is for refills only; the first six masks are simply there.
void OperaGame::addTrayMask(int slot, bool slideIn) {
  const auto mask = playPage_->addChild(make<OperaMask>());
  mask->type = std::to_string(slot + 1);
  mask->setName("mask" + std::to_string(slot));
  if (const auto picture = mask->addChild(getImage(std::string(operaArr[gamelevel_]) + "mask" + mask->type))) {
    picture->setPivot(picture->width() / 2, picture->height() / 2);
  }
  mask->setIndex(slot);
  if (slot == 0) {
    mask->setScale(firstMaskScale);
  } else if (gamelevel_ == HARD) {
    mask->setScale(hardMaskScale);
  }
  maskArr[slot] = mask;
  if (!slideIn) return;
  // Home must be read before the mask is moved out to maskFrom, as it is the target of the slide.
  const double home = mask->x();
  mask->setX(maskFrom);
  tween(mask, slideSeconds).x(home);
}

void OperaGame::initInfo() {
  info_ = playPage_->addChild(make<ScoreBoard>(*this, scoreWidth));
  info_->setName("info");
  progress_ = info_->bar();
  life_ = lives;
  // Called after info_ exists, so that the board shows the zero.
  setScore(0);
  totalTime = fullTime;
  // Only made here; startPlay starts it, so no time is lost while the curtains are still opening.
  timer_ = make<Timer>(1000.0 / hz);
  timer_->addEventListener(Timer::TIMER, {this, &OperaGame::onTimer});
}

void OperaGame::startPlay() {
  // stepping_ keeps a second call from adding more puppets and another start of the clock.
  if (!playPage_ || gameOver || stepping_) return;
  for (int i = 0; i < hardNess; ++i) addBody();
  stepping_ = true;
  addEventListener(Event::ENTER_FRAME, {this, &OperaGame::onEnterFrame});
  if (timer_) timer_->start();
}

// ---- the puppets

void OperaGame::addBody() {
  if (gameOver || !playPage_) return;
  // Without this check the draw below would loop for ever once every place is taken.
  if (std::ranges::all_of(bodyArr, [](const auto& body) { return body != nullptr; })) return;
  int point = drawBelow(length);
  while (bodyArr[point]) point = drawBelow(length);
  // Drawn without regard to the other puppets, so two of the same type can hang at once.
  const int type = drawBelow(length) + 1;
  const std::string cast = operaArr[gamelevel_];

  const auto body = make<OperaBody>();
  body->setName("body" + std::to_string(point));
  body->index = point;
  body->type = std::to_string(type);
  body->body = getImage(cast + "body" + body->type);
  body->head = getImage(cast + "head" + body->type);
  body->countBG = getImage("body-countdown");
  body->stagePt = bodyPosArr[point];
  body->offsetsXY = bodyOffset(gamelevel_, type);
  body->maskPos = maskPlace(gamelevel_, type);
  if (gamelevel_ == HARD && type == 6) body->fixY = sanguoSixFixY;
  body->reset();
  body->playEnter();

  body->rope = make<Canvas>();
  body->rope->setName("rope" + std::to_string(point));
  body->rope->setTouchable(false);
  // Two places share a row: 0 and 1 hang in row 0, 2 and 3 in row 1, 4 and 5 in row 2. The rope
  // goes in before the puppet and so lies behind it.
  const Ref<Sprite>& row = rows_[point / 2];
  row->addChild(body->rope);
  row->addChild(body);
  bodyArr[point] = body;
}

void OperaGame::onEnterFrame() {
  for (std::size_t point = 0; point < bodyArr.size(); ++point) {
    // Sending one away may change the slots.
    const Ref<OperaBody> body = bodyArr[point];
    if (!body) continue;
    body->shake();
    if (body->rope && body->stagePt) {
      body->rope->clear();
      // Drawn anew each frame, because the lower end follows the moving puppet while the upper end
      // stays at its stage place.
      body->rope->line({body->stagePt->x, ropeTop}, {body->x(), body->y()}, ropeWidth, ropeColor);
    }
    // After the end the puppets still sway, but no countdown runs. This also holds within one
    // frame: if a puppet takes the last life, those after it are not counted down.
    if (gameOver) continue;
    body->countDown();
    if (body->ready && body->timeCount <= 0) sendAway(*body);
  }
}

// Reached from the countdown in onEnterFrame and from the delayed call after a match, whichever
// comes first. Score or life is settled here, as the puppet leaves, not when the mask is dropped.
void OperaGame::sendAway(OperaBody& body) {
  // A puppet on its way in or out, or one already gone, is not sent again.
  if (gameOver || !body.ready || bodyArr[body.index].get() != &body) return;
  if (body.isMatched) {
    setScore(score_ + matchScore);
  } else {
    setLife(life_ - 1);
  }
  // The weak reference lets the callback do nothing if the puppet was destroyed with the play page
  // before its exit ended.
  body.playExit({this, [this, gone = Weak<OperaBody>(refTo(&body))] {
                   if (const auto shown = gone.lock()) onGone(*shown);
                 }});
}

void OperaGame::onGone(OperaBody& body) {
  // Holds the puppet alive while its slot is cleared and it is taken off the stage.
  const auto gone = refTo(&body);
  if (bodyArr[body.index] != gone) return;
  bodyArr[body.index] = nullptr;
  if (body.rope) body.rope->removeFromParent(true);
  body.removeFromParent(true);
  // The slot is already free, so the newcomer may take the same place. This one-for-one exchange
  // keeps the number of puppets at what startPlay set; after the end addBody adds none.
  addBody();
}

// ---- the masks

// One mask at a time: a finger that comes down while another holds a mask moves nothing.
void OperaGame::onMaskTouch(TouchEvent& event) {
  if (gameOver) return;
  for (const Touch& touch : event.touches()) {
    if (!dragFinger_ && touch.phase == TouchPhase::Began) {
      for (const auto& mask : maskArr) {
        if (!mask || !touch.isTouching(mask.get())) continue;
        dragFinger_ = touch.id;
        dragged_ = mask;
        // A refill may still be sliding in, and its tween would fight the finger over x. Adding
        // the mask again then brings it to the front of the page.
        Tweener::current().killTweensOf(mask);
        playPage_->addChild(mask);
        break;
      }
      continue;
    }
    if (touch.id != dragFinger_ || !dragged_) continue;
    if (touch.phase == TouchPhase::Moved) {
      const Point by = touch.getMovement(*playPage_);
      dragged_->setPosition(dragged_->x() + by.x, dragged_->y() + by.y);
    } else if (touch.phase == TouchPhase::Ended) {
      // The drag is cleared before the drop is judged, so the next finger can pick up a mask
      // whatever the outcome.
      const Ref<OperaMask> mask = std::exchange(dragged_, nullptr);
      dragFinger_.reset();
      dropTest(*mask, touch.getLocation(*this));
      if (gameOver) return;
    }
  }
}

// Judges by the point of the finger, not by the outline of the mask. A puppet there that cannot
// take the mask does not end the search, since another one overlapping it still may.
void OperaGame::dropTest(OperaMask& mask, Point at) {
  for (std::size_t point = 0; point < bodyArr.size(); ++point) {
    const Ref<OperaBody> body = bodyArr[point];
    if (!body || !body->getBounds(this).contains(at)) continue;
    if (body->type == mask.type && !body->isMatched && body->ready) {
      SoundAssets::playSFX("maskok", true);
      const int slot = mask.index();
      const auto taken = refTo(&mask);
      // The slot lets go of the mask before the puppet takes it, so onMaskTouch can no longer pick
      // it up; addTrayMask then fills the slot with a new one of the same type.
      maskArr[slot] = nullptr;
      taken->setTouchable(false);
      body->addMask(taken);
      later(leaveAfter, {this, [this, on = Weak<OperaBody>(body)] {
              if (const auto matched = on.lock()) sendAway(*matched);
            }});
      addTrayMask(slot, true);
      return;
    }
    SoundAssets::playSFX("maskwrong", true);
  }
  // Reached when no puppet took the mask, also when it was dropped on empty stage.
  mask.reset();
}

// ---- lives, score and clock

void OperaGame::setLife(int value) {
  if (value < 0 || value == life_) return;
  life_ = value;
  if (value >= lives) return;
  // life_ is already 0 at this point, and gameOverHandler relies on that to judge the game as
  // lost.
  if (value == 0) gameOverHandler();
  // The board is given the number of lives left, not the number lost.
  if (info_) info_->loseLife(value);
}

void OperaGame::setScore(int value) {
  score_ = value;
  if (info_) info_->showScore(score_);
}

void OperaGame::onTimer() {
  if (gameOver) return;
  // Running out of time is not a loss in itself: gameOverHandler calls it a win if a life and some
  // score are left.
  if (--totalTime <= 0) {
    totalTime = 0;
    gameOverHandler();
    return;
  }
  info_->showTime(totalTime, fullTime);
  if (totalTime >= alertBelow) return;
  if (!redAlert_) {
    // Made on the first tick below 150 and reused after that. It is a child of the game, not of
    // the play page, so gameOverHandler has to remove it.
    redAlert_ = addChild(getImage("redAlert"));
    if (!redAlert_) return;
    redAlert_->setName("redAlert");
    redAlert_->setTouchable(false);
  }
  redAlert_->setAlpha(ScoreBoard::alertAlpha(totalTime, alertHZ));
}

// ---- the end and the results

void OperaGame::gameOverHandler() {
  // Lives and clock can both bring the game here; only the first call counts.
  if (ends_ > 0) return;
  ++ends_;
  if (redAlert_) removeChild(std::exchange(redAlert_, nullptr), true);
  SoundAssets::stopBGM();
  gameOver = true;
  if (timer_) timer_->stop();
  // Lives alone do not win: a clock that runs out at score 0 gives the losing sound, lion and
  // panel.
  const bool won = life_ > 0 && score_ > 0;
  SoundAssets::playSFX(won ? "gameWin" : "gameLose");
  lowerBGM();
  later(won ? winJingle : loseJingle, {this, [this] { resumeBGM(); }});
  LionMC::instance().play(won ? happyLion : sadLion, 0, 0, {this, &OperaGame::initResult}, lionLoops);
}

Ref<TextField> OperaGame::addText(Sprite& parent, const std::string& text, double size, Rect box, HAlign align) {
  // Left-aligned text sits at the top of its box, other text in the vertical middle.
  const TextFormat format{.font = FontVo::DURVAN_FONT,
                          .size = size,
                          .color = textColor,
                          .hAlign = align,
                          .vAlign = align == HAlign::Left ? VAlign::Top : VAlign::Center,
                          .wordWrap = false};
  const auto field = parent.addChild(make<TextField>(box.width, box.height, text, format));
  field->setPosition(box.x, box.y);
  field->setTouchable(false);
  return field;
}

// Builds the result page off the stage; swapResult puts it up once the curtains are shut, and
// finishResult brings it to life when they have opened.
void OperaGame::initResult() {
  if (result_) return;
  const bool won = life_ > 0 && score_ > 0;
  result_ = make<Sprite>();
  result_->setName("result");
  bool record = false;
  if (won) {
    setIsWin(true);
    if (const auto panel = result_->addChild(getImage("win-panel"))) {
      panel->setName("win-panel");
      panel->setPosition(std::floor((screenWidth - panel->width()) / 2), 30);
    }
    addText(*result_, "得分：", 48, {332, 283, 200, 100}, HAlign::Left);
    addText(*result_, "最高：", 26, {362, 370, 200, 40}, HAlign::Left);
    const std::string key = SOKey::gameResult(gameName(), gamelevel_);
    const int best = asInt(SOService::instance().getSO(key));
    // Each level has its own best score, and 0 stands for none yet. An equal score is no record:
    // with 300 stored, another 300 leaves the store alone and shows no badge.
    record = best == 0 || best < score_;
    if (record) SOService::instance().setSO(key, score_);
    later(scoreShowsAfter, {this, [this] {
            if (result_) addText(*result_, std::to_string(score_), 48, {460, 263, 300, 100}, HAlign::Center)
                             ->setName("scoreValue");
          }});
    addText(*result_, std::to_string(record ? score_ : best), 24, {520, 370, 100, 40}, HAlign::Center)
        ->setName("bestValue");
  } else if (const auto panel = result_->addChild(getImage("lose-panel"))) {
    panel->setName("lose-panel");
    panel->setPosition(std::floor((screenWidth - panel->width()) / 2), 0);
  }
  restartBtn_ = result_->addChild(make<ElasticButton>(getImage("restart"), getImage("restart-light")));
  restartBtn_->setName("restart");
  restartBtn_->setPosition(restartAt.x, restartAt.y);
  // Stays off until finishResult, which also reads this state to tell whether it has already run.
  restartBtn_->setEnable(false);
  restartBtn_->addEventListener(ElasticButton::CLICK, {this, &OperaGame::onRestartClick});

  if (!fromCenter) {
    if (closeBtn) {
      closeBtn->setVisible(false);
      closeBtn->setEnable(false);
    }
    later(nextShowAfter, {this, [this] {
            nextShowBtn_ = result_->addChild(make<ElasticButton>(getImage("startShow"), getImage("startShow-light")));
            nextShowBtn_->setName("startShow");
            nextShowBtn_->setPosition(nextShowAt.x, nextShowAt.y);
            nextShowBtn_->addEventListener(ElasticButton::CLICK, {this, &OperaGame::onNextShowClick});
          }});
  }
  send(OperaSwitchEvent(OperaSwitchEvent::CLOSE_OPEN, {this, [this, record] { finishResult(record); }},
                        {this, &OperaGame::swapResult}));
  if (fromCenter) {
    swapResult();
    finishResult(record);
  }
}

// The best stars go into the store with the page, so that a next show taken while the curtains still open
// loses none; the opening only shows them.
void OperaGame::keepStars() {
  if (gamelevel_ == HARD) keepBestStars(life_);
}

void OperaGame::swapResult() {
  // A parent means the page is already up, so a second call does nothing.
  if (!result_ || result_->parent()) return;
  if (playPage_) {
    dragged_ = nullptr;
    dragFinger_.reset();
    removeChild(std::exchange(playPage_, nullptr), true);
    // These references would keep puppets and masks alive after their page is gone; with them
    // dropped, a late onGone finds its slot empty and stops.
    bodyArr = {};
    maskArr = {};
    rows_ = {};
    info_ = nullptr;
    progress_ = nullptr;
  }
  addChild(result_);
  keepStars();
  if (fromCenter && closeBtn) {
    closeBtn->setVisible(true);
    closeBtn->setEnable(true);
    // Added again after the result page, so that it lies above it and can be clicked.
    addChild(closeBtn);
  }
}

void OperaGame::finishResult(bool record) {
  if (!result_ || !result_->parent() || !restartBtn_ || restartBtn_->enable()) return;
  // The stars shown are the lives left, and only HARD gives them.
  if (gamelevel_ == HARD) addStars(life_, *result_);
  restartBtn_->setEnable(true);
  if (record) {
    if (const auto badge = result_->addChild(getImage("record"))) {
      badge->setName("record");
      badge->setPosition(recordAt.x, recordAt.y);
      badge->setScale(3);
      // The badge lands like a stamp, from three times its size to normal in 0.2 seconds, and the
      // sound waits for the landing.
      tween(badge, 0.2).scale(1).ease(ease::quadOut).onComplete({this, [] { SoundAssets::playSFX("gamerecord"); }});
    }
  }
  if (isWin()) ShareView::instance().show("分享", getShareContent(TITLE, std::to_string(score_)), shareImg());
}

void OperaGame::onRestartClick() {
  const Action restart{this, [this] { dispatchEventWith(GAME_RESTART); }};
  if (fromCenter) return restart();
  // The restart is the close step, so GAME_RESTART goes out while the curtains hide the stage.
  send(OperaSwitchEvent(OperaSwitchEvent::CLOSE_OPEN, {}, restart));
}

// Its button is made only when fromCenter is off, so unlike the other click handlers this one
// needs no direct path around send.
void OperaGame::onNextShowClick() {
  ShareView::instance().hide();
  send(OperaSwitchEvent(OperaSwitchEvent::CLOSE, {}, {this, [this] { dispatchEventWith(NEXT_GAME); }}));
}

void OperaGame::onDispose() {
  ShareView::instance().hide();
  // The clock, the frame step and the game's delayed calls (the send-aways among them) stop with the game.
  if (timer_) {
    timer_->stop();
    timer_->removeEventListener(Timer::TIMER, {this, &OperaGame::onTimer});
    timer_ = nullptr;
  }
  removeEventListener(Event::ENTER_FRAME, {this, &OperaGame::onEnterFrame});
  stepping_ = false;
  // Dropping the handles is not relied on to stop the calls; they are killed first, since their
  // actions still point at this game.
  for (Tween& call : calls_) call.kill();
  calls_.clear();
  bodyArr = {};
  maskArr = {};
  dragged_ = nullptr;
  // The base class comes last, after the game's own clock, listeners and references are gone.
  DurvanGame::onDispose();
}

}  // namespace app
