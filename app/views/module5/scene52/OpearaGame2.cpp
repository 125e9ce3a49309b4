/*
 * Runs the free stage, where buttons send puppets and scenery on and off until each has been used
 * once. The level picks the cast and the scenery: a mountain, a fire mountain and its fires, or a
 * boat with fire and a cloud. Button handlers start tweens and report to used(), which retires the
 * hint and ends the game when checkArr is full. Two frame steps run beside them, one for the
 * puppets and their ropes, one for the hint. Whatever can outlive a press is held in calls_,
 * fires_ or fading_ so that it can be cleaned up.
 */
#include "app/views/module5/scene52/OpearaGame2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/controllers/MC.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/OperaMask.h"
#include "app/views/global/TopBar.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
// The boat and the cloud wait at 1100, right of the screen, and leave to -1100 on the left. An x
// above 1024 therefore means "waiting".
constexpr double offStage = 1024, parked = 1100, gone = -1100;
constexpr double openAfter = 0.5;

constexpr std::array<Point, 6> pillars{Point{285, 0}, Point{697, 0}, Point{246, 239},
                                       Point{749, 240}, Point{202, 477}, Point{757, 478}};

// The rope hangs from this far above the screen, a little left of the figure's middle.
constexpr double ropeTop = -200, ropeShift = -5, ropeWidth = 3;
constexpr std::uint32_t ropeColor = 0x5A3A1E;

// Swing of the first drops.
constexpr int swingingDrops = 2;
constexpr double dropSwing = pi / 20, dropSwingSeconds = 3;
constexpr double sanguoSixFixY = 38;

// Level 0's scenery.
constexpr Point mountainAt{762, 695}, fireMountainAt{387, 200};
constexpr double closedScale = 0.01, sceneryShift = 0.5;
constexpr std::array<Point, 5> firePoints{Point{28, 121}, Point{73, 73}, Point{164, 88}, Point{216, 60},
                                          Point{287, 114}};
// The fires are put out 0.01 s after their shrinking ends, so the tween is not cut short.
constexpr double shrinkSeconds = 0.5, shrinkTo = 0.1, putOutAfter = 0.51;

// Level 1's scenery.
constexpr double boatY = 501, cloudY = 3;
constexpr double sailIn = 3, sailOut = 1.5;
constexpr double boatFireY = 150, boatFireX = 80, boatFireStep = 200;
constexpr int boatFirePlaces = 5;
constexpr double fadeSeconds = 1, fadeAlpha = 0.1, fadeWidth = 0.5;

// The button bar.
constexpr double buttonY = 729, firstButtonX = 56, buttonStep = 100;
constexpr double fireButtonX = 770, sceneryButtonX = 870, secondSceneryButtonX = 970;

// The hint bobs between these, 5 points a frame.
constexpr Point hintAt{36, 586};
constexpr double hintTop = 536, hintStep = 5;

using Figure = OpearaGame2::Figure;
// Per level and index: type, rest, body offset, mask place, row.
constexpr std::array<std::array<Figure, OpearaGame2::figures>, 2> figureTable{{
    {Figure{7, {836, 144}, {-104, 2}, {0, 0}, 0}, Figure{6, {380, 380}, {-3, 87}, {16, 43}, 1},
     Figure{3, {649, 375}, {-3, 98}, {30, 37}, 1}, Figure{5, {274, 634}, {21, 123}, {28, 69}, 2},
     Figure{4, {528, 632}, {-7, 88}, {7, 23}, 2}, Figure{1, {773, 644}, {33, 107}, {30, 44}, 2}},
    {Figure{1, {131, 148}, {6, 114}, {18, 41}, 0}, Figure{2, {450, 154}, {21, 115}, {15, 64}, 0},
     Figure{3, {900, 153}, {22, 111}, {22, 50}, 0}, Figure{4, {300, 400}, {-16, 68}, {25, 41}, 1},
     Figure{5, {521, 400}, {-6, 117}, {22, 54}, 1}, Figure{6, {738, 380}, {-32, 58}, {6, 46}, 1}},
}};

// Gives 0 to count - 1: for 5, a draw of 0.5 gives 2. The min keeps a draw that reaches 1 from
// giving 5.
int drawBelow(int count) {
  return std::min(count - 1, static_cast<int>(Random::current().next() * count));
}

double drawBetween(double from, double to) { return from + (to - from) * Random::current().next(); }

