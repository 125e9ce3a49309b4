/*
 * Runs a drag-and-match game from its start page to its result screen. The start page slides off,
 * initGame builds the board, and once the bars have dropped, addWorld and startGame bring in the
 * bodies, the touches, the tilt and the clock. A body normally leads its picture through onFrame;
 * only in the glide onto a slot does the picture lead and the body follow. Bars, slots, check
 * strips and dishes share one index, so their order must not change once the board is built. The
 * last match leads to the win, the stored record and the result.
 */
#include "app/views/module3/scene32/MenuGame.h"

#include <algorithm>

#include "app/models/FontVo.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/share/ShareView.h"
#include "app/views/module3/scene32/MenuBlock.h"
#include "engine/core/Random.h"
#include "engine/core/Timer.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/platform/Accelerometer.h"

namespace app {
namespace {

constexpr double screenWidth = 1024, screenHeight = 768;
constexpr int dishTotal = 12, shuffles = 20;

// The start page.
constexpr Point hintAt{160, 0}, simpleAt{49, 514}, hardAt{67, 618}, startAt{891, 666};
constexpr double shakeAmplitude = 5, shakeSeconds = 1, shakePause = 5;
constexpr int shakes = 4;
constexpr double pageWait = 1, pageSeconds = 1;

// The board: the bars hang in a holder that drops in from above the screen.
constexpr double barX = (MenuGame::playAreaW - MenuGame::barW) / 2;  // in the holder
constexpr double ropeColumns[] = {barX + 24, barX + 212, barX + 382, barX + 537};
constexpr int ropeRows = 21;
constexpr double ropeSpacing = 28;
constexpr Point checkOffset{-3, -2};
// A slot lies at the bar's right end, a little above it; in the game's space.
constexpr double slotX = MenuGame::playAreaEdgeRight - barX - MenuGame::blockW - 6, slotAbove = 3;
// Takes the place of a matched slot. Being empty and far off the screen it catches no drop, while
// the other slots keep their indices.
constexpr Rect disabledSlot{-1000, -1000, 0, 0};
constexpr double dropSeconds = 1.2;
constexpr Point timeBarFrom{1024, 30}, clockAt{20, 25};
constexpr double timeBarX = 822, timeBarSeconds = 1;

// The world: walls just outside the screen, dishes dropped in along its top edge.
constexpr double wall = 200;
constexpr double spawnLeft = 100, spawnWidth = 800;

constexpr double glideSeconds = 0.3, wipeSeconds = 0.7;
constexpr double jingleSeconds = 6.5;
constexpr double fadeSeconds = 1, flySeconds = 1.2;

// The result screen.
constexpr double panelY = 50, resultSeconds = 1, starsY = 234;
constexpr Point restartAt{512, 520}, recordAt{636, 342};
constexpr double recordScale = 3, recordSeconds = 0.2;
// Limits in ticks, 30 to the second, and compared strictly: 599 ticks earn three stars, 600 earn
// two and 1200 earn one.
constexpr int threeStarTicks = 20 * 30, twoStarTicks = 40 * 30;
constexpr std::uint32_t textColor = 0xB83D00;

// `inside` spans x 94 to 930 and y 35 to 733, so a finger at (1000, 20) gives (930, 35).
Point clampInside(Point at) {
  const Rect& r = MenuGame::inside;
  return {std::clamp(at.x, r.x, r.right()), std::clamp(at.y, r.y, r.bottom())};
}

bool onScreen(Point at) { return at.x >= 0 && at.x <= screenWidth && at.y >= 0 && at.y <= screenHeight; }

}  // namespace

MenuGame::MenuGame(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  bigGame = true;
  addBG();
  addStart();
  addClose();
}

void MenuGame::setGamelevel(int value) {
  gamelevel_ = value;
  const auto show = [this](const Ref<Image>& button, const std::string& name, bool chosen) {
    // The buttons are null before addStart and again once the start page has gone; the level is
    // stored either way.
    if (!button) return;
    // Only the texture is taken over. The button object stays the same, and with it its place and
    // the touch tests made against it.
    if (const auto picture = getImage(chosen ? name + "-down" : name)) button->setTexture(picture->texture());
  };
  show(simpleBtn_, "menu-simple", gamelevel_ == EASY);
  show(hardBtn_, "menu-hard", gamelevel_ == HARD);
}

std::vector<std::string> MenuGame::shuffleData() {
  std::vector<std::string> ids;
  for (int id = 1; id <= dishTotal; ++id) ids.push_back(std::to_string(id));
  for (int i = 0; i < shuffles; ++i) {
    // The min holds the index to 11 even if the random number times 12 came out as 12.
    const int at = std::min(dishTotal - 1, static_cast<int>(Random::current().next() * dishTotal));
    // Moves the one id at `at` to the end and shifts the later ones up: from 1 to 12 in order, at
    // = 2 puts 3 last and 4 right after 2. No id is lost or doubled, so the first few taken by
    // initGame are all different.
    std::rotate(ids.begin() + at, ids.begin() + at + 1, ids.end());
  }
  return ids;
}

// Until the board is up the close button leaves; a click under way when the start hid it does nothing.
void MenuGame::onCloseClick(Event& event) {
  if (!closeBtn || !closeBtn->visible()) return;
  DurvanGame::onCloseClick(event);
}

void MenuGame::onDispose() {
  ShareView::instance().hide();
  for (Block& block : blockArr) {
    // A glide's callbacks index blockArr and use the world, so each glide is killed before either
    // is emptied.
    block.glide.kill();
    if (block.graphic) block.graphic->removeFromParent(true);
  }
  blockArr.clear();
  draggingBlock = -1;
  // The accelerometer does not belong to this game, so its listener has to be taken off by hand.
  // This line also runs when the game is left from the start page, before startGame has added it.
  Accelerometer::current().removeEventListener(Accelerometer::UPDATE, {this, &MenuGame::onAccelerometer});
  if (timer_) {
    timer_->stop();
    timer_->removeEventListener(Timer::TIMER, {this, &MenuGame::onTick});
    timer_ = nullptr;
  }
  if (world) world->clear();
  world = nullptr;
  DurvanGame::onDispose();
}

// ---- the start page

void MenuGame::addStart() {
  startPage_ = addChild(make<Sprite>());
  startPage_->setName("startPage");
  if (const auto hint = startPage_->addChild(getImage("menu-hint"))) hint->setPosition(hintAt.x, hintAt.y);
  simpleBtn_ = startPage_->addChild(getImage("menu-simple"));
  if (simpleBtn_) {
    simpleBtn_->setName("simple");
    simpleBtn_->setPosition(simpleAt.x, simpleAt.y);
  }
  hardBtn_ = startPage_->addChild(getImage("menu-hard"));
  if (hardBtn_) {
    hardBtn_->setName("hard");
    hardBtn_->setPosition(hardAt.x, hardAt.y);
  }
  // One listener on the page serves both level buttons; onLevelTouch tells them apart.
  startPage_->addEventListener(TouchEvent::TOUCH, {this, &MenuGame::onLevelTouch});
  const auto start =
      startPage_->addChild(make<ElasticButton>(getImage("game-start"), getImage("game-start-down")));
  start->setName("start");
  start->setPosition(startAt.x, startAt.y);
  start->addEventListener(ElasticButton::CLICK, {this, &MenuGame::onStartClick});
  startBtn_ = start;
  // Has to follow the making of both buttons, or the chosen level would not show on them.
  setGamelevel(EASY);
  shakeStart();
}

// For as long as the start page is up: 4 shakes in a second, then 5 s of rest.
void MenuGame::shakeStart() {
  // The delayed call can arrive after the page has been removed, and this test then ends the
  // cycle.
  if (!startPage_) return;
  tween(startBtn_, shakeSeconds)
      .shakePosition({shakeAmplitude, 0}, shakes)
      .onComplete({this, [this] { delayedCall(shakePause, {this, &MenuGame::shakeStart}); }});
}

// Wherever the touch ends, the button it began on counts.
void MenuGame::onLevelTouch(TouchEvent& event) {
  if (simpleBtn_ && event.getTouch(simpleBtn_.get(), TouchPhase::Ended)) {
    setGamelevel(EASY);
  } else if (hardBtn_ && event.getTouch(hardBtn_.get(), TouchPhase::Ended)) {
    setGamelevel(HARD);
  }
}

void MenuGame::onStartClick() {
  if (closeBtn) {
    closeBtn->setVisible(false);
    closeBtn->setEnable(false);
  }
  // Blocks a second start and a change of level during the second of waiting and the second of
  // sliding that follow.
  startPage_->setTouchable(false);
  delayedCall(pageWait, {this, [this] {
                tween(startPage_, pageSeconds).y(-screenHeight).onComplete({this, [this] {
                  // Emptying startPage_ is also what stops shakeStart. The members below pointed
                  // to children of the page and are let go with it.
                  removeChild(std::exchange(startPage_, nullptr), true);
                  simpleBtn_ = hardBtn_ = nullptr;
                  startBtn_ = nullptr;
                  initGame();
                }});
              }});
}

// ---- the board

void MenuGame::initGame() {
  const int n = dishCount();
  const auto ids = shuffleData();
  menuArr.assign(ids.begin(), ids.begin() + n);

  playArea_ = addChild(getImage("menu-area"));
  if (playArea_) {
    playArea_->setName("playArea");
    playArea_->setPosition(playAreaX, 0);
  }
  // The bars and later the dishes share this layer, so a single tween carries them all off at the
  // end while playArea_ fades on its own.
  playLayer_ = addChild(make<Sprite>());
  playLayer_->setName("playLayer");

  barHolder_ = playLayer_->addChild(make<Sprite>());
  barHolder_->setName("bars");
  barHolder_->setPosition(playAreaX, -playAreaH);
  for (const double x : ropeColumns) {
    for (int row = 0; row < ropeRows; ++row) {
      if (const auto rope = barHolder_->addChild(getImage("menu-rope"))) {
        rope->setName("rope");
        rope->setPosition(x, row * ropeSpacing);
      }
    }
  }
  for (int k = 0; k < n; ++k) {
    // The bars are centred on y 283. Four have their tops at 101, 192, 283 and 374; six run from
    // 10 down to 556, within the area's height of 566.
    const double top = playAreaCenterY - (n / 2 - k) * GAP;
    if (const auto bar = barHolder_->addChild(getImage("menu-" + menuArr[k] + "-bar"))) {
      bar->setName("bar" + std::to_string(k));
      bar->setPosition(barX, top);
    }
    const auto strip = barHolder_->addChild(make<Sprite>());
    strip->setName("check" + std::to_string(k));
    strip->setPosition(barX + checkOffset.x, top + checkOffset.y);
    strip->addChild(getImage("menu-check"));
    // The window starts beyond the strip's right end and moves left over it.
    strip->setClipRect(Rect{barW, 0, barW, barH});
    checkArr.push_back(strip);
    // Given for the landed board. The holder then stands at y 0, so `top` is also the height in
    // the game's space and only x needs shifting. The first of four slots is at (593, 98).
    hotareaArr.push_back(Rect{slotX, top - slotAbove, blockW, blockH});
  }

  timeBar_ = addChild(make<Sprite>());
  timeBar_->setName("timeBar");
  timeBar_->setTouchable(false);
  timeBar_->setPosition(timeBarFrom.x, timeBarFrom.y);
  timeBar_->addChild(getImage("menu-timebar"));
  clock_ = timeBar_->addChild(make<TextField>(
      170, 44, getStringFormTime(0),
      TextFormat{.font = FontVo::DURVAN_FONT, .size = 32, .color = textColor, .vAlign = VAlign::Top}));
  clock_->setName("clock");
  clock_->setPosition(clockAt.x, clockAt.y);
  tween(timeBar_, timeBarSeconds).x(timeBarX);

  // The bodies, the touches and the clock wait for the landing, because the slots already describe
  // where the bars come to rest.
  tween(barHolder_, dropSeconds).y(0).ease(ease::bounceOut).onComplete({this, [this] {
    addWorld();
    startGame();
  }});
}

void MenuGame::addWorld() {
  world = make<PhysicsWorld>(Point{0, gravity});
  // Top, bottom, left and right. The top and bottom boxes reach 200 past the screen on both sides,
  // which closes the corners.
  for (const Rect& side : {Rect{-wall, -wall, screenWidth + 2 * wall, wall},
                           Rect{-wall, screenHeight, screenWidth + 2 * wall, wall}, Rect{-wall, 0, wall, screenHeight},
                           Rect{screenWidth, 0, wall, screenHeight}}) {
    world->addStaticBox(side);
  }
  for (int k = 0; k < std::ssize(menuArr); ++k) {
    const double x = spawnLeft + spawnWidth * Random::current().next();
    Block block;
    block.body = world->addDynamicBox({x, 0}, boxW, boxH, Material::wood());
    // k becomes the block's index, which checkPOS compares with the slot it was dropped on.
    block.graphic = playLayer_->addChild(make<MenuBlock>(getImage("menu-" + menuArr[k] + "-block"), k));
    // Puts the picture on its body at once instead of leaving it at the layer's origin until the
    // next onFrame.
    sync(block);
    blockArr.push_back(std::move(block));
  }
  addEventListener(Event::ENTER_FRAME, {this, &MenuGame::onFrame});
}

void MenuGame::startGame() {
  Accelerometer::current().addEventListener(Accelerometer::UPDATE, {this, &MenuGame::onAccelerometer});
  addEventListener(TouchEvent::TOUCH, {this, &MenuGame::onTouch});
  timer_ = make<Timer>(tickMilliseconds);
  timer_->addEventListener(Timer::TIMER, {this, &MenuGame::onTick});
  // The clock starts here, so neither the start page nor the drop of the bars counts towards the
  // result.
  timer_->start();
}

void MenuGame::onFrame() {
  if (!world) return;
  world->step(worldStep);
  for (const Block& block : blockArr) {
    // However it got there, a dish beyond the walls could never be reached again.
    if (world->isIn(block.body) && !onScreen(world->position(block.body))) {
      world->takeOut(block.body);
      world->setTransform(block.body, rescue, 0);
      world->putBack(block.body);
    }
    // Done for dishes outside the world too: moveDragged moves only the body, and the picture of a
    // held dish catches up here.
    sync(block);
  }
}

void MenuGame::sync(const Block& block) {
  if (!block.graphic) return;
  const Point at = world->position(block.body);
  block.graphic->setPosition(at.x, at.y);
  block.graphic->setRotation(world->angle(block.body));
}

void MenuGame::onAccelerometer(Event& event) {
  const auto* reading = event.data<Point>();
  if (!reading || !world) return;
  // Only x changes sign. A reading of (0, 1) gives (0, 3000), the gravity the world was made with;
  // (0.5, 0.5) gives (-1500, 1500).
  world->setGravity({-gravity * reading->x, gravity * reading->y});
}

void MenuGame::onTick() {
  ++ticks;
  if (clock_) clock_->setText(getStringFormTime(ticks));
}

// ---- lifting and dropping

int MenuGame::blockOf(BodyId id) const {
  for (int i = 0; i < std::ssize(blockArr); ++i) {
    if (blockArr[i].body == id) return i;
  }
  // A body that is no dish, such as a wall, ends here, and lift passes over it.
  return -1;
}

// One finger at a time: a second one, down while the first is, neither lifts nor drops.
void MenuGame::onTouch(TouchEvent& event) {
  if (!touchId_) {
    const Touch* began = event.getTouch(this, TouchPhase::Began);
    if (!began) return;
    // Kept even when the touch lifts nothing: a finger set down on an empty place must go up
    // before another can lift a dish.
    touchId_ = began->id;
    lift(*began);
    return;
  }
  const int finger = *touchId_;
  for (const Touch& touch : event.touches()) {
    if (touch.id != finger) continue;
    if (touch.phase == TouchPhase::Moved) {
      moveDragged(touch.getLocation(*this));
    } else if (touch.phase == TouchPhase::Ended) {
      touchId_.reset();
      drop(touch.getLocation(*this));
    }
    return;
  }
}

// Of the dishes in the world under the finger, the one drawn on top; else a dish waiting on a wrong slot
// that the touch began on.
void MenuGame::lift(const Touch& touch) {
  if (!world) return;
  const Point at = touch.getLocation(*this);
  int chosen = -1;
  for (const BodyId id : world->bodiesAt(at)) {
    const int i = blockOf(id);
    if (i < 0 || blockArr[i].matched) continue;
    if (chosen < 0 ||
        playLayer_->getChildIndex(blockArr[i].graphic) > playLayer_->getChildIndex(blockArr[chosen].graphic))
      chosen = i;
  }
  if (chosen < 0) {
    // A dish still gliding is not marked as waiting, so this search finds it only after onGlided.
    for (int i = 0; i < std::ssize(blockArr); ++i) {
      if (blockArr[i].waiting && touch.isTouching(blockArr[i].graphic.get())) chosen = i;
    }
    if (chosen < 0) return;
  }
  Block& block = blockArr[chosen];
  // boxindex is left as it was. If another dish takes that slot later, checkPOS clears it.
  block.waiting = false;
  // Out of the world, the dish is no longer moved by gravity or by the others while the finger
  // holds it. It is also laid level, at angle 0.
  world->takeOut(block.body);
  world->setTransform(block.body, world->position(block.body), 0);
  draggingBlock = chosen;
  // Added again so that the held dish is drawn above the rest of the layer.
  playLayer_->addChild(block.graphic);
  sync(block);
}

void MenuGame::moveDragged(Point at) {
  if (draggingBlock < 0 || !world) return;
  world->setTransform(blockArr[draggingBlock].body, clampInside(at), 0);
}

void MenuGame::drop(Point at) {
  // Emptied first, so the dish counts as let go whatever checkPOS decides. A finger that lifted
  // nothing leaves -1 and stops at the next line.
  const int index = std::exchange(draggingBlock, -1);
  if (index < 0 || !world) return;
  world->setTransform(blockArr[index].body, clampInside(at), 0);
  // The slot is looked up by the finger's own point, not the clamped one. On the hard level the
  // top slot spans y 7 to 88, so a finger at y 20 hits it although the dish is held at y 35.
  checkPOS(index, at);
}

void MenuGame::checkPOS(int index, Point at) {
  Block& block = blockArr[index];
  const auto found = std::ranges::find_if(hotareaArr, [&](const Rect& slot) { return slot.contains(at); });
  if (found == hotareaArr.end()) {
    // No slot was hit, so the dish falls from where it was let go.
    world->putBack(block.body);
    return;
  }
  const int k = static_cast<int>(found - hotareaArr.begin());
  // Clears slot k for the newcomer by sending a dish that waits there, or is still gliding there,
  // back into the world. A matched dish cannot be among them: its slot was replaced by
  // disabledSlot, so k is never found again.
  for (int j = 0; j < std::ssize(blockArr); ++j) {
    Block& other = blockArr[j];
    if (j == index || other.boxindex != k) continue;
    other.boxindex = -1;
    // One that has left the slot since is in the world already, and falls on as it was.
    if (world->isIn(other.body)) continue;
    // A glide left running would go on setting the body's position after its return to the world.
    other.glide.kill();
    other.waiting = false;
    world->putBack(other.body);
  }
  block.boxindex = k;
  const Point centre{found->x + blockW / 2.0, found->y + blockH / 2.0};
  if (block.graphic->index == k) {
    // The match counts from the drop, not from the end of the glide. From here lift skips the
    // dish, and the last match stops the clock 0.3 s before the dish lands.
    block.matched = true;
    *found = disabledSlot;
    if (++checkCount == std::ssize(menuArr) && timer_) timer_->stop();
  }
  // The tween moves the picture and onUpdate copies its place to the body. Without that copy, sync
  // in onFrame would pull the picture back to where the body was left. The callbacks hold the
  // index and look the dish up afresh.
  block.glide = tween(block.graphic, glideSeconds)
                    .x(centre.x)
                    .y(centre.y)
                    .onUpdate({this, [this, index] {
                                 const Block& glider = blockArr[index];
                                 world->setTransform(glider.body, {glider.graphic->x(), glider.graphic->y()}, 0);
                               }})
                    .onComplete({this, [this, index] { onGlided(index); }});
}

void MenuGame::onGlided(int index) {
  Block& block = blockArr[index];
  block.glide = {};
  if (!block.matched) {
    block.waiting = true;
    return;
  }
  SoundAssets::playSFX("blockmatch", true);
  tween(checkArr[block.boxindex], wipeSeconds).clipX(0);
  // checkCount rises at the drop, so with the last two matches in the air together the first to
  // land already finds it full. won_ keeps the second from starting the win again.
  if (checkCount == std::ssize(menuArr) && !won_) winGame();
}

// ---- the win and the result

void MenuGame::winGame() {
  won_ = true;
  // Only the touches end here. onFrame goes on until the board has flown off.
  removeEventListener(TouchEvent::TOUCH, {this, &MenuGame::onTouch});
  SoundAssets::playSFX("gameWin");
  lowerBGM();
  delayedCall(jingleSeconds, {this, [this] { resumeBGM(); }});
  LionMC::instance().play(1, 0, 0, {this, &MenuGame::onLionDone}, 2);
}

void MenuGame::onLionDone() {
  tween(playArea_, fadeSeconds).alpha(0);
  tween(timeBar_, timeBarSeconds).x(screenWidth);
  // At 1.2 s this is the longest of the three tweens, so the fade and the time bar's slide, 1 s
  // each, are over when it completes.
  tween(playLayer_, flySeconds).y(-screenHeight).ease(ease::bounceIn).onComplete({this, [this] {
    removeEventListener(Event::ENTER_FRAME, {this, &MenuGame::onFrame});
    removeChild(std::exchange(timeBar_, nullptr), true);
    removeChild(std::exchange(playLayer_, nullptr), true);
    // The holder and the clock were children of the parts just removed, and so were the strips and
    // the pictures; each reference is dropped here. The blocks and their bodies stay until
    // onDispose.
    barHolder_ = nullptr;
    clock_ = nullptr;
    checkArr.clear();
    for (Block& block : blockArr) block.graphic = nullptr;
    initGameResult();
  }});
}

Ref<TextField> MenuGame::addText(Sprite& parent, const std::string& text, double size, Rect box) {
  const TextFormat format{.font = FontVo::DURVAN_FONT,
                          .size = size,
                          .color = textColor,
                          .hAlign = HAlign::Left,
                          .vAlign = VAlign::Top};
  const auto field = parent.addChild(make<TextField>(box.width, box.height, text, format));
  field->setPosition(box.x, box.y);
  field->setTouchable(false);
  return field;
}

void MenuGame::initGameResult() {
  const int t = ticks;
  setIsWin(true);

  // The key is made of the game's name and the level, so the easy and hard records are kept apart.
  const std::string key = SOKey::gameResult(gameName(), gamelevel_);
  const int best = asInt(SOService::instance().getSO(key));
  // A stored 0 is no record at all; an equal time keeps the old one.
  const bool record = best == 0 || t < best;
  if (record) SOService::instance().setSO(key, t);
  const std::string resultText = getStringFormTime(t);
  const int stars = t < threeStarTicks ? 3 : t < twoStarTicks ? 2 : 1;

  result_ = addChild(make<Sprite>());
  result_->setName("result");
  result_->setY(-screenHeight);
  if (const auto panel = result_->addChild(getImage("win-panel"))) {
    panel->setPosition(std::floor((screenWidth - panel->width()) / 2), panelY);
  }
  addText(*result_, "用时：", 48, {332, 297, 150, 64});
  addText(*result_, "最快：", 26, {362, 390, 100, 36});
  addText(*result_, resultText, 48, {468, 297, 260, 64})->setName("resultText");
  // `best` was read before the new time was stored, so a record has to show t instead.
  addText(*result_, getStringFormTime(record ? t : best), 26, {482, 390, 160, 36})->setName("bestText");
  restart_ = result_->addChild(make<ElasticButton>(getImage("restart"), getImage("restart-light")));
  restart_->setName("restart");
  restart_->setPosition(restartAt.x, restartAt.y);
  // Stays disabled while the panel slides in; onResultLanded enables it.
  restart_->setEnable(false);
  restart_->addEventListener(ElasticButton::CLICK, {this, [this] { dispatchEventWith(GAME_RESTART); }});

  ShareView::instance().show("分享", getShareContent(TITLE, resultText), shareImg());
  // record and stars are captured by value, since these locals are gone when the tween ends.
  tween(result_, resultSeconds).y(0).onComplete({this, [this, record, stars] { onResultLanded(record, stars); }});
}

void MenuGame::onResultLanded(bool record, int stars) {
  // The stars are worked out on both levels but shown on the hard one alone.
  if (gamelevel_ == HARD) addStars(stars, *result_, starsY);
  restart_->setEnable(true);
  const auto mark = record ? result_->addChild(getImage("game-record")) : nullptr;
  // With no new record, or no picture for it, the close button comes back at once. Otherwise it
  // waits until the mark has shrunk from three times its size to its own.
  if (!mark) return showNext();
  mark->setName("record");
  mark->setPosition(recordAt.x, recordAt.y);
  mark->setScale(recordScale);
  tween(mark, recordSeconds).scale(1).ease(ease::quadOut).onComplete({this, [this] {
    SoundAssets::playSFX("gamerecord");
    showNext();
  }});
}

void MenuGame::showNext() {
  if (!closeBtn) return;
  // Added again to bring it above the result, which joined the game later. Showing and enabling it
  // undoes what onStartClick did.
  addChild(closeBtn);
  closeBtn->setVisible(true);
  closeBtn->setEnable(true);
}

}  // namespace app
