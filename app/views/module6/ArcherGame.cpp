#include "app/views/module6/ArcherGame.h"

#include <numbers>

#include "app/models/FontVo.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/share/ShareView.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr double screenWidth = 1024;

// The rider rides in from the left, and gallops between two heights.
constexpr double riderStartX = -800, riderY = 557, gallopY = 580;
constexpr double rideInSeconds = 2, gallopSeconds = 0.25;
constexpr Point kingInRider{114, -157};

constexpr double wallY = 133, fieldY = 255;
// Clouds and jars come in beyond the right edge; a jar waits until the last one has come this far.
constexpr double spawnX = 1124, jarY = 208, jarSpacingX = 1000;
// Chances in a thousand, each frame.
constexpr double cloudChance = 9, jarChance = 12;

constexpr double arrowStartX = ArcherGame::kingX + ArcherGame::arrowX;
// Its scale drops by a fiftieth a frame; on the frame that would take it to a fifth, its 40th, it goes.
constexpr double shrinkPerFrame = 0.02;
constexpr int flightFrames = 40;
constexpr double hitArrowGoneX = -200;
constexpr double coolDownSeconds = 1, loosingSeconds = 0.15;

// The bar's window on its picture.
constexpr double barWidth = 470, barTop = 30, barHeight = 51;
constexpr Point barAt{246, 9};

constexpr std::uint32_t textColor = 0xB83D00;
constexpr double jingleSeconds = 6.5;
// The results' opening: the stars come in over 1.4 s. Until it ends the buttons take no touches, so that a
// child still tapping to shoot sees the score before a tap on the centre starts the game again.
constexpr double resultOpeningSeconds = 1.5;

}  // namespace

ArcherGame::ArcherGame(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  bigGame = true;
  addBG();
  initStart();
  addClose();
}

void ArcherGame::setLevel(int value) {
  level_ = value;
  const auto show = [this](const Ref<Image>& button, const std::string& name, bool chosen) {
    if (!button) return;
    if (const auto picture = getImage(chosen ? name + "-on" : name)) button->setTexture(picture->texture());
  };
  show(simpleBtn_, "simple", level_ == EASY);
  show(hardBtn_, "hard", level_ == HARD);
}

void ArcherGame::init() {
  FrameLoop::current().setFrameRate(rideRate);
  DurvanGame::init();
}

void ArcherGame::onDispose() {
  ShareView::instance().hide();
  FrameLoop::current().setFrameRate(appRate);
  DurvanGame::onDispose();
}

// ---- the level page

void ArcherGame::initStart() {
  startPage_ = addChild(make<Sprite>());
  startPage_->setName("levelPage");
  if (const auto title = startPage_->addChild(getImage("archery-title"))) {
    title->setPosition(std::floor((screenWidth - title->width()) / 2), 40);
  }
  simpleBtn_ = startPage_->addChild(getImage("simple"));
  if (simpleBtn_) {
    simpleBtn_->setName("simple");
    simpleBtn_->setPosition(190, 250);
  }
  hardBtn_ = startPage_->addChild(getImage("hard"));
  if (hardBtn_) {
    hardBtn_->setName("hard");
    hardBtn_->setPosition(190, 400);
  }
  startPage_->addEventListener(TouchEvent::TOUCH, {this, &ArcherGame::onLevelTouch});
  const auto start = startPage_->addChild(make<ElasticButton>(getImage("start"), getImage("start-shadow"),
                                                                  ElasticButton::Plain{180, 180, "开始"}));
  start->setName("start");
  start->setPosition(800, 600);
  start->addEventListener(ElasticButton::CLICK, {this, &ArcherGame::onStartClick});
  setLevel(EASY);
}

// Wherever the touch ends, the button it began on counts.
void ArcherGame::onLevelTouch(TouchEvent& event) {
  if (simpleBtn_ && event.getTouch(simpleBtn_.get(), TouchPhase::Ended)) {
    setLevel(EASY);
  } else if (hardBtn_ && event.getTouch(hardBtn_.get(), TouchPhase::Ended)) {
    setLevel(HARD);
  }
}

void ArcherGame::onStartClick() {
  removeChild(std::exchange(startPage_, nullptr), true);
  simpleBtn_ = hardBtn_ = nullptr;
  initGame();
}

// ---- the ride

void ArcherGame::initData() {
  if (level_ == HARD) {
    for (double* value : {&cloudSpeed, &constructionSpeed, &wallSpeed, &fieldSpeed, &targetGAP}) {
      *value *= hardFactor;
    }
  }
  targetY = arrowSY - distance1;
  targetScale = level_ == HARD ? hardTargetScale : 1;
}

