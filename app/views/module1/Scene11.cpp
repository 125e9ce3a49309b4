/*
 * Runs on a chain of callbacks, where the end of a tween, delay or bubble starts the next stage:
 * opening zoom, drift, three spoken lines, the player's search, then the attendant's walk. Three
 * flags gate the player's part: ready_ opens dragging, touchReady_ adds taps once the story is
 * over, and found_ ends both. The scene's own touch handler records where a touch began, and the
 * window and foreground handlers compare its end with that point to tell a tap from a drag.
 * Windows, places and their hints use the foreground's coordinates, so they hold however far the
 * view has been panned.
 */
#include "app/views/module1/Scene11.h"

#include <cstdio>

#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/classic/NativeStage.h"
#include "engine/classic/TimelineClip.h"
#include "engine/core/Random.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr const char* kingLine = "朕还想再睡一会儿，就一小会儿……";
constexpr const char* lionLine = "好皇帝可不能偷懒哦！";
constexpr const char* taskLine = "猜一猜，小皇帝今天睡在哪间屋子里？点点窗户找找看吧！";
constexpr const char* otherRoomLine = "这是小皇帝的寝宫，可是今天他歇在另一间屋子里。";
constexpr const char* notHisRoomLine = "这里不是小皇帝的屋子。";
constexpr const char* restRoomLine = "这是小皇帝歇息的屋子，他不在这里。";
constexpr const char* eunuchLine = "新的一天开始啦！\n皇上，该起床了！";

// The lion's line and the task share lionLineAt and so the same x in the hint set; there their
// texts keep them apart.
constexpr Point kingLineAt{50, 50}, lionLineAt{400, 100}, eunuchLineAt{724, 445};
constexpr Point eunuchFrom{1024, 350};
constexpr double eunuchTo = 780;

// What a wrongly tapped window shows: a line, or the name of a picture.
const char* windowHint(int window) {
  switch (window) {
    case 1:
      return "hint-pic1";
    case 2:
      return "hint-pic2";
    // Window 0 or 3, whichever is not the bedroom today; 1 and 2 are never drawn as the bedroom.
    default:
      return otherRoomLine;
  }
}

// ZONES[1], at 746, 177 and sized 158 by 168, gives 825, 261.
Point centreOf(const Rect& zone) { return {zone.x + zone.width / 2, zone.y + zone.height / 2}; }

// The hint set tells places apart by their x written with one decimal.
std::string oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

// The order matters: the windows are added to the foreground that buildLayers makes, and
// startIntro looks at the gallery that buildFigure loads.
Scene11::Scene11(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 1;
  rightWindow_ = Random::current().next() < 0.5 ? 0 : 3;
  buildLayers();
  buildWindows();
  buildFigure();
  addEventListener(TouchEvent::TOUCH, {this, &Scene11::onTouch});
  startIntro();
}

void Scene11::init() {
  initTime = getTimer();
  UserBehaviorAnalysis::trackView(sceneName());
  SoundAssets::playBGM("s11bgm");
}

void Scene11::buildLayers() {
  background_ = addChild(make<Sprite>());
  background_->setName("background");
  background_->setX(512);
  if (const auto picture = background_->addChild(getImage("background11"))) {
    backgroundWidth_ = picture->width();
    picture->setX(-backgroundWidth_ / 2);
  }

  middleground_ = addChild(make<Sprite>());
  middleground_->setName("middleground");
  middleground_->setPosition(512, 12);
  if (const auto picture = middleground_->addChild(getImage("middleground11")))
    picture->setX(-picture->width() / 2);

  foreground_ = addChild(make<Sprite>());
  foreground_->setName("foreground");
  if (const auto picture = foreground_->addChild(getImage("frontground11"))) {
    // Half of the overhang lies off either side: a picture 1600 wide would start at x -288, with
    // its bottom edge on 768. The width is kept because drag derives its left limit from it.
    foregroundWidth_ = picture->width();
    foreground_->setPosition((1024 - foregroundWidth_) / 2, 768 - picture->height());
  }
  foreground_->addEventListener(TouchEvent::TOUCH, {this, &Scene11::onForegroundTouch});

  // The lit window of the first place, dark until it is tapped.
  const Rect& zone1 = ZONES[0];
  // Goes through the members by pointer, as the loop fills them. The light is added first, so the
  // shadow lies over it.
  for (Ref<Image>* part : {&light_, &shadow_}) {
    const char* name = part == &light_ ? "window0-light" : "window0-shadow";
    *part = foreground_->addChild(getImage(name));
    if (!*part) continue;
    (*part)->setName(name);
    (*part)->setPosition(zone1.x, zone1.y);
    (*part)->setAlpha(0);
  }
}