void putOut(const Ref<DurvanParticle>& fire) {
  if (fire) fire->removeFromParent(true);
}

}  // namespace

const Figure& OpearaGame2::figure(int level, int index) { return figureTable.at(level).at(index); }

// Any level but HARD becomes EASY, so lvl_ holds one of the two values the per-level tables are
// read with.
OpearaGame2::OpearaGame2(int lvl, Ref<AssetStore> am) : DurvanGame(std::move(am)), lvl_(lvl == HARD ? HARD : EASY) {
  setName("opearagame2");
  // Adds a fixed picture that takes no touches. A missing picture is skipped and the rest of the
  // stage is still built.
  const auto still = [this](const std::string& picture, Point at) {
    const auto image = addChild(getImage(picture));
    if (!image) return image;
    image->setName(picture);
    image->setPosition(at.x, at.y);
    image->setTouchable(false);
    return image;
  };
  still("operabg2", {0, 0});
  for (std::size_t i = 0; i < pillars.size(); ++i) still("pillar" + std::to_string(i + 1), pillars[i]);
  addScenery();
  // The order of adding is the depth: each row's figures stand behind their own railing, and the
  // next row stands in front of both. Row 0 is followed by "railing12", row 2 by "railing32".
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    rows_[row] = addChild(make<Sprite>());
    rows_[row]->setName("row" + std::to_string(row));
    still("railing" + std::to_string(row + 1) + "2", {0, railYArr[row]});
  }
  for (int index = 0; index < figures; ++index) addFigure(index);
  // Added after the rows, so the cloud passes in front of the puppets, while the boat from
  // addScenery passes behind them.
  if (lvl_ == HARD) {
    cloud_ = addChild(getImage("cloud"));
    if (cloud_) {
      cloud_->setName("cloud");
      cloud_->setPosition(parked, cloudY);
    }
  }
  addButtons();
  // The owner sets onOperaSwitch after construction, so the opening waits and looks for the
  // handler when the time comes.
  later(openAfter, {this, [this] {
          if (onOperaSwitch) onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::OPEN), false);
        }});
  frameStep_.start();
  if (SOService::instance().checkHintCount(HINT_KEY)) hintStep_.start();
}

void OpearaGame2::later(double seconds, Action action) {
  // Drops calls that have run, so calls_ holds pending ones for onDispose to kill.
  std::erase_if(calls_, [](const Tween& call) { return !call.active(); });
  calls_.push_back(delayedCall(seconds, std::move(action)));
}

void OpearaGame2::addScenery() {
  if (lvl_ == EASY) {
    mountain_ = addChild(getImage("moutain"));
    if (mountain_) {
      mountain_->setName("moutain");
      // The pivot at the middle of the foot makes the mountain grow up from its base and not from
      // a corner.
      mountain_->setPivot(mountain_->width() / 2, mountain_->height());
      mountain_->setPosition(mountainAt.x, mountainAt.y);
      mountain_->setScale(closedScale);
    }
    // A sprite around the picture, because the fires become its children and so scale along with
    // the mountain.
    fireMountain_ = addChild(make<Sprite>());
    fireMountain_->setName("fireMountain");
    if (const auto picture = fireMountain_->addChild(getImage("firemoutain"))) {
      picture->setName("firemoutain");
      fireMountain_->setPivot(picture->width() / 2, picture->height());
    }
    fireMountain_->setPosition(fireMountainAt.x, fireMountainAt.y);
    fireMountain_->setScale(closedScale);
    return;
  }
  boat_ = addChild(make<Sprite>());
  boat_->setName("boat");
  if (const auto picture = boat_->addChild(getImage("boat"))) picture->setName("boat");
  boat_->setPosition(parked, boatY);
}