void ArcherGame::initGame() {
  initData();
  ride_ = addChild(make<Sprite>());
  ride_->setName("ride");
  // The sky and the field cover the paper for the whole ride; drawing it under them would cost a screen's fill.
  if (bg) bg->setVisible(false);

  sky_ = ride_->addChild(make<Sprite>());
  sky_->setName("sky");
  sky_->addChild(getImage("sky"));

  strip1_ = ride_->addChild(getImage("construction1"));
  strip2_ = ride_->addChild(getImage("construction2"));
  if (strip1_ && strip2_) strip2_->setX(strip1_->width());

  for (int i = 0; i < std::ssize(walls); ++i) {
    walls[i] = ride_->addChild(getImage("wall"));
    if (walls[i]) walls[i]->setPosition(i * walls[i]->width(), wallY);
  }

  const auto field = ride_->addChild(make<Sprite>());
  field->setName("field");
  for (int i = 0; i < std::ssize(fields); ++i) {
    // Each tile overlaps the one before by a point, so that no seam shows.
    fields[i] = field->addChild(getImage("field"));
    if (fields[i]) fields[i]->setPosition(i * (fields[i]->width() - 1), fieldY);
  }
  back_ = field->addChild(make<Sprite>());
  back_->setName("back");
  targetRow_ = field->addChild(make<Sprite>());
  targetRow_->setName("targets");
  front_ = field->addChild(make<Sprite>());
  front_->setName("front");

  // As many as a nominal ride passes; the hard level's factor raises speed and gap alike.
  const int count = static_cast<int>(maxtime * hz * fieldSpeed / targetGAP);
  for (int i = 0; i < count; ++i) {
    const auto target = targetRow_->addChild(
        make<Target>(getImage("target-base"), getImage("target"), targetScale));
    target->setPosition(screenWidth + (i + 1) * targetGAP, targetY);
    targets.push_back(target);
  }
  if (!targets.empty()) {
    totalLength = targets.back()->x();
    targetReach_ = targets.back()->width() / 2;
  }
  // All start beyond the right edge.
  for (const auto& target : targets) target->setVisible(false);

  rider_ = ride_->addChild(make<Sprite>());
  rider_->setName("rider");
  rider_->setPosition(riderStartX, riderY);
  rider_->addChild(getImage("horse"));
  // The emperor's pictures are the game's own; the clip never plays, a shot shows its second frame.
  king_ = rider_->addChild(
      make<MovieClip>(assetManager ? assetManager->getTextures("king") : std::vector<Ref<Texture>>{}, 1));
  king_->setName("king");
  king_->setPosition(kingInRider.x, kingInRider.y);

  enterKing();
  addEventListener(Event::ENTER_FRAME, {this, &ArcherGame::onFrame});
  kingJump(true);
  initInfo();
}

void ArcherGame::enterKing() {
  SoundAssets::playSFX("horse");
  tween(rider_, rideInSeconds).x(kingX).ease(ease::quadOut).onComplete({this, &ArcherGame::onKingEntered});
}

void ArcherGame::onKingEntered() {
  bgMoving = true;
  addEventListener(TouchEvent::TOUCH, {this, &ArcherGame::onTouch});
  addEventListener(Target::HITTED, {this, &ArcherGame::onHitted});
}

// For as long as the rider is there: his tweens go with him.
void ArcherGame::kingJump(bool down) {
  tween(rider_, gallopSeconds)
      .y(down ? gallopY : riderY)
      .ease(down ? ease::quadIn : ease::quadOut)
      .onComplete({this, [this, down] {
                     if (rider_) kingJump(!down);
                   }});
}

void ArcherGame::initInfo() {
  const auto info = ride_->addChild(make<Sprite>());
  info->setName("info");
  info->setTouchable(false);
  if (const auto board = info->addChild(getImage("scoreboard"))) board->setPosition(screenWidth - board->width(), 0);
  if (const auto bar = info->addChild(getImage("progressbg"))) bar->setPosition(barAt.x, barAt.y);
  progress_ = info->addChild(make<Sprite>());
  progress_->setName("progress");
  progress_->setPosition(barAt.x, barAt.y);
  progress_->addChild(getImage("progress"));
  progress_->setClipRect(Rect{0, barTop, 0, barHeight});
  const TextFormat format{.font = FontVo::DURVAN_FONT, .size = 24, .color = textColor};
  scoreText_ = info->addChild(make<TextField>(100, 40, "0", format));
  scoreText_->setName("score");
  scoreText_->setPosition(885, 20);
  score = 0;
}