void Scene11::buildWindows() {
  for (int k = 0; k < WINDOW_COUNT; ++k) {
    const auto window = foreground_->addChild(make<Sprite>());
    window->setName("window" + std::to_string(k));
    // Pictures count from 1 where sprites count from 0: the sprite window0 shows the picture
    // window1. The picture is centred on the sprite's origin, so the shake of a wrong window turns
    // it about its middle.
    if (const auto picture = window->addChild(getImage("window" + std::to_string(k + 1))))
      picture->setPosition(-picture->width() / 2, -picture->height() / 2);
    window->setPosition(WINDOW_X[k], WINDOW_Y);
    window->addEventListener(TouchEvent::TOUCH, {this, [this, k](TouchEvent& event) { onWindowTouch(k, event); }});
    windows_[k] = window;
  }
}

void Scene11::buildFigure() {
  gallery_ = addChild(getImage("gallery"));
  if (gallery_) {
    gallery_->setName("gallery");
    gallery_->setPivot(gallery_->width() / 2, gallery_->height() / 2);
    gallery_->setPosition(512, 384);
  }

  king_ = addChild(make<Sprite>());
  king_->setName("king");
  kingImage_ = king_->addChild(getImage("king11"));
  // Without the emperor's picture both sizes are 0, and the lion's place and the pivot below can
  // still be worked out.
  const double kingWidth = kingImage_ ? kingImage_->width() : 0, kingHeight = kingImage_ ? kingImage_->height() : 0;
  if (kingImage_) {
    kingImage_->setName("king11");
    kingImage_->addEventListener(TouchEvent::TOUCH, {this, &Scene11::onKingTouch});
  }
  lionHead_ = king_->addChild(getImage("lionHead"));
  if (lionHead_) {
    lionHead_->setName("lionHead");
    lionHead_->setPosition(kingWidth, kingHeight - lionHead_->height());
    lionHead_->addEventListener(TouchEvent::TOUCH, {this, &Scene11::onLionTouch});
  }
  // Takes the emperor's size alone, so the lion's head at his right does not shift the middle. His
  // feet stand on the lower screen edge.
  king_->setPivot(kingWidth / 2, kingHeight);
  king_->setPosition(387, 768);
}

// The view opens on the whole hall, which zooms in and fades before the drift starts.
void Scene11::startIntro() {
  // With no gallery there is nothing to zoom, and the drift starts after 1 second instead of 1 + 3
  // + 2.
  if (!gallery_) {
    delayedCall(1, {this, &Scene11::startAutoPan});
    return;
  }
  tween(gallery_, 3).delay(1).scale(2).ease(ease::quadInOut).onComplete({this, [this] {
    tween(gallery_, 2).alpha(0).onComplete({this, [this] {
      removeChild(std::exchange(gallery_, nullptr), true);
      startAutoPan();
    }});
  }});
}

void Scene11::startAutoPan() {
  MC::instance().main->removeMask();
  ready_ = true;
  // Gives the tween its starting value, and is itself the first step of the drift. As the value
  // runs from -10 to 0 the steps shrink: -10 moves the foreground 5 to the left, -4 moves it 2.
  setOffsetX(-10);
  autoPan_ = tween(this, 5)
                 .property("offsetX", [this] { return offsetX_; }, [this](double value) { setOffsetX(value); }, 0)
                 .onComplete({this, &Scene11::onAutoPanEnd});
}