void OpearaGame2::addFigure(int index) {
  const Figure& plan = figure(lvl_, index);
  const std::string cast = operaArr[lvl_], type = std::to_string(plan.type);
  const auto body = make<OperaBody>();
  body->setName("body" + std::to_string(index));
  body->index = index;
  body->type = type;
  body->body = getImage(cast + "body" + type);
  body->head = getImage(cast + "head" + type);
  body->countBG = getImage("body-countdown");
  body->stagePt = plan.rest;
  body->offsetsXY = plan.offset;
  body->maskPos = plan.mask;
  if (lvl_ == HARD && index == 5) body->fixY = sanguoSixFixY;
  body->reset();
  // A type with no mask picture goes bare: asked for without a miss being noted.
  const std::string maskName = cast + "mask" + type;
  // The picture may be in the shared store or in the game's own, so both are asked.
  const bool hasMask = (*MC::assetManager && (*MC::assetManager)->hasTexture(maskName)) ||
                       (assetManager && assetManager->hasTexture(maskName));
  if (hasMask) {
    const auto mask = make<OperaMask>();
    mask->setName("mask");
    mask->type = type;
    if (const auto picture = mask->addChild(getImage(maskName))) {
      picture->setPivot(picture->width() / 2, picture->height() / 2);
    }
    body->addMask(mask, false);
  }
  body->rope = make<Canvas>();
  body->rope->setName("rope" + std::to_string(index));
  body->rope->setTouchable(false);
  const Ref<Sprite>& row = rows_.at(static_cast<std::size_t>(plan.row));
  // The rope goes in before the body, so the figure is drawn over its end.
  row->addChild(body->rope);
  row->addChild(body);
  bodyArr[static_cast<std::size_t>(index)] = body;
}

// The handler is a member function pointer, which lets one helper serve buttons whose handlers
// differ by level.
Ref<Button> OpearaGame2::addButton(const std::string& picture, const std::string& name, Point at,
                                   void (OpearaGame2::*pressed)()) {
  const auto button = addChild(make<Button>(getImage(picture)));
  button->setName(name);
  // Rounded down to a whole point: a width of 95 gives a pivot at 47, not 47.5.
  button->setPivot(std::floor(button->width() / 2), std::floor(button->height() / 2));
  button->setPosition(at.x, at.y);
  button->addEventListener(Event::TRIGGERED, {this, pressed});
  return button;
}

void OpearaGame2::addButtons() {
  if (const auto bar = addChild(getImage("scorebg"))) {
    bar->setName("scorebg");
    bar->setPosition(0, 768 - bar->height());
    bar->setTouchable(false);
  }
  const std::string cast = operaArr[lvl_];
  for (int i = 0; i < figures; ++i) {
    const auto button = addChild(make<Button>(getImage(cast + "btn" + std::to_string(i + 1))));
    button->setName("figureBtn" + std::to_string(i));
    button->setPivot(std::floor(button->width() / 2), std::floor(button->height() / 2));
    button->setPosition(firstButtonX + buttonStep * i, buttonY);
    // The index is captured by value, so each button keeps its own figure. They stand at x 56, 156
    // and on to 556.
    button->addEventListener(Event::TRIGGERED, {this, [this, i] { pressFigure(i); }});
    figureBtns_[static_cast<std::size_t>(i)] = button;
  }
  // Both levels share this picture but not the handler. The button stays hidden until the fire
  // mountain is opened or the boat has arrived.
  fireBtn_ = addButton("sanguobtnfire", "fireBtn", {fireButtonX, buttonY},
                       lvl_ == EASY ? &OpearaGame2::onFire : &OpearaGame2::onBoatFire);
  showFireButton(false);
  if (lvl_ == EASY) {
    mountainBtn_ = addButton(cast + "btnmountain", "mountainBtn", {sceneryButtonX, buttonY}, &OpearaGame2::onMountain);
    fireMountainBtn_ =
        addButton(cast + "btnfire", "fireMountainBtn", {secondSceneryButtonX, buttonY}, &OpearaGame2::onFireMountain);
  } else {
    boatBtn_ = addButton(cast + "btnboat", "boatBtn", {sceneryButtonX, buttonY}, &OpearaGame2::onBoat);
    cloudBtn_ = addButton(cast + "btncloud", "cloudBtn", {secondSceneryButtonX, buttonY}, &OpearaGame2::onCloud);
  }
}

void OpearaGame2::onStage() {
  DurvanGame::onStage();
  // The stage keeps the bar over it; the classic overlay stays hidden.
  MC& mc = MC::instance();
  if (mc.topBarLayer) mc.topBarLayer->setVisible(true);
  TopBar::show();
}

// ---- every frame

