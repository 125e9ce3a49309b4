/*
 * Lets the player drag a two-layer garden and play with what stands in it until the lion is found.
 * Kite, flowers, trees, birds and lion are children of fg_ and use its coordinates, while the
 * emperor and the notes belong to the scene itself and do not scroll. A frame handler drives the
 * opening scroll, the kite's drift and its string; the rest runs on touches, tweens and delayed
 * calls. Flags keep one-time steps from repeating and stop the drift from working against a flying
 * kite.
 */
#include "app/views/module4/Scene44.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/controllers/SoundManager.h"
#include "app/sound/SoundAssets.h"
#include "app/views/module4/scene44/Flower.h"
#include "engine/anim/Ease.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/display/TouchEvent.h"
#include "engine/sound/SoundPlayer.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
double chance() { return Random::current().next(); }
// A drift speed in points per frame, without its sign.
double windSpeed() { return 0.1 + 0.3 * chance(); }

// Both go through moveBG, which halves them for the foreground: it starts at -320 + 100 = -220 and
// then scrolls 5 points left per frame.
constexpr double startShift = 200, outStep = -10;
constexpr double fontSize = 20;
constexpr double opera = 0.5;
// The same name starts the music and stops it in onDispose.
constexpr const char* operaMusic = "gamebg52";
// The notes' way to the emperor: the control points of three quadratic segments, then the end.
const std::vector<Point> noteWay{{930, 550}, {830, 650}, {730, 550}, {630, 600}};

}  // namespace

const char* const Scene44::firstLine = "御花园里的景色真美呀！咦，小狮子跑到哪儿去了？";
const char* const Scene44::kingHint = "小狮子去哪儿了呢？左边亭子的后面，好像有什么东西……";
const char* const Scene44::knowledge[4] = {
    "石子路\n\n御花园的小路是用各色小石子铺成的，拼出了花鸟、人物和戏曲故事，有好几百幅图案，走在路上就像在看画。",
    "连理柏\n\n前面的大殿怕着火，又要显得威严，都不种树，御花园是宫里难得种满古树的地方。天一门前有两棵柏树，枝干缠"
    "在一起长，叫作“连理柏”。",
    "堆秀山\n\n这座假山是用太湖石一块一块堆起来的，叫作“堆秀山”。山上有石阶可以爬，山脚下还有石洞和会喷水的机关。",
    "御景亭\n\n堆秀山顶上的亭子叫“御景亭”，是御花园里最高的地方。每年重阳节，皇上会带着家人登上这里，远远地看风"
    "景。",
};

Scene44::Scene44(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 12;
  buildLayers();
  moveBG(startShift);

  if ((king_ = addChild(getImage("king-1")))) {
    king_->setName("king");
    // Centred on the 1024 wide screen and standing on its lower edge: a picture 300 wide gets x
    // 362.
    king_->setPosition(std::floor((1024 - king_->width()) / 2), 768 - king_->height());
    king_->addEventListener(TouchEvent::TOUCH, {this, &Scene44::onKingTouch});
  }
  addEventListener(TouchEvent::TOUCH, {this, &Scene44::onTouch});
  addEventListener(Event::ENTER_FRAME, {this, &Scene44::onEnterFrame});
}

void Scene44::init() { DurvanScene::init(); }

// ---- the panorama