void ArcherGame::onFrame() {
  if (!bgMoving) return;
  if (targets.empty() || targets.back()->x() <= 0) {
    gameOverHandler();
    return;
  }
  progress_->setClipRect(Rect{0, barTop, (1 - targets.back()->x() / totalLength) * barWidth, barHeight});
  moveScenery();

  const double cloudDraw = Random::current().next(), jarDraw = Random::current().next();
  if (cloudDraw * 1000 < cloudChance) addCloud();
  if (jarDraw * 1000 < jarChance) addJar();
  // Removed only after each pass, so that no pass skips what follows a removal.
  const auto drift = [](std::vector<Ref<Image>>& list, double speed) {
    for (const auto& item : list) item->setX(item->x() - speed);
    std::erase_if(list, [](const Ref<Image>& item) {
      if (item->x() >= -item->width()) return false;
      item->removeFromParent(true);
      return true;
    });
  };
  drift(jars, fieldSpeed);
  drift(clouds, cloudSpeed);

  for (const auto& target : targets) {
    target->setX(target->x() - fieldSpeed);
    if (target->x() < arrowStartX && !target->missed && target->score == 0) target->miss(getImage("target-miss"));
    // Nothing leaves out what lies off the screen, and most of the row does, each target two draws.
    target->setVisible(target->x() + targetReach_ > 0 && target->x() - targetReach_ < screenWidth);
  }
  moveArrows();
}

void ArcherGame::moveScenery() {
  for (const auto& strip : {strip1_, strip2_}) {
    if (strip) strip->setX(strip->x() - constructionSpeed);
  }
  if (strip1_ && strip2_) {
    if (strip1_->x() < -strip1_->width()) strip1_->setX(strip2_->x() + strip2_->width());
    if (strip2_->x() < -strip2_->width()) strip2_->setX(strip1_->x() + strip1_->width());
  }
  for (const auto& wall : walls) {
    if (!wall) continue;
    wall->setX(wall->x() - wallSpeed);
    if (wall->x() < -wall->width()) wall->setX(wall->x() + 3 * wall->width());
  }
  for (const auto& tile : fields) {
    if (!tile) continue;
    tile->setX(tile->x() - fieldSpeed);
    if (tile->x() < -tile->width()) tile->setX(tile->x() + 3 * (tile->width() - 1));
  }
}

void ArcherGame::addCloud() {
  const int kind = std::min(2, static_cast<int>(Random::current().next() * 3)) + 1;
  const double y = -30 + Random::current().next() * 100;
  const auto cloud = sky_->addChild(getImage("cloud" + std::to_string(kind)));
  if (!cloud) return;
  cloud->setPosition(spawnX, y);
  clouds.push_back(cloud);
}

void ArcherGame::addJar() {
  if (!jars.empty() && jars.back()->x() > jarSpacingX) return;
  const auto jar = back_->addChild(getImage("jar"));
  if (!jar) return;
  jar->setPosition(spawnX, jarY);
  jars.push_back(jar);
}

void ArcherGame::moveArrows() {
  for (const auto& arrow : arrows) {
    if (arrow->hitted) {
      arrow->setX(arrow->x() - fieldSpeed);
      continue;
    }
    if (++arrow->flown >= flightFrames) continue;
    // From the frame count, so that the arrow reaches the row's height exactly.
    arrow->setPosition(arrowStartX + arrowSpeedX * arrow->flown, arrowSY + arrowSpeedY * arrow->flown);
    arrow->setScale(1 - shrinkPerFrame * arrow->flown);
    if (arrow->y() == targetY) checkHit(*arrow);
  }
  std::erase_if(arrows, [](const Ref<Arrow>& arrow) {
    const bool gone = arrow->hitted ? arrow->x() < hitArrowGoneX : arrow->flown >= flightFrames;
    if (gone) arrow->removeFromParent(true);
    return gone;
  });
}

// The first target in the row that takes the arrow keeps it; a missing arrow flies on behind the targets.
void ArcherGame::checkHit(Arrow& arrow) {
  for (const auto& target : targets) {
    if (target->checkArrow(arrow)) {
      arrow.hitted = true;
      return;
    }
  }
  back_->addChild(refTo(&arrow));
}

void ArcherGame::onTouch(TouchEvent& event) {
  if (!shooting && event.getTouch(this, TouchPhase::Ended)) shoot();
}

