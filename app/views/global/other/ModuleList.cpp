/*
 * Shows nine stops on a sundial and lets the player choose one by tapping it or by dragging the
 * sun. `readCode` turns the resume code into a saved module, scene and stop, and `open_` tells
 * which stops may be chosen. A choice runs through `select` and `glide` to `onGlided`, which
 * brings the play button back; `onPlay` then weighs the chosen stop against the saved place to
 * resume, jump, show the map or just close. The sun's angle, `crtR_`, changes through `setCrtR`,
 * which moves the picture with it.
 */
#include "app/views/global/other/ModuleList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Tolvanar.h"
#include "app/controllers/MC.h"
#include "app/models/SOService.h"
#include "app/views/Interlude.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/map/Map.h"
#include "engine/anim/Ease.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr double glideSeconds = 1;

constexpr Point linePlaces[] = {{94, 176},  {190, 111}, {294, 75},  {409, 62},
                                {521, 64},  {632, 82},  {743, 119}, {834, 179}};
constexpr Point wordPlaces[] = {{118, 240}, {190, 178}, {272, 136}, {366, 112}, {472, 106},
                                {560, 112}, {656, 140}, {706, 182}, {768, 238}};

double radians(double degrees) { return degrees / 180 * std::numbers::pi; }

int digitAt(const std::string& code, std::size_t index) {
  return index < code.size() && code[index] >= '0' && code[index] <= '9' ? code[index] - '0' : -1;
}

// The stop that a resume code's module digit stands for; the court module's second half from its third scene.
int stopOfCode(int moduleDigit, int sceneDigit) {
  // The digits do not follow the order of the stops: 6 is stop 2 and 2 is stop 3. "42" gives stop
  // 5, "43" gives stop 6, and a digit of -1 gives stop 0.
  switch (moduleDigit) {
    case 1: return 1;
    case 6: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return sceneDigit >= 3 ? 6 : 5;
    case 5: return 7;
    default: return 0;
  }
}

}  // namespace

// The two end stops have no module and lead to an interlude in `onPlay`; module 4 has two stops,
// the second entering at scene 2. The last number is the pointer's angle in degrees, kept apart
// from the sun's angle.
const std::array<ModuleList::Stop, ModuleList::stopCount> ModuleList::stops{{
    {-1, -1, -90},
    {0, -1, -10},
    {1, -1, 1},
    {2, -1, 1},
    {3, -1, 20},
    {4, -1, 50},
    {4, 2, 140},
    {5, -1, 158},
    {-1, -1, 270},
}};

ModuleList::ModuleList(bool needBG) : needBG_(needBG) {
  setName("moduleList");
  SOService& so = SOService::instance();
  // The first stop is open whatever was completed, and `onSunTouch` relies on it to end its
  // search. The last has no module to ask about and opens with the one before.
  open_[0] = true;
  for (int i = 1; i < stopCount - 1; ++i) open_[i] = so.isModuleCompleted(stops[i].moduleIndex);
  open_[stopCount - 1] = open_[stopCount - 2];
  readCode();
  selected_ = savedStop_;

  if (needBG_) place("userCenter_bg", 185, 93);
  place("bg_sundial", 386, 246);
  pointer_ = addChild(make<Quad>(66, 4, 0x000000));
  pointer_->setName("pointer");
  pointer_->setAlpha(0.4);
  pointer_->setPivot(0, 2);
  pointer_->setPosition(482, 332);
  pointer_->setTouchable(false);
  pointer_->setRotation(radians(stops[selected_].pointerDegrees));
  place("focus_0", 445, 238);
  for (int i = 0; i < stopCount - 1; ++i) {
    place((open_[i + 1] ? "line_complete_" : "line_uncomplete_") + std::to_string(i), linePlaces[i].x,
          linePlaces[i].y);
  }
  for (int i = 0; i < stopCount; ++i) {
    place((open_[i] ? "word_complete_" : "word_uncomplete_") + std::to_string(i), wordPlaces[i].x,
          wordPlaces[i].y);
  }
  for (int i = 0; i < stopCount; ++i) {
    const auto stop = place(open_[i] ? "button_" + std::to_string(i) : "button_unFinish",
                            centerX + radius * std::cos(angleOf(i)), centerY + radius * std::sin(angleOf(i)));
    if (stop) {
      stop->setName("stop" + std::to_string(i));
      stop->setTouchable(true);
      stop->setPivot(static_cast<int>(stop->width()) / 2, static_cast<int>(stop->width()) / 2);
      stop->addEventListener(TouchEvent::TOUCH, {this, &ModuleList::onStopTouch});
    }
    stopPictures_[i] = stop;
  }
  sun_ = place("drag_sun", 0, 0);
  if (sun_) {
    sun_->setName("sun");
    sun_->setTouchable(true);
    sun_->setPivot(sun_->width() / 2, sun_->height() / 2);
    sun_->addEventListener(TouchEvent::TOUCH, {this, &ModuleList::onSunTouch});
  }
  setCrtR(angleOf(selected_));

  play_ = addChild(make<ElasticButton>(imageOf(AssetStore::getTexture({MC::assetManager->get()}, "btn_play")), nullptr,
                                                   ElasticButton::Plain{76, 76, "开始"}));
  play_->setName("play");
  play_->setPosition(486, 335);
  play_->addEventListener(ElasticButton::CLICK, {this, &ModuleList::onPlay});
}

