/*
 * Passes through stages, where the end of one opens the next: the box waits for a touch, the robe
 * puzzle grows out of it, the solved puzzle lifts the lid, the carousel starts, and when it
 * reports ready the player is told which robe to find. One draw in init, taskType_, decides that
 * robe, and checkIndex compares the carousel's reports with it. A wrong robe just gets its
 * explanation, while the right one leads through explain to win and the end of the scene. The
 * emperor's faces run alongside on a timer that playKing renews once the puzzle is solved.
 */
#include "app/views/module1/Scene12.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <numeric>

#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/DurvanStars.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "app/views/module1/Hint12.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/sound/SoundPlayer.h"

namespace app {
namespace {

constexpr Point at{533, 653};  // the emperor's feet, the carousel's middle
constexpr Point boxAt{686, 572};
// The puzzle grows from this point and shrinks back to it.
constexpr Point puzzleClosedAt{boxAt.x + 50, boxAt.y};
constexpr double puzzleClosedScale = 0.2;
constexpr double arrowStroke = 30;
constexpr std::uint32_t dimmed = 0x666666;  // 40 % of each channel left

// Gives an index from 0 to count - 1: with count 4 a draw of 0.6 becomes 2.4 and then 2. The cap
// holds a draw of exactly 1 at the last index.
int drawOne(int count) { return std::min(static_cast<int>(Random::current().next() * count), count - 1); }

std::string lowerCase(std::string name) {
  // The parameter is unsigned because std::tolower is undefined for negative values, which a plain
  // char may have.
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

Scene12::Scene12(Ref<AssetStore> am) : DurvanScene(std::move(am)) { crtKnowledgeIndex = 2; }

std::array<int, Scene12::robeCount> Scene12::robeOrder(int taskType) {
  std::array<int, robeCount> order{};
  std::iota(order.begin(), order.end(), 0);
  // Five times an item from anywhere goes to the end.
  for (int i = 0; i < robeCount; ++i) {
    const auto taken = order.begin() + drawOne(robeCount);
    // Moves one item to the end and closes the gap: taking index 1 of 0 1 2 3 4 leaves 0 2 3 4 1.
    std::rotate(taken, taken + 1, order.end());
  }
  // Reversing sends a leading task robe to the end, so the order does not open with the answer.
  if (order.front() == taskType) std::ranges::reverse(order);
  return order;
}

std::string Scene12::text(const std::string& key) const { return hint12Text(assetManager.get(), key); }

void Scene12::init() {
  DurvanScene::init();
  // Drawn before the robes are laid out, since robeOrder needs it.
  taskType_ = drawOne(robeCount);
  bgHolder_ = addChild(make<Sprite>());
  background_ = bgHolder_->addChild(getImage("background12"));
  if (background_) background_->setName("background");

  for (const int robe : robeOrder(taskType_)) {
    const auto item = make<Cloth2>();
    // One index picks cloth, hat and name, so the three tables have to keep the same order.
    item->cloth = getImage(robes[robe]);
    item->hat = getImage(hats[robe]);
    item->type = robes[robe];
    items_.push_back(item);
  }
  circle_ = addChild(make<ClothCircle>());
  circle_->setName("carousel");
  circle_->setPosition(at.x, at.y);
  circle_->dataArr = items_;
  if (assetManager) circle_->light = assetManager->getTexture("light");
  // Both callbacks are in place long before startCarousel calls initCircle.
  circle_->readyCallback = {this, &Scene12::initMission};
  circle_->checkIndex = {this, [this](const std::string& robe) { checkIndex(robe); }};

  // The order of adding is the order of drawing: back_ lies under the emperor and front_ over him.
  // Both are handed to the carousel in startCarousel.
  back_ = addChild(make<Sprite>());
  emperor_ = addChild(make<Sprite>());
  emperor_->setName("emperor");
  front_ = addChild(make<Sprite>());
  for (const Ref<Sprite>& part : {back_, emperor_, front_}) part->setPosition(at.x, at.y);
  king_ = emperor_->addChild(getImage("king12"));
  if (king_) {
    emperor_->setPivot(king_->width() / 2, king_->height());
    king_->addEventListener(TouchEvent::TOUCH, {this, &Scene12::onKingTouch});
  }
  playKing(0);

  box_ = addChild(make<Sprite>());
  box_->setName("box");
  box_->setPosition(boxAt.x, boxAt.y);
  const auto boxPicture = box_->addChild(getImage("box"));
  lid_ = box_->addChild(getImage("boxcover"));
  if (lid_) {
    lid_->setName("lid");
    // Centres the lid over the box: a lid 120 wide on a box 100 wide starts at -10.
    lid_->setPosition(((boxPicture ? boxPicture->width() : 0) - lid_->width()) / 2, -4);
  }
  box_->addEventListener(TouchEvent::TOUCH, {this, &Scene12::onBoxTouch});

  arrowHolder_ = addChild(make<Sprite>());
  arrowHolder_->setName("hintArrow");
  arrowHolder_->setPosition(700, 550);
  // Mirrored, so a growing x in onArrowFrame moves the arrow to the left on the screen.
  arrowHolder_->setScaleX(-1);
  arrowHolder_->setTouchable(false);
  arrow_ = arrowHolder_->addChild(getImage("clothhintarrow"));
  if (arrow_) arrow_->setVisible(false);
  // Kept so that removeArrow can cancel it when the box is touched within the 8.5 seconds.
  arrowDue_ = delayedCall(8.5, {this, &Scene12::showArrow});

  LionMC::instance().say(text("hint-start"));
  // On a screen of the design's own size the bar would lie over the room; a debugging run keeps it.
  TopBar::hideOnDesignScreen();
}

void Scene12::onKingTouch(TouchEvent& event) {
  if (event.getTouch(king_.get(), TouchPhase::Ended)) playKing(drawOne(static_cast<int>(faces.size())));
}

void Scene12::playKing(int expressionIndex) {
  if (expressionIndex < 0 || expressionIndex >= static_cast<int>(faces.size())) return;
  // Cancels the pending change first. A face chosen by a touch or a robe thus replaces the timed
  // one, and one timer runs at a time.
  faceChange_.kill();
  removeFace();
  face_ = faces[expressionIndex];
  SoundAssets::playSFX(lowerCase(face_), true);
  if (assetManager && emperor_) {
    faceClip_ = make<MovieClip>(assetManager->getTextures(face_), face_ == "kingLook" ? 4 : 6);
    faceClip_->setName("face");
    faceClip_->setLoop(false);
    faceClip_->setPosition(62, 108);
    emperor_->addChildAt(faceClip_, 0);  // behind the emperor, showing through his window
    faceClip_->play();
  }
  if (quizSolved_) {
    // Each face schedules its successor through playKing, so the changes go on until onDispose
    // kills the timer. Face 1 follows in about 30 of 100 cases, face 2 in the rest.
    faceChange_ = delayedCall(faceSeconds, {this, [this] { playKing(Random::current().next() < 0.3 ? 1 : 2); }});
  }
}

void Scene12::removeFace() {
  if (!faceClip_) return;
  faceClip_->stop();
  std::exchange(faceClip_, nullptr)->removeFromParent(true);
}

void Scene12::showArrow() {
  if (!arrow_) return;
  arrow_->setVisible(true);
  arrow_->setAlpha(1);
  arrowFrame_.start();
}

void Scene12::onArrowFrame() {
  if (!arrow_) return;
  // Crosses the stroke of 30 in 20 frames at 1.5 a frame while y shifts by 6, then turns round at
  // either end.
  arrow_->setX(arrow_->x() + 1.5 * arrowDirection_);
  arrow_->setY(arrow_->y() + 0.3 * arrowDirection_);
  if (arrow_->x() >= arrowStroke) arrowDirection_ = -1;
  if (arrow_->x() <= 0) arrowDirection_ = 1;
}

// Works whether the arrow is still due, already moving or gone, as both openPuzzle and onDispose
// call it. Emptying arrow_ also makes showArrow and onArrowFrame return at once.
void Scene12::removeArrow() {
  arrowDue_.kill();
  arrowFrame_.stop();
  if (arrowHolder_) std::exchange(arrowHolder_, nullptr)->removeFromParent(true);
  arrow_ = nullptr;
}

void Scene12::onBoxTouch(TouchEvent& event) {
  if (!event.getTouch(box_.get(), TouchPhase::Ended)) return;
  // Listener and touchability both go, so the box opens a single puzzle.
  box_->removeEventListener(TouchEvent::TOUCH, {this, &Scene12::onBoxTouch});
  box_->setTouchable(false);
  openPuzzle();
}

void Scene12::openPuzzle() {
  removeArrow();
  puzzle_ = make<ClothPuzzle>(assetManager);
  puzzle_->setName("puzzle");
  const double height = puzzle_->height();  // at full size
  addChild(puzzle_);
  puzzle_->setPosition(puzzleClosedAt.x, puzzleClosedAt.y);
  puzzle_->setScale(puzzleClosedScale);
  SoundAssets::playSFX("boxscale");
  // Centres the open puzzle vertically: a height of 600 ends at y 84.
  tween(puzzle_, 1).scale(1).position(0, (768 - height) / 2).onComplete({this, [this] {
    delayedCall(2, {this, [this] {
                  LionMC::instance().say(text("hint-quizstart"), 0, 0, 0, {}, 20, true);
                  // Three seconds have passed since the puzzle was made, so it is looked up anew.
                  if (!puzzle_) return;
                  // Listens before activate lets the player move robes, so the event finds its
                  // listener.
                  puzzle_->addEventListener("allMatched", {this, &Scene12::onAllMatched});
                  puzzle_->activate();
                }});
  }});
}

void Scene12::onAllMatched() {
  if (!puzzle_) return;
  puzzle_->removeEventListener("allMatched", {this, &Scene12::onAllMatched});
  tween(puzzle_, 0.5)
      .scale(puzzleClosedScale)
      .position(puzzleClosedAt.x, puzzleClosedAt.y)
      .onComplete({this, [this] {
        // Empties the member as the puzzle leaves the scene. The lid opens after that, with the
        // puzzle out of the way.
        if (puzzle_) std::exchange(puzzle_, nullptr)->removeFromParent(true);
        SoundAssets::playSFX("boxopen");
        setOpened(true);
      }});
}

// Opening lifts the lid by 50, slides it 400 to the right and then starts the carousel; without a
// lid the carousel starts at once. Closing puts no lid back but slides the box out past the right
// edge at 1024.
void Scene12::setOpened(bool value) {
  opened_ = value;
  if (!value) {
    tween(box_, 0.5).x(1100);
    return;
  }
  if (!lid_) return startCarousel();
  tween(lid_, 0.2).y(-50).onComplete({this, [this] {
    tween(lid_, 0.5).x(lid_->x() + 400).onComplete({this, &Scene12::startCarousel});
  }});
}

void Scene12::startCarousel() {
  if (assetManager) SoundPlayer::current().play(assetManager->getSound("12clothfly"), 0, 0, SoundAssets::sfxVol());
  circle_->sp1 = front_;
  circle_->sp2 = back_;
  circle_->initCircle();
  // The room dims as under black at 0.6, by tinting it: a cover over the whole screen would cost every frame
  // of the spinning a second full-screen fill.
  if (background_) tween(background_, 1).color(dimmed);
  // From here on playKing sets the timer for the next face; before, a face stayed until the next
  // touch.
  quizSolved_ = true;
}

void Scene12::initMission() {
  playKing(1);
  setOpened(false);
  LionMC::instance().say(text(std::string("hint-find-") + robes[taskType_]), 0, 0, 0, {this, [this] {
                           // Runs as the callback of the lion's line, so drags have no effect
                           // until the task has been given.
                           listening_ = true;
                           addEventListener(TouchEvent::TOUCH, {this, &Scene12::onDrag});
                         }},
                         20, true);
}

void Scene12::onDrag(TouchEvent& event) {
  for (const Touch* touch : event.getTouches(this)) {
    const Point point = touch->getLocation(*this);
    if (touch->phase == TouchPhase::Began) {
      // The latest finger to come down takes over the drag; moves of an earlier one then fail the
      // id test below.
      dragTouch_ = touch->id;
      dragStart_ = point;
      dragging_ = false;
      circle_->startDrag();
      continue;
    }
    if (touch->id != dragTouch_) continue;  // began before the scene listened, or another finger's
    switch (touch->phase) {
      case TouchPhase::Moved:
        // Up to 10 points sideways count as a touch that holds still. Once beyond, the drag goes
        // on even if the finger returns to its start.
        if (std::abs(point.x - dragStart_.x) > 10) dragging_ = true;
        if (dragging_) {
          // A movement of 20 points gives about 0.032, the step by which the angle changes.
          speed_ = touch->getMovement(*this).x / 200 / std::numbers::pi;
          circle_->setAngle(circle_->angle() - speed_);  // a rightward drag moves the front robe right
        }
        break;
      case TouchPhase::Stationary:
        // A finger that rests before it lifts hands tweenPlay 0 instead of the speed of its last
        // move.
        speed_ = 0;
        break;
      case TouchPhase::Ended:
        circle_->tweenPlay(speed_);
        dragTouch_.reset();
        dragging_ = false;
        speed_ = 0;
        break;
      case TouchPhase::Began:
        break;
    }
  }
}

void Scene12::checkIndex(const std::string& robe) {
  if (robe == robes[taskType_]) {
    playKing(0);
    make<DurvanStars>(512, 450, this);
    explain(robe, {this, &Scene12::win});
  } else {
    // Face 1 comes in about 70 of 100 cases, face 2 otherwise. The empty completion leaves the
    // player free to go on turning.
    playKing(Random::current().next() < 0.7 ? 1 : 2);
    explain(robe, {});
  }
}

void Scene12::explain(const std::string& robe, Action completion) {
  if (!hintBar_) {
    hintBar_ = addChild(make<Sprite>());
    hintBar_->setName("hintBar");
    const auto bar = hintBar_->addChild(getImage("hintbar"));
    // Without the picture the bar counts as 600 by 60, which places it at 232, 690, centred on
    // 532, 720.
    const double width = bar ? bar->width() : 600, height = bar ? bar->height() : 60;
    hintBar_->setPosition(532 - width / 2, 720 - height / 2);
    hintText_ = hintBar_->addChild(make<TextField>(
        width - 30, height - 10, "",
        TextFormat{.font = FontVo::DURVAN_FONT, .size = 20, .color = 0x561A1A, .bold = true}));
    hintText_->setName("text");
    hintText_->setPosition(15, 3);
  }
  hintText_->setText(text("hint-ok-" + robe));

  if (const auto shown = comment_.lock()) shown->playHide();
  // Applies to the right robe alone, and while card "0" is not yet in the collection: input is
  // masked from the comment on, ahead of the card that win shows.
  if (completion && !asBool(SOService::instance().getSO(SOKey::cardCollected("0")))) {
    addMask(0);
    TailBar::hide();
  }
  // A value that names a picture shows the picture. The stores' probe records no miss for the texts.
  const std::string head = text("hint-head-" + robe);
  const bool picture = (*MC::assetManager && (*MC::assetManager)->hasTexture(head)) ||
                       (assetManager && assetManager->hasTexture(head));
  const Ref<Prompt> bubble = picture ? Prompt::showIMG(commentAt.x, commentAt.y, getImage(head), completion, this)
                                     : Prompt::showTXT(commentAt.x, commentAt.y, head, 20, completion, this);
  comment_ = bubble;
  // A bubble refused because the same one is still up would never call back and leave the scene masked,
  // unless that one is the right robe's own, which completes as it goes.
  if (bubble && completion) {
    // Remembered so that a repeated report of the right robe, refused a second bubble, can tell
    // that its completion is still to come.
    completing_ = bubble;
  } else if (completion && !completing_.lock()) {
    completion();
  }
}

void Scene12::win() {
  // Shows card, achievement and scene end one after the other, each from the callback of the one
  // before.
  showCard("0", {this, [this] { showAchievement(2, {this, [this] { sceneOver(); }}); }});
}

void Scene12::onDispose() {
  // The timer goes first, so no new face can follow the one removed next. The scene's own clean-up
  // comes before the base class's.
  faceChange_.kill();
  removeFace();
  removeArrow();
  DurvanScene::onDispose();
}

}  // namespace app