void OpearaGame2::onEnterFrame() {
  // The rope is redrawn after shake(), from the position the body has now. Its top stays above the
  // resting place while its lower end follows the body: the first figure of level 0 rests at 836,
  // so its rope hangs from (831, -200).
  for (const auto& body : bodyArr) {
    if (!body) continue;
    body->shake();
    if (!body->rope || !body->stagePt) continue;
    body->rope->clear();
    body->rope->line({body->stagePt->x + ropeShift, ropeTop}, {body->x() + ropeShift, body->y()}, ropeWidth,
                     ropeColor);
  }
}

void OpearaGame2::onHintFrame() {
  // Once any button has been used there is nothing left to hint at, so the step ends itself.
  if (isMoved) {
    hintStep_.stop();
    return;
  }
  if (!hint_) {
    // Counts frames before the hint first appears; a player who presses something earlier does not
    // see it.
    if (++hintCount_ < hintFrames) return;
    hint_ = addChild(getImage("pushbuttonhint"));
    if (!hint_) {
      hintStep_.stop();
      return;
    }
    hint_->setName("pushbuttonhint");
    hint_->setPosition(hintAt.x, hintAt.y);
    hint_->setTouchable(false);
    return;
  }
  // The 50 points between 586 and 536 take ten frames, then the direction turns. The clamp keeps a
  // step past either end from showing.
  const double y = hint_->y() + hintStep * hintDirection_;
  if (y <= hintTop || y >= hintAt.y) hintDirection_ = -hintDirection_;
  hint_->setY(std::clamp(y, hintTop, hintAt.y));
}

// Each handler reports its own flag here, the figures by index and the scenery by constant. A
// repeated use sets a flag that is already set.
void OpearaGame2::used(int flag) {
  isMoved = true;
  if (hintStep_.started() || hint_) {
    hintStep_.stop();
    if (hint_) removeChild(std::exchange(hint_, nullptr), true);
  }
  checkArr.at(static_cast<std::size_t>(flag)) = true;
  // The counter rises before the event goes out, so a press handled during or after the dispatch
  // cannot announce the end twice.
  if (ends_ > 0 || !std::ranges::all_of(checkArr, [](bool done) { return done; })) return;
  ++ends_;
  dispatchEventWith(GAME_OVER);
}

// ---- the figures

void OpearaGame2::pressFigure(int index) {
  const auto body = bodyArr.at(static_cast<std::size_t>(index));
  if (!body) return;
  // Ends a movement under way, which would otherwise fight the new one over the body's position.
  Tweener::current().killTweensOf(body);
  if (body->ready) {
    body->playExit();
  } else {
    // From wherever it is, with the full time.
    body->playEnter(false);
    // The count is shared by all the figures: the first two entrances swing, the third counts 3
    // and does not. Exits are not counted.
    if (++clickCount <= swingingDrops) body->swing(dropSwing, dropSwingSeconds);
  }
  used(index);
}

// ---- level 0: the mountain, the fire mountain and its fires

void OpearaGame2::onMountain() {
  mountainOpen_ = !mountainOpen_;
  if (mountain_) tween(mountain_, sceneryShift).scale(mountainOpen_ ? 1 : closedScale);
  used(MOUNTAIN);
}

void OpearaGame2::onFireMountain() {
  fireMountainOpen_ = !fireMountainOpen_;
  // The button goes as soon as the closing starts, so no fires can be lit on a shrinking mountain.
  showFireButton(fireMountainOpen_);
  // A new movement takes the place of one under way, whose end then never comes: a reversed closing keeps
  // the fires.
  auto move = tween(fireMountain_, sceneryShift).scale(fireMountainOpen_ ? 1 : 0);
  if (!fireMountainOpen_) move.onComplete({this, &OpearaGame2::onFireMountainClosed});
  used(FIRE_MOUNTAIN);
}

void OpearaGame2::onFireMountainClosed() {
  // The list is emptied as it is taken, so the next press of the fire button lights new fires.
  for (const auto& fire : std::exchange(fires_, {})) putOut(fire);
}

void OpearaGame2::showFireButton(bool shown) {
  if (!fireBtn_) return;
  fireBtn_->setVisible(shown);
  fireBtn_->setTouchable(shown);
}