void ModuleList::readCode() {
  const std::string code = asText(SOService::instance().getSO(SOKey::lastScene));
  savedOnMap_ = code.find("map") != code.npos;
  if (code.empty() || code.find("end") != code.npos) return;
  const int moduleDigit = digitAt(code, 0);
  // A missing or unreadable scene digit counts as 0.
  savedScene_ = std::max(digitAt(code, 1), 0);
  savedModule_ = MC::indexOfModule(moduleDigit);
  savedStop_ = stopOfCode(moduleDigit, savedScene_);
}

Ref<Image> ModuleList::place(const std::string& name, double x, double y) {
  const auto picture = addChild(imageOf(AssetStore::getTexture({MC::assetManager->get()}, name)));
  if (picture) {
    picture->setPosition(x, y);
    picture->setTouchable(false);
  }
  return picture;
}

void ModuleList::setCrtR(double value) {
  crtR_ = value;
  if (sun_) sun_->setPosition(centerX + radius * std::cos(value), centerY + radius * std::sin(value));
}

void ModuleList::onSunTouch(TouchEvent& event) {
  if (moving_) return;
  if (event.getTouch(sun_.get(), TouchPhase::Began)) play_->setVisible(false);
  if (const Touch* touch = event.getTouch(sun_.get(), TouchPhase::Moved)) {
    const Point at = touch->getLocation(*this);
    setCrtR(std::clamp(std::atan2(at.y - centerY, at.x - centerX), angleOf(0), angleOf(stopCount - 1)));
  }
  if (event.getTouch(sun_.get(), TouchPhase::Ended)) {
    // Rounded to the nearest stop, then moved back to an open one: 3.6 steps give 4, and with just
    // 0 to 2 open the sun goes to 2.
    int nearest = std::clamp(static_cast<int>(std::lround((crtR_ - angleOf(0)) / stopStep)), 0, stopCount - 1);
    while (!open_[nearest]) --nearest;
    select(nearest);
  }
}

void ModuleList::onStopTouch(TouchEvent& event) {
  for (int i = 0; i < stopCount; ++i) {
    if (stopPictures_[i] && open_[i] && event.getTouch(stopPictures_[i].get(), TouchPhase::Ended)) {
      return select(i);
    }
  }
}

void ModuleList::select(int stop) {
  selected_ = stop;
  play_->setVisible(false);
  glide();
}

void ModuleList::glide() {
  // A stop can be tapped during a glide: the old tweens end here, and the new ones start from
  // where the sun and the pointer are.
  sunGlide_.kill();
  pointerGlide_.kill();
  moving_ = true;
  // Tweening the angle and not the position keeps the sun on its circle, as `setCrtR` works out x
  // and y at each step.
  sunGlide_ = tween(this, glideSeconds)
                  .property(
                      "crtR", [this] { return crtR_; }, [this](double value) { setCrtR(value); },
                      angleOf(selected_))
                  .ease(ease::cubicOut)
                  .onComplete({this, &ModuleList::onGlided});
  pointerGlide_ =
      tween(pointer_, glideSeconds).rotation(radians(stops[selected_].pointerDegrees)).ease(ease::cubicOut);
}

void ModuleList::onGlided() {
  moving_ = false;
  play_->setVisible(true);
}

void ModuleList::onPlay() {
  MC& mc = MC::instance();
  const int s = selected_;
  if (s == 0 || s == stopCount - 1) {
    mc.stage->addChild(make<Interlude>(s == 0 ? 0 : 1));
    return;
  }
  const int m = stops[s].moduleIndex, d = savedScene_;
  if (m != savedModule_) return mc.gotoModule(m, stops[s].firstScene);
  if (savedOnMap_) {
    // Only a map on screen will do: a map built earlier may already be cleared away.
    if (!Map::shown()) {
      Map::loadMapAssets({mc.main, [m] { Map::show(m - 1, m); }}, true);
    }
    return closeSelf();
  }
  const bool loaded = mc.currentModule != nullptr;
  // Module 4 holds two stops, so having it open is enough only if the saved scene lies in the same
  // half: digits below 3 belong to stop 5, the rest to stop 6.
  if (m == 4 && s == 5) {
    if (d >= 3) return mc.gotoModule(4, -1);
    if (loaded) return closeSelf();
    // The digit is one above the scene passed on: 2 gives 1, and a missing digit, read as 0, gives
    // -1.
    return mc.gotoModule(4, std::max(d - 1, -1));
  }
  if (m == 4 && s == 6) {
    if (d < 3) return mc.gotoModule(4, 2);
    if (loaded) return closeSelf();
    return mc.gotoModule(4, d - 1);
  }
  if (loaded) return closeSelf();
  mc.gotoModule(m, std::max(d - 1, -1));
}

void ModuleList::closeSelf() {
  // Without the background the owner hears CLOSE_MENU and removes the list, as Menu does.
  if (needBG_) return BooksManager::closeCtrBook();
  dispatchEventWith(CLOSE_MENU);
}

void ModuleList::onDispose() {
  // The glide's getter and setter use this list, so it must stop before the list goes.
  sunGlide_.kill();
  pointerGlide_.kill();
  if (play_) play_->dispose();
  for (const auto& stop : stopPictures_) {
    if (stop) stop->dispose();
  }
  if (sun_) sun_->dispose();
  Sprite::onDispose();
}

}  // namespace app
