/*
 * Runs a dish-sorting game from start page to results. startGame builds the table, a tap on the
 * intro deals six dishes, and from then on a frame step and a clock drive play side by side. The
 * frame step tests the pin against the slots and moves thrown dishes, while touches drag both;
 * checkArea settles where a dish ends up and changes score and life. A dish can be tested, dragged
 * or spoiled only while its slot in dishArr holds it. Both the clock and a landed dish can call
 * gameOverHandler, which lets a single end through to the results.
 */
#include "app/views/module3/scene33/DishGame.h"

#include <cmath>
#include <numbers>

#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/share/ShareView.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr double screenWidth = 1024, screenHeight = 768;
constexpr double moveSeconds = 0.3;

// Start page.
constexpr Point hintAt{206, 45}, startAt{837, 552}, simpleAt{311, 477}, hardAt{308, 562};
constexpr double shakeSeconds = 1, shakeAgainSeconds = 5;
constexpr Point shakeAmplitude{5, 0};
constexpr int shakeCount = 4;
constexpr Point infoAt{175, 124};
constexpr double veilAlpha = 0.7;

// Table.
constexpr double tableY = 132, tileGap = 59;
constexpr int tileCount = 18;
constexpr double kingY = 62;
constexpr Point faceInKing{50, 30};
// A dish comes in from this far above or below its slot; the hand of its row reaches in at its right edge.
constexpr double dealFrom = 384, handAtDish = 83;
constexpr double poisonAbove = 0.9;
constexpr double pinHeld = -std::numbers::pi / 6;
constexpr double landedScale = 0.2;
// Measured from the centre of kingArea, not from its corner as faceInKing is; a dish given to him
// shrinks towards this point.
constexpr Point kingMouth{10, 50};

// Score board and clock.
constexpr double scoreWidth = 110;
// Counted in clock ticks, not seconds: at 30 ticks a second the warning covers the last 5 seconds.
constexpr int alertBelow = 150;
constexpr std::uint32_t textColor = 0x561A1A;

// Results.
constexpr double winJingle = 6.5, loseJingle = 4.5;
constexpr int happyLion = 1, sadLion = 4, lionLoops = 2;
constexpr double slideSeconds = 0.5, scoreShowsAfter = 1;
constexpr Point recordAt{636, 327};

}  // namespace

DishGame::DishGame(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  bigGame = true;
  addBG();
  initStart();
  addClose();
}

// Slots run row by row, three to a row. Slot 4 is column 1 of row 1, so its centre is (140 + 243,
// 280 + 260) = (383, 540).
Point DishGame::slotCentre(int slot) { return {140.0 + 243 * (slot % 3), 280.0 + 260 * (slot / 3)}; }

// The dish box, widened by 50 to the left and 100 upwards.
Rect DishGame::slotArea(int slot) {
  // The areas do not overlap, so a point belongs to one slot at most: slot 0 covers x 7 to 223 and
  // y 111 to 349, slot 1 starts at x 250 and slot 3 at y 371.
  const Point centre = slotCentre(slot);
  return {centre.x - dishW / 2 - 50, centre.y - dishH / 2 - 100, dishW + 50, dishH + 100};
}

void DishGame::later(double seconds, Action action) {
  // Finished calls are dropped first, or the list would grow with each round of shakeStart. Those
  // still waiting are kept so that onDispose can kill them.
  std::erase_if(calls_, [](const Tween& call) { return !call.active(); });
  calls_.push_back(delayedCall(seconds, std::move(action)));
}

// ---- the start page

void DishGame::initStart() {
  startPage_ = addChild(make<Sprite>());
  startPage_->setName("startPage");
  if (const auto hint = startPage_->addChild(getImage("dish-hint"))) hint->setPosition(hintAt.x, hintAt.y);
  const auto levelButton = [&](const char* name, const std::string& picture, Point at) {
    const auto button = startPage_->addChild(make<Sprite>());
    button->setName(name);
    button->setPosition(at.x, at.y);
    button->addChild(getImage(picture));
    if (const auto selected = button->addChild(getImage(picture + "-down"))) selected->setName("selected");
    return button;
  };
  simpleBtn_ = levelButton("simple", "menu-simple", simpleAt);
  hardBtn_ = levelButton("hard", "menu-hard", hardAt);
  startPage_->addEventListener(TouchEvent::TOUCH, {this, &DishGame::onLevelTouch});
  startBtn_ = startPage_->addChild(make<ElasticButton>(getImage("sbtn"), getImage("sbtn-down")));
  startBtn_->setName("start");
  startBtn_->setPosition(startAt.x, startAt.y);
  startBtn_->addEventListener(ElasticButton::CLICK, {this, [this] { startGame(); }});
  // Both buttons must exist by now, as this call is what hides the selected picture on the hard
  // one.
  setGamelevel(EASY);
  shakeStart();
}