void OpearaGame2::onFire() {
  // The button works as a switch: no fires in the list means light them, otherwise put them out.
  if (fires_.empty()) return lightMountainFires();
  // Stays off until the shrinking fires are gone. The delayed call turns it on again if the
  // mountain is still open; on a closed one it stays off until the next opening.
  fireBtn_->setTouchable(false);
  // Those shrinking leave the list now, so that fires lit meanwhile (the mountain closed and opened again)
  // are not the ones put out.
  std::vector<Ref<DurvanParticle>> shrinking = std::exchange(fires_, {});
  for (const auto& fire : shrinking) tween(fire, shrinkSeconds).alpha(shrinkTo).scaleY(shrinkTo);
  // The call holds its own copy of the list, which keeps these fires alive until they are put out,
  // whatever fires_ holds by then.
  later(putOutAfter, {this, [this, shrinking] {
          for (const auto& fire : shrinking) putOut(fire);
          if (fireMountainOpen_) fireBtn_->setTouchable(true);
        }});
}

void OpearaGame2::lightMountainFires() {
  SoundAssets::playSFX("fire");
  // The points are in the fire mountain's own coordinates, not the stage's.
  for (const Point at : firePoints) {
    const auto fire = fireMountain_->addChild(make<DurvanParticle>());
    fire->setName("fire");
    fire->setPosition(at.x, at.y);
    fire->init(0);
    fires_.push_back(fire);
  }
}

// ---- level 1: the boat, its fire and the cloud

void OpearaGame2::onBoat() {
  // Off while the boat moves: half way in, x is already below 1024, and a press would send it out
  // again.
  boatBtn_->setTouchable(false);
  if (boat_->x() > offStage) {
    // Stops at a random x from 0 to 100, and the fire button appears on arrival.
    tween(boat_, sailIn).x(drawBetween(0, 100)).onComplete({this, [this] {
      boatBtn_->setTouchable(true);
      showFireButton(true);
    }});
  } else {
    // Hidden at once, so no fire is lit on a departing boat.
    showFireButton(false);
    tween(boat_, sailOut).x(gone).onComplete({this, &OpearaGame2::onBoatGone});
  }
  used(BOAT);
}

void OpearaGame2::onBoatGone() {
  // Back to the right-hand side out of view. Left at -1100, the boat would count as being on stage
  // and the next press would not bring it in.
  boat_->setX(parked);
  putOut(std::exchange(boatFire_, nullptr));
  // Fires still fading leave with the boat; without this they would be on it when it next sails
  // in.
  for (const auto& fire : std::exchange(fading_, {})) putOut(fire);
  boatBtn_->setTouchable(true);
}

void OpearaGame2::onBoatFire() {
  // One fire burns at a time: the old one moves to fading_ and dims for 1 s while its successor is
  // lit. Its callback holds it weakly, because onBoatGone may have put it out first.
  if (const auto old = std::exchange(boatFire_, nullptr)) {
    fading_.push_back(old);
    tween(old, fadeSeconds).alpha(fadeAlpha).scaleX(fadeWidth).onComplete({this, [this, faded = Weak<DurvanParticle>(old)] {
      const auto fire = faded.lock();
      if (!fire) return;
      std::erase(fading_, fire);
      putOut(fire);
    }});
  }
  SoundAssets::playSFX("fire");
  boatFire_ = boat_->addChild(make<DurvanParticle>());
  boatFire_->setName("fire");
  // One of five places along the boat: x 80, 280, 480, 680 or 880.
  boatFire_->setPosition(boatFireX + boatFireStep * drawBelow(boatFirePlaces), boatFireY);
  boatFire_->init(1);
}

void OpearaGame2::onCloud() {
  if (!cloud_) return;
  cloudBtn_->setTouchable(false);
  // Shared by both directions, so the button comes back however the movement ends: after arriving
  // between 100 and 500, or after leaving and returning to the waiting place.
  const Action settled{this, [this] { cloudBtn_->setTouchable(true); }};
  if (cloud_->x() > offStage) {
    tween(cloud_, sailIn).x(drawBetween(100, 500)).onComplete(settled);
  } else {
    tween(cloud_, sailOut).x(gone).onComplete({this, [this, settled] {
      cloud_->setX(parked);
      settled();
    }});
  }
  used(CLOUD);
}

void OpearaGame2::onDispose() {
  // The frame steps and pending calls stop before the objects they use are let go. This covers the
  // opening of the curtains, should the game go within its first half second.
  frameStep_.stop();
  hintStep_.stop();
  for (Tween& call : calls_) call.kill();
  calls_.clear();
  fires_.clear();
  fading_.clear();
  boatFire_ = nullptr;
  bodyArr = {};
  DurvanGame::onDispose();
}

}  // namespace app