// A touch stops the drift where it is; its last step would move nothing.
void Scene11::endAutoPan() {
  autoPan_.kill();
  setOffsetX(0);
  // Called by hand, so that the story also starts when the drift is cut short.
  onAutoPanEnd();
}

void Scene11::setOffsetX(double value) {
  offsetX_ = value;
  drag(value);
}

// Nests the lines: the emperor's ends in the lion's, that in the task, and that in onStoryOver.
// Taps are not taken before the last has finished, though dragging already works.
void Scene11::onAutoPanEnd() {
  sayKingLine({this, [this] {
    showHint(lionLine, lionLineAt, king_.get(), 1, {this, [this] { sayTaskLine({this, &Scene11::onStoryOver}); }});
  }});
}

void Scene11::sayKingLine(Action then) { showHint(kingLine, kingLineAt, king_.get(), 3, std::move(then)); }

void Scene11::sayTaskLine(Action then) { showHint(taskLine, lionLineAt, king_.get(), 1, std::move(then), true); }

void Scene11::onStoryOver() {
  birdDelay = 100;
  setBirdIndex(0);
  touchReady_ = true;
}

// The foreground moves at half the finger's speed and stops at its ends; the others follow at their depths.
void Scene11::drag(double dx) {
  // Limits dx itself rather than the foreground's x, so the other layers stop with it. With a
  // foreground 1600 wide, left is -576; at x -570 a dx of -20 would reach -580, so it becomes -12:
  // the foreground moves 6, the middleground 4, the background and the emperor 2.4. If the
  // foreground is narrower than the screen, the second limit decides and x goes to 0.
  const double left = 1024 - foregroundWidth_, x = foreground_->x();
  if (x + dx / 2 < left) dx = (left - x) * 2;
  if (x + dx / 2 > 0) dx = -x * 2;
  background_->setX(background_->x() + dx / 5);
  middleground_->setX(middleground_->x() + dx / 3);
  foreground_->setX(x + dx / 2);
  king_->setX(king_->x() + dx / 5);
}

bool Scene11::isTap(const Touch& touch) const {
  // With no recorded start nothing counts as a tap.
  return dragStart_ && distance(touch.getLocation(*this), *dragStart_) < TAP_DISTANCE;
}

// Heard after the windows and the foreground, which read the start point before it is forgotten.
void Scene11::onTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(this);
  if (!touch) return;
  switch (touch->phase) {
    case TouchPhase::Began:
      // A touch that begins too early records no start, so neither its moves nor its end have an
      // effect.
      if (!ready_ || found_) return;
      if (autoPan_.active()) endAutoPan();
      dragStart_ = touch->getLocation(*this);
      break;
    case TouchPhase::Moved:
      if (dragStart_ && !found_) drag(touch->getMovement(*this).x);
      break;
    case TouchPhase::Ended:
      dragStart_.reset();
      break;
    default:
      break;
  }
}

void Scene11::onForegroundTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(foreground_.get(), TouchPhase::Ended);
  if (!touch || !takesTaps() || !isTap(*touch)) return;
  const Point at = touch->getLocation(*foreground_);
  if (ZONES[0].contains(at)) {
    toggleZone1();
  } else if (ZONES[1].contains(at)) {
    showHint(restRoomLine, centreOf(ZONES[1]), foreground_.get());
    SoundAssets::playSFX("windowwrong", true);
  } else if (ZONES[2].contains(at)) {
    showHint(notHisRoomLine, centreOf(ZONES[2]), foreground_.get(), 3);
    SoundAssets::playSFX("windowwrong", true);
  }
}