void DishGame::shakeStart() {
  // Shake and pause call each other in a loop, 1 s of shaking and 5 s of rest, which ends here
  // once startGame has cleared startBtn_.
  if (!startBtn_) return;
  tween(startBtn_, shakeSeconds).shakePosition(shakeAmplitude, shakeCount).onComplete({this, [this] {
    later(shakeAgainSeconds, {this, &DishGame::shakeStart});
  }});
}

void DishGame::setGamelevel(int value) {
  gamelevel_ = value;
  const auto show = [](const Ref<Sprite>& button, bool selected) {
    if (!button) return;
    for (const auto& child : button->children()) {
      // The plain picture under the selected one.
      if (child->name() == "selected") child->setVisible(selected);
    }
  };
  show(simpleBtn_, gamelevel_ == EASY);
  show(hardBtn_, gamelevel_ == HARD);
}

// Wherever the touch ends, the button it began on counts.
void DishGame::onLevelTouch(TouchEvent& event) {
  if (simpleBtn_ && event.getTouch(simpleBtn_.get(), TouchPhase::Ended)) {
    setGamelevel(EASY);
  } else if (hardBtn_ && event.getTouch(hardBtn_.get(), TouchPhase::Ended)) {
    setGamelevel(HARD);
  }
}

void DishGame::startGame() {
  // A null start page means the game has already left it, so a second call changes nothing.
  if (!startPage_) return;
  if (closeBtn) {
    // Stays hidden through the whole of play; onResultIn brings it back.
    closeBtn->setVisible(false);
    closeBtn->setEnable(false);
  }
  if (startBtn_) startBtn_->setTouchable(false);
  startBtn_ = nullptr;
  removeChild(std::exchange(startPage_, nullptr), true);
  simpleBtn_ = hardBtn_ = nullptr;
  initBG();
  veil_ = addChild(makeCover(veilAlpha));
  veil_->setName("veil");
  veil_->setTouchable(false);
  intro_ = addChild(getImage("dish-info"));
  if (intro_) {
    intro_->setName("intro");
    intro_->setPosition(infoAt.x, infoAt.y);
    intro_->setTouchable(false);
  }
  addEventListener(TouchEvent::TOUCH, {this, &DishGame::onIntroTouch});
}

void DishGame::onIntroTouch(TouchEvent& event) {
  if (!event.getTouch(this, TouchPhase::Ended)) return;
  // Taken off before play begins, or the next tap would run beginPlay again and deal a second set
  // of dishes.
  removeEventListener(TouchEvent::TOUCH, {this, &DishGame::onIntroTouch});
  if (intro_) removeChild(std::exchange(intro_, nullptr), true);
  removeChild(std::exchange(veil_, nullptr), true);
  beginPlay();
}

void DishGame::beginPlay() {
  // Set directly, since there is no board to update until initInfo.
  life_ = lives;
  score_ = 0;
  initDishes();
  initPin();
  initInfo();
  playKing(Random::current().next() < 0.5 ? HAPPY : BORED);
  addEventListener(Event::ENTER_FRAME, {this, &DishGame::onEnterFrame});
}

// ---- the table