void ArcherGame::shoot() {
  const auto arrow = front_->addChild(make<Arrow>(getImage("arrow")));
  arrow->setName("arrow");
  arrow->setPosition(arrowStartX, arrowSY);
  arrow->setRotation(-std::numbers::pi / 6);
  arrows.push_back(arrow);
  SoundAssets::playSFX("shoot");
  shooting = true;
  king_->setCurrentFrame(1);
  delayedCall(loosingSeconds, {this, [this] {
                if (king_) king_->setCurrentFrame(0);
              }});
  delayedCall(coolDownSeconds, {this, [this] { shooting = false; }});
}

void ArcherGame::onHitted(Event& event) {
  auto* target = dynamic_cast<Target*>(event.target());
  if (!target) return;
  target->playScore(getImage("plus" + std::to_string(target->score)));
  SoundAssets::playSFX("hitted");
  score += target->score;
  scoreText_->setText(std::to_string(score));
}

// ---- the end and the results

void ArcherGame::gameOverHandler() {
  removeEventListener(Event::ENTER_FRAME, {this, &ArcherGame::onFrame});
  removeEventListener(TouchEvent::TOUCH, {this, &ArcherGame::onTouch});
  removeEventListener(Target::HITTED, {this, &ArcherGame::onHitted});
  FrameLoop::current().setFrameRate(appRate);
  SoundAssets::stopBGM();
  SoundAssets::playSFX("gameWin");
  lowerBGM();
  delayedCall(jingleSeconds, {this, [this] { resumeBGM(); }});
  LionMC::instance().play(1, 0, 0, {this, &ArcherGame::initResult}, 2);
}

Ref<TextField> ArcherGame::addText(Sprite& parent, const std::string& text, double size, Rect box) {
  const TextFormat format{
      .font = FontVo::DURVAN_FONT, .size = size, .color = textColor, .hAlign = HAlign::Left};
  const auto field = parent.addChild(make<TextField>(box.width, box.height, text, format));
  field->setPosition(box.x, box.y);
  field->setTouchable(false);
  return field;
}

void ArcherGame::initResult() {
  removeChild(std::exchange(ride_, nullptr), true);
  sky_ = back_ = targetRow_ = front_ = rider_ = progress_ = nullptr;
  strip1_ = strip2_ = nullptr;
  king_ = nullptr;
  scoreText_ = nullptr;
  arrows.clear();
  clouds.clear();
  jars.clear();
  walls = {};
  fields = {};
  targets.clear();

  if (bg) bg->setVisible(true);
  setIsWin(true);
  const auto panel = addChild(make<Sprite>());
  panel->setName("result");
  if (const auto picture = panel->addChild(getImage("win-panel"))) {
    picture->setPosition(std::floor((screenWidth - picture->width()) / 2), 30);
  }
  addText(*panel, "得分：", 48, {330, 300, 160, 70});
  addText(*panel, "最高：", 26, {380, 385, 90, 40});

  const std::string key = SOKey::gameResult(gameName(), level_);
  const int best = asInt(SOService::instance().getSO(key));
  // A stored 0 reads as no best at all, so an empty ride must not count as a record or every one would.
  const bool record = score > 0 && (best == 0 || best < score);
  if (record) SOService::instance().setSO(key, score);
  addText(*panel, std::to_string(score), 48, {490, 300, 140, 70})->setName("scoreValue");
  addText(*panel, std::to_string(record ? score : best), 24, {470, 385, 120, 40})->setName("bestValue");

  if (level_ == HARD) addStars(score >= 200 ? 3 : score >= 100 ? 2 : 1, *panel);

  const auto restart = addChild(make<ElasticButton>(getImage("restart"), getImage("restart-light"),
                                                       ElasticButton::Plain{170, 66, "再玩一次"}));
  restart->setName("restart");
  restart->setPosition(512, 512);
  restart->addEventListener(ElasticButton::CLICK, {this, [this] { dispatchEventWith(GAME_RESTART); }});
  restart->setEnable(false);

  if (closeBtn) {
    closeBtn->setVisible(true);
    closeBtn->setEnable(false);
    addChild(closeBtn);
  }
  delayedCall(resultOpeningSeconds, {this, [this, button = Weak<ElasticButton>(restart)] {
                if (const auto shown = button.lock()) shown->setEnable(true);
                if (closeBtn) closeBtn->setEnable(true);
              }});

  if (record) {
    if (const auto badge = addChild(getImage("record"))) {
      badge->setName("record");
      badge->setPosition(636, 327);
      badge->setScale(3);
      tween(badge, 0.2).scale(1).ease(ease::quadOut).onComplete({this, [] { SoundAssets::playSFX("gamerecord"); }});
    }
  }

  ShareView::instance().show("分享", getShareContent(TITLE, std::to_string(score)), shareImg());
}

}  // namespace app