// Lights up in two steps, light then shadow, and goes dark in the reverse order. Either way takes
// 2 seconds, during which further taps are dropped, so the two directions can't run against each
// other. The hint comes at the end of lighting up; going dark shows none.
void Scene11::toggleZone1() {
  if (zone1Busy_) return;
  zone1Busy_ = true;
  if (!shadowShown_) {
    shadowShown_ = true;
    SoundAssets::playSFX("lighton");
    tween(light_, 1).alpha(1).onComplete({this, [this] {
      tween(shadow_, 1).alpha(1).onComplete({this, [this] {
        zone1Busy_ = false;
        showHint(notHisRoomLine, centreOf(ZONES[0]), foreground_.get());
      }});
    }});
  } else {
    shadowShown_ = false;
    tween(shadow_, 1).alpha(0).onComplete({this, [this] {
      tween(light_, 1).alpha(0).onComplete({this, [this] { zone1Busy_ = false; }});
    }});
  }
}

void Scene11::onWindowTouch(int window, TouchEvent& event) {
  const Touch* touch = event.getTouch(windows_[window].get(), TouchPhase::Ended);
  if (!touch || found_ || !takesTaps() || !isTap(*touch)) return;
  onWindowTapped(window);
}

void Scene11::onWindowTapped(int window) {
  const Ref<Sprite>& sprite = windows_[window];
  // Keeps a second tap out while the shake or the achievement runs. Wrong windows get their
  // touches back after the shake, the right one does not.
  sprite->setTouchable(false);
  // buildWindows set this x from the same table, and the windows don't move within the foreground,
  // so an exact comparison works.
  if (sprite->x() == WINDOW_X[rightWindow_]) {
    // Set before the achievement is shown, so that no drag, tap or hint can come between it and
    // onFound.
    found_ = true;
    showAchievement(1, {this, &Scene11::onFound});
    return;
  }
  SoundAssets::playSFX("windowwrong", true);
  tween(sprite, 1).shakeRotation(0.05, 4).onComplete({this, [this, window] {
    windows_[window]->setTouchable(true);
    showHint(windowHint(window), {WINDOW_X[window], WINDOW_Y}, foreground_.get());
  }});
}

void Scene11::onKingTouch(TouchEvent& event) {
  // Passes no callback, so a repeated line stands alone and does not set off the story again.
  if (takesTaps() && event.getTouch(kingImage_.get(), TouchPhase::Ended)) sayKingLine();
}

void Scene11::onLionTouch(TouchEvent& event) {
  if (takesTaps() && event.getTouch(lionHead_.get(), TouchPhase::Ended)) sayTaskLine();
}

// Looks in the shared store, then in the scene's own. A name that neither holds counts as text and
// is shown as written.
bool Scene11::namesPicture(const std::string& text) const {
  const AssetStore* shared = MC::assetManager->get();
  return (shared && shared->hasTexture(text)) || (assetManager && assetManager->hasTexture(text));
}

void Scene11::showHint(const std::string& text, Point at, Sprite* parent, int align, Action then, bool isTask) {
  // Drops the callback along with the hint. The story's callbacks are not affected: its chain has
  // ended before a window can be tapped.
  if (found_) return;
  // A repeat adds nothing, while one line at two places counts twice: notHisRoomLine is stored
  // with 118.0 and with 1545.0.
  hintSet_.emplace(text, oneDecimal(at.x));
  // Exploring: the three story lines and five of the six wrong places.
  if (hintSet_.size() > 7) showAchievement(0);
  if (const auto previous = bubble_.lock()) previous->playHide();
  if (namesPicture(text)) {
    bubble_ = Prompt::showIMG(at.x, at.y, getImage(text), std::move(then), parent);
  } else {
    bubble_ = Prompt::showTXT(at.x, at.y, text, 20, std::move(then), parent, align, false, 3, isTask);
  }
}