void DishGame::initBG() {
  table_ = addChild(make<Sprite>());
  table_->setName("table");
  const auto has = [this](const char* name) {
    // A picture may come from the shared store or the game's own, so both are asked before the
    // table is laid with tiles instead.
    const AssetStore* shared = MC::assetManager->get();
    return (shared && shared->hasTexture(name)) || (assetManager && assetManager->hasTexture(name));
  };
  if (!has("dish-table")) {
    for (int i = 0; i < tileCount; ++i) {
      if (const auto tile = table_->addChild(getImage("dish-table2"))) tile->setPosition(i * tileGap, tableY);
    }
  } else if (const auto picture = table_->addChild(getImage("dish-table"))) {
    picture->setName("dish-table");
    picture->setY(tableY);
  }

  kingHolder_ = table_->addChild(make<Sprite>());
  kingHolder_->setName("king");
  const auto king = kingHolder_->addChild(getImage("dish-king-bg"));
  // checkArea compares this area directly with a dish's position. That works because table_ and
  // dishLayer_ stay at the origin until the results slide the table away. Without the picture the
  // area has no size.
  kingArea = king ? Rect{screenWidth - king->width(), kingY, king->width(), king->height()}
                  : Rect{screenWidth, kingY, 0, 0};
  if (king) king->setPosition(kingArea.x, kingArea.y);
  // Has to follow kingHolder_ and kingArea, as the face is placed inside the one and relative to
  // the other.
  playKing(Random::current().next() < 0.5 ? HAPPY : BORED);

  const auto jar = table_->addChild(getImage("dish-jar"));
  jarArea = jar ? Rect{screenWidth - jar->width(), screenHeight - jar->height(), jar->width(), jar->height()}
                : Rect{screenWidth, screenHeight, 0, 0};
  if (jar) {
    jar->setName("jar");
    jar->setPosition(jarArea.x, jarArea.y);
  }

  upperHand_ = table_->addChild(getImage("dish-hand"));
  if (upperHand_) {
    upperHand_->setName("upperHand");
    upperHand_->setRotation(std::numbers::pi);
    upperHand_->setY(upperRestY);
    upperHand_->setTouchable(false);
  }
  lowerHand_ = table_->addChild(getImage("dish-hand"));
  if (lowerHand_) {
    lowerHand_->setName("lowerHand");
    lowerHand_->setY(lowerRestY);
    lowerHand_->setTouchable(false);
  }
  // Added after the emperor, the jar and the hands, so that dishes pass over them.
  dishLayer_ = table_->addChild(make<Sprite>());
  dishLayer_->setName("dishes");
}

// ---- dealing

void DishGame::initDishes() {
  // Six of the eight ids go to the slots and two stay in dataArr. An id leaves the pool when it is
  // drawn, so no two slots share one.
  for (int slot = 0; slot < dishNum; ++slot) setOneData(slot);
  SoundAssets::playSFX("dishon");
  for (int slot = 0; slot < dishNum; ++slot) addOneDish(slot);
}

void DishGame::setOneData(int slot) {
  if (dataArr.empty()) return;
  // Scales the draw to an index: with eight ids, 0.5 gives index 4. The min keeps the index inside
  // the vector even if the product came out as the size itself.
  const auto pick = std::min(dataArr.size() - 1, static_cast<std::size_t>(Random::current().next() * dataArr.size()));
  crtdataArr[slot] = dataArr[pick];
  dataArr.erase(dataArr.begin() + static_cast<std::ptrdiff_t>(pick));
}

void DishGame::addOneDish(int slot) {
  const auto dish = make<Dish>();
  dish->setName("dish" + std::to_string(slot));
  dish->index = slot;
  dish->addContent(getImage("dish" + crtdataArr[slot]));
  // About one dish in ten is poisoned. The roll is made afresh for each dish and does not depend
  // on its picture, so the same picture can be good once and poisoned the next time.
  dish->isPoison = Random::current().next() > poisonAbove;
  if (gamelevel_ == HARD) {
    dish->countBG = getImage("body-countdown");
    dish->fly = make<MovieClip>(
        assetManager ? assetManager->getTextures("flyMC") : std::vector<Ref<Texture>>{}, 18);
    // Nothing stops the score at zero. Spoiled dishes can take it negative, and a final score of
    // zero or less is a loss even with lives left.
    dish->scoreCut = {this, [this] { setScore(score_ - 100); }};
  }
  const Point centre = slotCentre(slot);
  // setPt also moves the dish onto its slot, so the start height must be set after it: 280 - 384 =
  // -104 for the upper row, 540 + 384 = 924 for the lower, both off the stage.
  dish->setPt(centre);
  dish->setY(centre.y + (slot < 3 ? -dealFrom : dealFrom));
  dishLayer_->addChild(dish);
  tween(dish, moveSeconds).y(centre.y).onComplete({this, [this, dish = dish.get()] { onDishArrived(*dish); }});
  playHand(slot);
}