void Scene44::buildLayers() {
  bg2_ = addChild(make<Sprite>());
  bg2_->setName("bg2");
  bg2_->addChild(getImage("bg44"));
  bg2_->setX(startX);

  fg_ = addChild(make<Sprite>());
  fg_->setName("fg");
  fg_->setX(startX);

  // Sign and size are drawn separately, so the kite drifts 0.1 to 0.4 points per frame either way
  // and never stands still.
  windX_ = (chance() < 0.5 ? -1 : 1) * windSpeed();
  windY_ = (chance() < 0.5 ? -1 : 1) * windSpeed();
  if ((kite_ = fg_->addChild(getImage("kite")))) {
    kite_->setName("kite");
    kite_->setPosition(kitePos.x, kitePos.y);
    kite_->addEventListener(TouchEvent::TOUCH, {this, &Scene44::onKiteTouch});
  }
  // Reads the kite's position, so it has to follow the placing above.
  setKiteBounds();
  line_ = fg_->addChild(make<Sprite>());
  line_->setName("line");
  // The pivot is the string's bottom right corner, which stays at lineDis while updateLine
  // stretches the picture towards the kite.
  if (const auto string = line_->addChild(getImage("kite-line"))) line_->setPivot(string->width(), string->height());
  line_->setPosition(lineDis.x, lineDis.y);
  line_->setTouchable(false);
  updateLine();

  // Added between the string and the front picture, so birds pass behind the latter. That picture
  // takes no touches, or it would catch the taps meant for the kite below it.
  birdLayer_ = fg_->addChild(make<Sprite>());
  birdLayer_->setName("birdLayer");
  if (const auto front = fg_->addChild(getImage("fg44"))) front->setTouchable(false);
  buildTrees();
  buildFlowers();
  if ((tail_ = fg_->addChild(getImage("tail0001")))) {
    tail_->setName("tail");
    tail_->setScale(0.5);
    tail_->setPosition(pt.x, pt.y);
    tail_->addEventListener(TouchEvent::TOUCH, {this, &Scene44::onTailTouch});
  }
  lionMC_ = fg_->addChild(make<MovieClip>(assetManager ? assetManager->getTextures("lionPeep")
                                                       : std::vector<Ref<Texture>>{},
                                          24));
  lionMC_->setName("lionMC");
  lionMC_->setPosition(pt.x + 6, pt.y - 30);
  lionMC_->setVisible(false);
  lionMC_->setTouchable(false);
  // Without looping the clip completes, and that event brings the tail back and ends the task.
  lionMC_->setLoop(false);
  lionMC_->addEventListener(Event::COMPLETE, {this, &Scene44::onPlayingMC});
}

void Scene44::buildTrees() {
  // Back trees turn about their bottom centre.
  const struct {
    const char* name;
    Point at;
    bool shakes;
  } back[] = {{"treeb1", {160, -71}, false}, {"treeb2", {1207, -71}, true}};
  for (const auto& tree : back) {
    const auto image = fg_->addChild(getImage(tree.name));
    if (!image) continue;
    image->setName(tree.name);
    image->setPivot(image->width() / 2, image->height());
    // Moving the pivot would shift the picture, so the position moves by the same amount: a tree
    // 400 by 600 at (160, -71) gets pivot (200, 600) and position (360, 529), and its top left
    // corner stays where the table says.
    image->setPosition(tree.at.x + image->width() / 2, tree.at.y + image->height());
    if (tree.shakes) trees_.push_back(image);
  }
  if (const auto small = fg_->addChild(getImage("trees2"))) {
    small->setName("trees2");
    small->setPosition(1379, 52);
    small->setTouchable(false);
  }
}

void Scene44::buildFlowers() {
  const auto table = assetManager ? assetManager->getObject("flowerPos") : nullptr;
  for (const auto& place : flowerPlaces(table.get(), FLOWERS)) {
    // A flower takes two pictures, the second under the same name with "-1" added.
    const auto flower = fg_->addChild(make<Flower>(AssetStore::getTexture({assetManager.get()}, place.name),
                                                   AssetStore::getTexture({assetManager.get()}, place.name + "-1")));
    flower->setName(place.name);
    flower->setPosition(place.at.x, place.at.y);
    flower->addEventListener(TouchEvent::TOUCH, {this, &Scene44::onFlowerTouch});
    flowers_.push_back(flower);
  }
  // Front trees: one turns about its bottom-right corner, the other about its bottom-left.
  if (const auto right = fg_->addChild(getImage("tree-1"))) {
    right->setName("tree-1");
    right->setPivot(right->width(), right->height());
    right->setPosition(1401 + right->width(), 35 + right->height());
    trees_.push_back(right);
  }
  if (const auto left = fg_->addChild(getImage("tree-2"))) {
    left->setName("tree-2");
    left->setPivot(0, left->height());
    left->setPosition(-36, 82 + left->height());
    trees_.push_back(left);
  }
  // Done here and not in buildTrees, because the list is complete only now: the shaking back tree
  // is already in it, the two front trees have just joined.
  for (const auto& tree : trees_) tree->addEventListener(TouchEvent::TOUCH, {this, &Scene44::onTreeTouch});
}

Ref<Image> Scene44::tree(const std::string& name) const {
  for (const auto& tree : trees_) {
    if (tree->name() == name) return tree;
  }
  // Reached for trees that don't shake too, such as treeb1, as they are not in the list.
  return nullptr;
}

void Scene44::moveBG(double dx) {
  const double to = fg_->x() + dx / 2;
  // At a limit dx itself is cut down, so both layers stop together. With the foreground at -10 and
  // dx 50, the target 15 lies above 0, dx becomes 20, and the layers move by 10 and 4.
  if (to < fgMin) dx = 2 * (fgMin - fg_->x());
  if (to > 0) dx = 2 * (0 - fg_->x());
  bg2_->setX(bg2_->x() + dx / 5);
  fg_->setX(fg_->x() + dx / 2);
}