// The bedroom opens, the view pans to it and zooms in, the emperor goes in, and the attendant comes.
void Scene11::onFound() {
  const Ref<Sprite>& window = windows_[rightWindow_];
  SoundAssets::playSFX("opendoor");
  okEffect_ = foreground_->addChild(getImage("ok-effect"));
  if (okEffect_) {
    okEffect_->setName("okEffect");
    okEffect_->setTouchable(false);
    okEffect_->setPivot(okEffect_->width() / 2, okEffect_->height() / 2);
    okEffect_->setPosition(window->x(), window->y());
    okEffect_->setAlpha(0);
    tween(okEffect_, 2).alpha(1);
  }
  // The background's width, not the foreground's: the two pictures are made as wide.
  const double target = window->x() <= 512 ? 0 : 1024 - backgroundWidth_;
  // The drag that would bring the foreground to the target, so that the layers keep the depths
  // they have in drag. From x -288 to 0, dx is 576: the background moves 115.2 and the
  // middleground 192.
  const double dx = (target - foreground_->x()) * 2;
  tween(background_, 2).x(background_->x() + dx / 5);
  tween(middleground_, 2).x(middleground_->x() + dx / 3);
  tween(foreground_, 2).x(target);
  // Takes the same 2 seconds as the three layers, so its end stands for theirs.
  tween(this, 2).scale(1.2).onComplete({this, &Scene11::afterPan});
}

void Scene11::afterPan() {
  TailBar::hide();
  tween(king_, 1).alpha(0).onComplete({this, [this] {
    delayedCall(1.5, {this, [this] {
      SoundAssets::playSFX("step");
      // Undoes the zoom by scaling the scene itself; the layers stay panned to the bedroom.
      tween(this, 2).scale(1).x(0).onComplete({this, &Scene11::afterZoomOut});
    }});
  }});
}

void Scene11::afterZoomOut() {
  // Without the glow picture there is no fade to wait for.
  if (!okEffect_) return bringEunuch();
  tween(okEffect_, 1).alpha(0).onComplete({this, &Scene11::bringEunuch});
}

void Scene11::bringEunuch() {
  eunuch_ = make<classic::TimelineClip>("Eunuch");
  eunuch_->setName("eunuch");
  eunuch_->setPosition(eunuchFrom.x, eunuchFrom.y);
  MC::instance().addMC(eunuch_);
  eunuch_->play();
  // Bound to the clip, not the scene: it stops on its last frame also once the scene has gone.
  eunuch_->addEventListener(classic::TimelineClip::FRAME_CONSTRUCTED, {eunuch_.get(), [clip = eunuch_.get()] {
                              if (clip->currentFrame() == clip->totalFrames()) clip->stop();
                            }});
  // Walks 244 points to the left, from the right screen edge at 1024 to 780, and speaks on
  // arrival.
  tween(eunuch_, 5).x(eunuchTo).onComplete({this, &Scene11::sayEunuchLine});
}

void Scene11::sayEunuchLine() {
  // Goes to Prompt directly, because showHint returns at once when found_ is set.
  Prompt::showTXT(eunuchLineAt.x, eunuchLineAt.y, eunuchLine, 20, {}, this, 3, false, 5);
  if (eunuch_) eunuch_->addEventListener(classic::MouseEvent::CLICK, {this, &Scene11::onEunuchClick});
  sceneOver();
}

// Repeats the line alone. Calling sayEunuchLine here would add another click listener and report
// the end of the scene again.
void Scene11::onEunuchClick() {
  Prompt::showTXT(eunuchLineAt.x, eunuchLineAt.y, eunuchLine, 20, {}, this, 3, false, 5);
}

void Scene11::removeMC() {
  // eunuch_ is emptied at the end, so a second call returns above.
  if (!eunuch_) return;
  // Its only click listener; named by its method it would not be found once the scene is disposed.
  eunuch_->removeEventListeners(classic::MouseEvent::CLICK);
  eunuch_->stop();
  // Cuts short a walk still under way, whose end would call sayEunuchLine.
  Tweener::current().killTweensOf(eunuch_);
  MC::instance().removeMC(eunuch_);
  eunuch_ = nullptr;
}

}  // namespace app