void DishGame::playHand(int slot) {
  const bool top = slot < 3;
  const Ref<Image>& hand = top ? upperHand_ : lowerHand_;
  if (!hand) return;
  // At the opening deal the three dishes of a row call this in turn, so the hand ends up at the
  // last of them: for the upper row its x is 626 + 83 = 709.
  const double rest = top ? upperRestY : lowerRestY, reach = top ? upperReachY : lowerReachY;
  // The new trip replaces the one under way, whose way back then does not come.
  hand->setPosition(slotCentre(slot).x + handAtDish, rest);
  tween(hand, moveSeconds).y(reach).onComplete({this, [this, hand = hand.get(), rest] {
    tween(hand, moveSeconds).y(rest);
  }});
}

void DishGame::onDishArrived(Dish& dish) {
  SoundAssets::playSFX("dishon", true);
  if (gamelevel_ == HARD) dish.addCount();
  // From here the dish is in play. Until it is entered, the pin, the spoiling and the flight step
  // pass the slot by, and with no listener yet it cannot be grabbed on its way in.
  dishArr[dish.index] = refTo(&dish);
  dish.addEventListener(TouchEvent::TOUCH, {this, [this, &dish](TouchEvent& event) { onDishTouch(dish, event); }});
}

// ---- the pin

void DishGame::initPin() {
  // Added to the table after dishLayer_, so the pin stays above even a dish that onDishTouch
  // raises within its layer.
  pin_ = table_->addChild(make<Sprite>());
  pin_->setName("pin");
  pinPlain_ = pin_->addChild(getImage("dish-pin"));
  pinPoison_ = pin_->addChild(getImage("dish-pin-poison"));
  // With the pivot in the middle, the pin's position is its centre, which is the point testPin
  // compares with the slots.
  if (pinPlain_) pin_->setPivot(pinPlain_->width() / 2, pinPlain_->height() / 2);
  pin_->setPosition(pinRest.x, pinRest.y);
  setPoisonTest(false);
  pin_->addEventListener(TouchEvent::TOUCH, {this, &DishGame::onPinTouch});
}

void DishGame::setPoisonTest(bool value) {
  poisonTest_ = value;
  if (pinPlain_) pinPlain_->setVisible(!value);
  if (pinPoison_) pinPoison_->setVisible(value);
}

void DishGame::onPinTouch(TouchEvent& event) {
  event.stopPropagation();
  if (gameOver) return;
  for (const Touch* touch : event.getTouches(pin_.get())) {
    // The first finger owns the pin until it lifts; the id check below skips the others.
    if (touch->phase == TouchPhase::Began && !pinFinger_) {
      pinFinger_ = touch->id;
      // Stops a trip home still under way, which would pull the pin from the finger.
      Tweener::current().killTweensOf(pin_);
      pin_->setRotation(pinHeld);
    }
    if (touch->id != pinFinger_) continue;
    if (touch->phase == TouchPhase::Ended) {
      pinFinger_.reset();
      tween(pin_, moveSeconds).x(pinRest.x).y(pinRest.y).rotation(0);
      setPoisonTest(false);
    } else {
      const Point at = touch->getLocation(*this);
      pin_->setPosition(at.x, at.y);
    }
  }
}

// The slot's area decides, not where its dish is.
void DishGame::testPin() {
  // The resting place (40, 200) lies inside slot 0's area, so without this check the idle pin
  // would test each dish dealt there.
  if (!pinFinger_) return;
  const Point at{pin_->x(), pin_->y()};
  for (int slot = 0; slot < dishNum; ++slot) {
    if (!slotArea(slot).contains(at)) continue;
    const auto& dish = dishArr[slot];
    // The mark outlasts the touch of the pin, and checkArea asks for it when the dish is
    // delivered.
    if (dish) dish->tested = true;
    setPoisonTest(dish && dish->isPoison);
    return;
  }
  setPoisonTest(false);
}

// ---- dragging, flinging and landing