void Scene44::onEnterFrame() {
  if (outMove_) {
    ++count_;
    moveBG(outStep);
    // The test comes after the step, so the scroll takes 61 steps if no touch ends it earlier.
    if (count_ > outFrames) endOutMove();
  }
  // While a tween flies the kite, drifting would pull it back into its box. The string is updated
  // last, so that it follows this frame's kite.
  if (!isFree_) driftKite();
  updateLine();
}

void Scene44::endOutMove() {
  // Frame count and first touch both end the scroll; the flag makes the first line come once.
  if (!outMove_) return;
  outMove_ = false;
  kingSay(firstLine);
}

void Scene44::kingSay(const char* text) {
  // The old bubble goes before the new one comes, so his lines don't pile up.
  if (const auto open = std::exchange(kingP_, {}).lock()) open->playHide();
  kingP_ = Prompt::showTXT(kingLineAt.x, kingLineAt.y, text, fontSize, {}, this, 1);
}

// ---- touches

void Scene44::onTouch(TouchEvent& event) {
  if (event.touches().empty()) return;
  endOutMove();
  for (const Touch& touch : event.touches()) {
    if (!touch.isTouching(this)) continue;
    if (touch.phase == TouchPhase::Began) {
      if (dpt_) continue;  // one finger pans at a time
      // dpt_ keeps where the finger went down and dptId_ which finger it is, until that finger
      // lifts.
      dpt_ = touch.getLocation(*this);
      dptId_ = touch.id;
    } else if (!dpt_ || touch.id != dptId_) {
      continue;
    } else if (touch.phase == TouchPhase::Moved) {
      moveBG(touch.getMovement(*this).x);
    } else if (touch.phase == TouchPhase::Ended) {
      const Point at = touch.getLocation(*this);
      const Point began = *std::exchange(dpt_, std::nullopt);
      // A lift less than 10 points from the start counts as a tap: 6 across and 7 down is about
      // 9.2 and opens a hint, 6 and 8 is exactly 10 and doesn't.
      if (std::hypot(at.x - began.x, at.y - began.y) < tapDistance) checkArea(touch.global);
    }
  }
}

void Scene44::checkArea(Point stagePoint) {
  for (int i = 0; i < 4; ++i) {
    const Area& area = areas[i];
    // The layers scroll at different speeds, so the point is converted anew for the layer of each
    // area. The search ends at the first hit.
    const Point at = (area.foreground ? fg_ : bg2_)->globalToLocal(stagePoint);
    if (area.rect.contains(at)) return showHint(area, i);
  }
}

void Scene44::showHint(const Area& area, int index) {
  if (const auto open = std::exchange(p_, {}).lock()) open->playHide();
  // Given in the layer's own coordinates, which is why the layer is passed along: the first area
  // has its centre at (1076.5, 661.5).
  const Point centre = area.rect.center();
  p_ = Prompt::showTXT(centre.x, centre.y, knowledge[index], fontSize, {}, (area.foreground ? fg_ : bg2_).get(),
                       area.bgAlign, true);
}

void Scene44::onKingTouch(TouchEvent& event) {
  // Stopped in every phase, not just on lifting, so that a finger set down on him doesn't begin a
  // pan.
  event.stopPropagation();
  if (!king_ || !event.getTouch(king_.get(), TouchPhase::Ended)) return;
  kingSay(kingHint);
}

// ---- the kite

void Scene44::setKiteBounds() {
  const Point at = kite_ ? kite_->position() : kitePos;
  // A box of 20 by 20 around the present place: from (972, 70) the kite drifts within 962 to 982
  // and 60 to 80.
  kiteBounds_ = {at.x - 10, at.y - 10, 20, 20};
}

void Scene44::driftKite() {
  if (!kite_) return;
  const auto axis = [](double value, double& speed, double low, double high) {
    value += speed;
    if (value < low || value > high) {
      // At an edge the value is held there and the direction turns, with a newly drawn speed:
      // 981.9 plus 0.3 passes 982, so the kite stays at 982 and next moves left.
      value = value < low ? low : high;
      speed = (speed < 0 ? 1 : -1) * windSpeed();
    }
    return value;
  };
  kite_->setX(axis(kite_->x(), windX_, kiteBounds_.x, kiteBounds_.x + kiteBounds_.width));
  kite_->setY(axis(kite_->y(), windY_, kiteBounds_.y, kiteBounds_.y + kiteBounds_.height));
}