void DishGame::onDishTouch(Dish& dish, TouchEvent& event) {
  // The middle test turns away a dish that checkArea has taken from its slot but that is still
  // shrinking on the stage.
  if (gameOver || dishArr[dish.index].get() != &dish || dish.isFlying) return;
  for (const Touch* touch : event.getTouches(&dish)) {
    if (touch->phase == TouchPhase::Began && !dish.heldBy) {
      dish.heldBy = touch->id;
      Tweener::current().killTweensOf(&dish);
      // Adding the dish again moves it to the top of the layer, so it passes over the others while
      // held.
      dishLayer_->addChild(refTo(&dish));
    }
    if (touch->id != dish.heldBy) continue;
    if (touch->phase == TouchPhase::Moved) {
      const Point by = touch->getMovement(*dishLayer_);
      dish.setPosition(dish.x() + by.x, dish.y() + by.y);
      // Each move overwrites the speed, so a throw takes its speed from the last movement alone,
      // not from the whole drag.
      dish.speedX = by.x;
      dish.speedY = by.y;
    } else if (touch->phase == TouchPhase::Ended) {
      dish.heldBy.reset();
      // A release over a target counts at once, however fast it was; only a dish let go over the
      // open table reaches the fling test.
      if (checkArea(dish)) return;
      const double speed = std::hypot(dish.speedX, dish.speedY);
      // A last movement of (6, 8) has length exactly 10, so the dish goes back to its slot. One of
      // (36, 48) has length 60, so both parts are halved to (18, 24): the cap shortens the throw
      // but keeps its direction.
      if (speed > flingLimit) {
        dish.isFlying = true;
        if (speed > flingCap) {
          dish.speedX *= flingCap / speed;
          dish.speedY *= flingCap / speed;
        }
      } else {
        dish.tweenMove();
      }
      return;
    }
  }
}

// Returns true once the dish has left play and false while it is over the open table. It is asked
// at release and after each step of a flight, not during a drag, so a dish carried across the
// emperor is not eaten until it is let go. The dish's centre decides.
bool DishGame::checkArea(Dish& dish) {
  if (gameOver) return false;
  const Point at{dish.x(), dish.y()};
  std::optional<Point> goal;
  if (kingArea.contains(at)) {
    // A good dish that was never tested costs a life just as a poisoned or spoiled one does.
    if (dish.tested && !dish.isPoison && !dish.isBad()) {
      SoundAssets::playSFX("kingeat", true);
      playKing(EATING);
      setScore(score_ + 100);
    } else {
      SoundAssets::playSFX("kingpoison", true);
      playKing(POISONED);
      setLife(life_ - 1);
    }
    goal = Point{kingArea.x + kingArea.width / 2 + kingMouth.x, kingArea.y + kingArea.height / 2 + kingMouth.y};
  } else if (jarArea.contains(at)) {
    // Spoiling is asked first, so a spoiled dish brings 50 points with or without a test, even if
    // it is poisoned as well.
    if (dish.isBad()) {
      playKing(HAPPY);
      setScore(score_ + 50);
    } else if (dish.tested && dish.isPoison) {
      playKing(HAPPY);
      setScore(score_ + 100);
    } else {
      // Reached by a good dish that is still fresh, and by a poisoned one that the pin has not
      // touched.
      playKing(BORED);
      setLife(life_ - 1);
    }
    goal = jarArea.center();
  } else if (!stageArea.contains(at)) {
    // No goal is set here, so the dish shrinks where it left the stage.
    SoundAssets::playSFX("dishout", true);
    playKing(BORED);
    setLife(life_ - 1);
  } else {
    return false;
  }
  dish.isFlying = false;
  dish.heldBy.reset();
  // Emptying the slot before the tween keeps the dish from being moved, dragged or scored a second
  // time while it shrinks.
  dishArr[dish.index] = nullptr;
  auto landing = tween(&dish, moveSeconds).scale(landedScale);
  if (goal) landing.x(goal->x).y(goal->y);
  landing.onComplete({this, [this, &dish] { onLanded(dish); }});
  return true;
}

void DishGame::onLanded(Dish& dish) {
  // Holds the dish until the method returns, as its removal may drop the last other reference.
  const auto gone = refTo(&dish);
  // Losing the last life only sets gameOver; the end itself starts here, when that dish has
  // finished shrinking.
  if (gameOver) {
    dish.removeFromParent(true);
    gameOverHandler();
    return;
  }
  const int slot = dish.index;
  // The old id goes back before the new draw, so the pool has three ids to pick from, does not run
  // dry, and can deal the same picture again.
  dataArr.push_back(crtdataArr[slot]);
  setOneData(slot);
  addOneDish(slot);
  dish.removeFromParent(true);
}

// ---- the emperor, the board and the clock

void DishGame::playKing(int index) {
  if (!kingHolder_) return;
  if (face_) {
    face_->stop();
    kingHolder_->removeChild(std::exchange(face_, nullptr), true);
  }
  faceIndex_ = index;
  const auto frames = assetManager ? assetManager->getTextures(expArr[index]) : std::vector<Ref<Texture>>{};
  face_ = kingHolder_->addChild(make<MovieClip>(frames, index == HAPPY ? 2 : 6));
  face_->setName("face");
  face_->setPosition(kingArea.x + faceInKing.x, kingArea.y + faceInKing.y);
  face_->setTouchable(false);
  // The sequence runs through once, and the face then stays until the next call replaces it.
  face_->setLoop(false);
  face_->play();
}

void DishGame::initInfo() {
  board_ = table_->addChild(make<ScoreBoard>(*this, scoreWidth));
  board_->setName("board");
  progress_ = board_->bar();
  board_->showScore(score_);

  // The clock counts ticks: 900 of them, one every 1000 / 30 ms, make 30 seconds.
  totalTime = fullTime;
  timer_ = make<Timer>(1000.0 / hz);
  timer_->addEventListener(Timer::TIMER, {this, &DishGame::onTimer});
  // Started last, because onTimer uses board_ without a check.
  timer_->start();
}

void DishGame::setScore(int value) {
  score_ = value;
  if (board_) board_->showScore(score_);
}

void DishGame::setLife(int value) {
  // With no lives left, a further loss would ask for -1 and is ignored here, so life_ does not
  // drop below zero.
  if (value < 0 || value == life_) return;
  life_ = value;
  if (value < lives && board_) board_->loseLife(value);
  if (value == 0) gameOver = true;
}

void DishGame::onTimer() {
  // Running out of time goes straight to the end, without waiting for a dish that is still
  // shrinking.
  if (--totalTime <= 0) {
    totalTime = 0;
    gameOverHandler();
    return;
  }
  board_->showTime(totalTime, fullTime);
  if (totalTime >= alertBelow) return;
  if (!redAlert_) {
    redAlert_ = addChild(getImage("redAlert"));
    if (!redAlert_) return;
    redAlert_->setName("redAlert");
    redAlert_->setTouchable(false);
    redAlert_->setAlpha(0);
  }
  redAlert_->setAlpha(ScoreBoard::alertAlpha(totalTime, alertHZ));
}

void DishGame::onEnterFrame() {
  if (gameOver) return;
  testPin();
  for (const auto& ready : dishArr) {
    // A dish earlier in the loop may just have cost the last life; the others must then stay where
    // they are.
    if (gameOver) return;
    if (!ready) continue;
    // The landing may clear the slot.
    const Ref<Dish> dish = ready;
    if (dish->isFlying) {
      dish->setPosition(dish->x() + dish->speedX, dish->y() + dish->speedY);
      // The speed does not fall off in flight, so the dish travels on until this finds a target or
      // the edge of the stage.
      checkArea(*dish);
    } else if (gamelevel_ == HARD) {
      // A dish in the air does not spoil, but one held by a finger does.
      dish->countDown();
    }
  }
}

// ---- the end and the results

void DishGame::gameOverHandler() {
  // The clock and several landing dishes can all arrive here; the count lets the first through and
  // keeps the end from running twice.
  if (ends_ > 0) return;
  ++ends_;
  if (redAlert_) removeChild(std::exchange(redAlert_, nullptr), true);
  gameOver = true;
  if (timer_) timer_->stop();
  removeEventListener(Event::ENTER_FRAME, {this, &DishGame::onEnterFrame});
  const bool won = life_ > 0 && score_ > 0;
  SoundAssets::playSFX(won ? "gameWin" : "gameLose");
  lowerBGM();
  later(won ? winJingle : loseJingle, {this, [this] { resumeBGM(); }});
  LionMC::instance().play(won ? happyLion : sadLion, 0, 0, {this, &DishGame::initResult}, lionLoops);
}

Ref<TextField> DishGame::addText(Sprite& parent, const std::string& text, double size, Rect box, HAlign align) {
  const TextFormat format{
      .font = FontVo::DURVAN_FONT, .size = size, .color = textColor, .hAlign = align, .wordWrap = false};
  const auto field = parent.addChild(make<TextField>(box.width, box.height, text, format));
  field->setPosition(box.x, box.y);
  field->setTouchable(false);
  return field;
}