void Scene44::updateLine() {
  if (!line_) return;
  // At the kite's first place the tie is (1041, 126), so the string measures 139 by 200 up to
  // lineDis.
  const Point tie = kite_ ? kite_->position() + kiteTie : kitePos + kiteTie;
  line_->setWidth(std::abs(tie.x - lineDis.x));
  line_->setHeight(std::abs(tie.y - lineDis.y));
}

void Scene44::onKiteTouch(TouchEvent& event) {
  if (!kite_ || isFree_ || !event.getTouch(kite_.get(), TouchPhase::Ended)) return;
  // Stays off through flight, card and rest until onKiteHome, so one round trip gives one card.
  kite_->setTouchable(false);
  isFree_ = true;
  tween(kite_, kiteFlight)
      .position(kite_->x() - kiteRise, kiteTop)
      .ease(ease::quadOut)
      .onComplete({this, &Scene44::stickKite});
}

void Scene44::stickKite() {
  isFree_ = false;
  // Needed before the next frame: with the old box, driftKite would throw the kite back to its
  // edge at once.
  setKiteBounds();
  showCard(CARD, {this, &Scene44::resetKite});
}

void Scene44::resetKite() {
  // The handle is kept so that onDispose can cancel the wait.
  kiteReturn_ = delayedCall(kiteRest, {this, [this] {
                              if (!kite_) return;
                              isFree_ = true;
                              tween(kite_, kiteFlight)
                                  .position(kitePos.x, kitePos.y)
                                  .ease(ease::bounceIn)
                                  .onComplete({this, &Scene44::onKiteHome});
                            }});
}

void Scene44::onKiteHome() {
  isFree_ = false;
  setKiteBounds();
  if (kite_) kite_->setTouchable(true);
}

// ---- flowers, trees and birds

void Scene44::onFlowerTouch(TouchEvent& event) {
  // One handler serves all flowers; currentTarget is the one it was registered on.
  auto* flower = dynamic_cast<Flower*>(event.currentTarget());
  if (flower && event.getTouch(flower, TouchPhase::Ended)) flower->setOpen(!flower->isOpen());
}

void Scene44::onTreeTouch(TouchEvent& event) {
  // The event gives a plain pointer; the list supplies the counted reference that the tween and
  // the weak handle need.
  Ref<Image> tree;
  for (const auto& candidate : trees_) {
    if (candidate.get() == event.currentTarget()) tree = candidate;
  }
  if (!tree || !tree->touchable() || !event.getTouch(tree.get(), TouchPhase::Ended)) return;
  // Off until the shake ends, so shakes of one tree don't overlap.
  tree->setTouchable(false);
  // Trees wider than 400 get the smaller, shorter shake and release birds; narrower ones just
  // shake.
  const bool wide = tree->width() > wideTree;
  const Weak<Image> shaken = tree;
  tween(tree, wide ? 1 : 2.5)
      .shakeRotation(wide ? 0.005 : 0.02, wide ? 4 : 2)
      .onComplete({this, [shaken] {
                     if (const auto still = shaken.lock()) still->setTouchable(true);
                   }});
  if (wide) addBirds(*tree);
}

void Scene44::addBirds(const Image& tree) {
  // x is where the pivot stands: -36 for tree-2, which counts as left, and beyond 1207 for the
  // other shaking trees.
  const bool left = tree.x() < treeSide;
  const int birds = chance() < 0.5 ? 2 : 3;
  for (int i = 0; i < birds; ++i) addOneBird(left ? birdArea1 : birdArea2, left);
}

void Scene44::addOneBird(const Rect& area, bool fromLeft) {
  // Four in five birds head for the middle of the garden: from the left area the chance to fly
  // left is 0.2, from the right area 0.8.
  const bool flyLeft = chance() < (fromLeft ? 1 - prob : prob);
  const Point from{area.x + area.width * chance(), area.y + area.height * chance()};
  const char* frames = chance() < 0.5 ? "ybird" : "pbird";
  const double scale = 0.2 + 0.6 * chance();
  const double seconds = 3 + 3 * chance();
  const double reach = 300 + 900 * chance();
  // Between 100 and 300 points above the layer's top edge, so the bird leaves upwards before it is
  // removed.
  const double toY = -100 - 200 * chance();
  const auto bird = birdLayer_->addChild(
      make<MovieClip>(assetManager ? assetManager->getTextures(frames) : std::vector<Ref<Texture>>{}, 12));
  bird->setName("bird");
  bird->setTouchable(false);
  bird->setPosition(from.x, from.y);
  bird->setScale(scale);
  // A negative x scale mirrors the bird to face its way.
  if (flyLeft) bird->setScaleX(-scale);
  bird->play();
  const Weak<MovieClip> flying = bird;
  tween(bird, seconds)
      .position(flyLeft ? area.x - reach : area.x + reach, toY)
      .onComplete({this, [flying] {
                     if (const auto gone = flying.lock()) gone->removeFromParent(true);
                   }});
  // Smaller birds sing more softly: a scale of 0.5 halves the effects volume.
  if (assetManager) SoundPlayer::current().play(assetManager->getSound("bird"), 0, 0, scale * SoundAssets::sfxVol());
}

// ---- the lion and the notes

void Scene44::onTailTouch(TouchEvent& event) {
  if (!tail_ || !tail_->visible() || !event.getTouch(tail_.get(), TouchPhase::Ended)) return;
  // Hidden while the clip plays, so a second tap can't restart it.
  tail_->setVisible(false);
  tail_->setTouchable(false);
  lionMC_->setVisible(true);
  lionMC_->play();
}

void Scene44::onPlayingMC() {
  lionMC_->stop();
  lionMC_->setVisible(false);
  if (tail_) {
    tail_->setVisible(true);
    tail_->setTouchable(true);
  }
  checkOver();
}

void Scene44::checkOver() {
  // The tail can be tapped again afterwards; the lion then peeps out once more, but the task ends
  // a single time.
  if (checkArr_) return;
  checkArr_ = true;
  startPlayNotes();
  sceneOver();
}

void Scene44::startPlayNotes() {
  if (notesPlaying_) return;
  notesPlaying_ = true;
  if (const auto open = std::exchange(kingP_, {}).lock()) open->playHide();
  if (const auto second = getImage("king-2")) {
    // Read before the old picture is removed, so the new one takes the same layer.
    const int at = king_ ? getChildIndex(king_) : numChildren();
    if (king_) king_->removeFromParent(true);
    king_ = second;
    addChildAt(king_, at);
    king_->setName("king");
    king_->setPosition(std::floor((1024 - king_->width()) / 2), 768 - king_->height());
  }
  if (king_) king_->setTouchable(false);
  // Over the scene music, never louder than the music is set.
  SoundManager::instance().play(operaMusic, 0, std::min(opera, SoundAssets::bgmVol()));
  playNote();
}

void Scene44::playNote() {
  // Three pictures, 0 to 2: 0.5 gives 1, and the upper bound holds even if the draw came out as 1.
  if (const auto note = getImage("note" + std::to_string(std::min(2, static_cast<int>(chance() * 3))))) {
    note->setName("note");
    note->setPivot(note->width() / 2, note->height() / 2);
    note->setScale(0.4 + 0.6 * chance());
    note->setTouchable(false);
    note->setPosition(noteFrom.x, noteFrom.y);
    addChild(note);
    const Weak<Image> moving = note;
    tween(note, noteSeconds)
        .bezier(noteWay)
        .rotation(-2 * pi)
        .scale(0.25)
        .ease(ease::quadIn)
        .onComplete({this, [this, moving] {
                       const auto last = moving.lock();
                       if (!last) return;
                       // The last half second is a straight line from (630, 600) to (612, 613), in
                       // which the note shrinks and fades out.
                       tween(last, noteFade)
                           .position(noteTo.x, noteTo.y)
                           .scale(0.1)
                           .alpha(0)
                           .onComplete({this, [moving] {
                                          if (const auto gone = moving.lock()) gone->removeFromParent(true);
                                        }});
                     }});
  }
  // Outside the condition, so the chain goes on even if a picture is lacking. The next note comes
  // after 0.2 to 0.7 seconds while one lives 4.5, so several are in the air together.
  noteCall_ = delayedCall(0.2 + 0.5 * chance(), {this, &Scene44::playNote});
}

void Scene44::onDispose() {
  removeEventListener(Event::ENTER_FRAME, {this, &Scene44::onEnterFrame});
  if (lionMC_) {
    lionMC_->stop();
    lionMC_->removeFromParent(true);
  }
  if (notesPlaying_) SoundManager::instance().stop(operaMusic);
  // Ends the chain of notes, which would otherwise keep calling itself.
  noteCall_.kill();
  kiteReturn_.kill();
  DurvanScene::onDispose();
}

}  // namespace app