void DishGame::initResult() {
  if (result_) return;
  const bool won = life_ > 0 && score_ > 0;
  result_ = addChild(make<Sprite>());
  result_->setName("result");
  // Starts one screen to the left, so that the page slides in while the table slides out to the
  // right.
  result_->setX(-screenWidth);
  bool record = false;
  if (won) {
    setIsWin(true);
    if (const auto panel = result_->addChild(getImage("win-panel"))) {
      panel->setName("win-panel");
      panel->setPosition(std::floor((screenWidth - panel->width()) / 2), 30);
    }
    addText(*result_, "得分：", 48, {332, 277, 150, 60}, HAlign::Left);
    addText(*result_, "最高：", 26, {362, 370, 90, 34}, HAlign::Left);
    const std::string key = SOKey::gameResult(gameName(), gamelevel_);
    const int best = asInt(SOService::instance().getSO(key));
    // An equal score is no record: with 300 stored, 300 leaves it and 350 replaces it. A stored
    // value of zero or less gives way to any winning score.
    record = best <= 0 || best < score_;
    if (record) SOService::instance().setSO(key, score_);
    const auto scoreValue = addText(*result_, std::to_string(score_), 48, {460, 263, 160, 70}, HAlign::Left);
    scoreValue->setName("scoreValue");
    scoreValue->setVisible(false);
    // The slide takes 0.5 s, so the score appears half a second after the page has come to rest.
    later(scoreShowsAfter, {this, [this, scoreValue = scoreValue.get()] { scoreValue->setVisible(true); }});
    // Right-aligned in a field whose left edge is at 520.
    addText(*result_, std::to_string(record ? score_ : best), 24, {520, 370, 100, 34}, HAlign::Right)
        ->setName("bestValue");
  } else if (const auto panel = result_->addChild(getImage("lose-panel"))) {
    panel->setName("lose-panel");
    panel->setPosition(std::floor((screenWidth - panel->width()) / 2), 0);
  }
  restartBtn_ = result_->addChild(make<ElasticButton>(getImage("restart"), getImage("restart-light")));
  restartBtn_->setName("restart");
  restartBtn_->setPosition(512, 512);
  restartBtn_->setEnable(false);
  restartBtn_->addEventListener(ElasticButton::CLICK, {this, [this] { dispatchEventWith(GAME_RESTART); }});

  if (table_) tween(table_, slideSeconds).x(screenWidth);
  // The record flag is carried along by value, since the store already holds the new score and
  // could no longer tell.
  tween(result_, slideSeconds).x(0).onComplete({this, [this, record] { onResultIn(record); }});
  if (won) ShareView::instance().show("分享", getShareContent(TITLE, std::to_string(score_)), shareImg());
}

void DishGame::onResultIn(bool record) {
  if (gamelevel_ == HARD) addStars(life_, *result_);
  if (restartBtn_) restartBtn_->setEnable(true);
  if (closeBtn) {
    closeBtn->setVisible(true);
    closeBtn->setEnable(true);
    // Adding the button again lifts it above the result page, which was added later.
    addChild(closeBtn);
  }
  if (!record) return;
  if (const auto badge = addChild(getImage("record"))) {
    badge->setName("record");
    badge->setPosition(recordAt.x, recordAt.y);
    badge->setScale(3);
    tween(badge, 0.2).scale(1).ease(ease::quadOut).onComplete({this, [] { SoundAssets::playSFX("gamerecord"); }});
  }
}

void DishGame::onDispose() {
  ShareView::instance().hide();
  // The clock, the frame step and the game's delayed calls stop with the game, wherever it is.
  if (timer_) {
    timer_->stop();
    timer_->removeEventListener(Timer::TIMER, {this, &DishGame::onTimer});
    timer_ = nullptr;
  }
  removeEventListener(Event::ENTER_FRAME, {this, &DishGame::onEnterFrame});
  // The callbacks hold plain pointers to the game and its fields, so none may run once it is gone.
  for (Tween& call : calls_) call.kill();
  calls_.clear();
  dishArr = {};
  face_ = nullptr;
  DurvanGame::onDispose();
}

}  // namespace app
