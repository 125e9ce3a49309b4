/*
 * Builds speech bubbles, places them on a parent and runs their life from springing up to removal.
 * Both show functions first refuse a duplicate, then assemble a bubble with its pivot and hand it
 * to `add`, which positions it, nudges it onto the screen, registers it and starts its timer. That
 * timer or a finished tap leads to `playHide`, whose own delayed call ends in `remove`. The
 * registry holds weak references, so it keeps no bubble alive.
 */
#include "app/views/components/Prompt.h"

#include <charconv>

#include "app/Const.h"
#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/text/Unicode.h"

namespace app {
namespace {

constexpr double growSeconds = 0.5, shrinkSeconds = 0.5, shrunkScale = 0.1;
constexpr double pictureSeconds = 3;
constexpr std::uint32_t textColor = 0x561A1A, taskTextColor = 0xFFFFFF;

// As the number would print: "512", "512.5".
std::string decimal(double value) {
  // The shortest text that reads back as the same double takes at most 24 characters, so the
  // buffer cannot run out and the error code needs no check.
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return {digits, end};
}

// 0 small, 1 mid, 2 large.
int sizeClass(int length) { return length < 20 ? 0 : length <= 40 ? 1 : 2; }

const AssetStore* shared() { return MC::assetManager->get(); }

// The point of a w by h background that sits on the anchor, by keypad position.
Point pivotOf(double width, double height, int bgAlign) {
  // Key 1 is bottom left and 9 top right. For a 201 by 101 background, 3 gives column 2 and row 2
  // in half steps of 100 and 50, so the pivot is (200, 100); odd sizes round down.
  const int key = bgAlign - 1;
  return {static_cast<double>((static_cast<int>(width) >> 1) * (key % 3)),
          static_cast<double>((static_cast<int>(height) >> 1) * (2 - key / 3))};
}

// The design space, where the screen is; none for a parent outside it.
std::optional<Matrix> toDesign(const Sprite& into) {
  const auto& main = MC::instance().main;
  if (!main || !main->contains(&into)) return std::nullopt;
  return into.transformTo(main.get());
}

constexpr Rect screen{0, 0, Const::WIDTH, Const::HEIGHT};

bool fitsAcross(const Rect& r) { return r.x >= screen.x && r.right() <= screen.right(); }

// How far a rectangle must move to lie on the screen; one larger than the screen keeps its top left on it.
double moveInto(double start, double size, double screenStart, double screenSize) {
  // On a screen from 0 to 1000, start 900 with size 200 gives 800 - 900 = -100. With size 1200 and
  // start 10 the maximum picks 0, so the result is -10.
  if (start + size > screenStart + screenSize) return std::max(screenStart + screenSize - size, screenStart) - start;
  return start < screenStart ? screenStart - start : 0;
}

}  // namespace

std::string Prompt::backgroundName(const std::string& text, bool isKnowledge, bool isTask) {
  if (isTask) return "bg-task";
  static constexpr const char* suffixes[] = {"", "-mid", "-large"};
  return std::string("hint-bg") + (isKnowledge ? "-k" : "") + suffixes[sizeClass(utf16Length(text))];
}

double Prompt::hideTime(const std::string& text, double hideDelay) {
  const int length = utf16Length(text);
  // Both steps depend on the length: 30 units with a delay of 3 give 3 + 1 + 2.5 = 6.5 s. The cast
  // drops any fraction of the delay, so 3.7 counts as 3.
  const double lengthDelay = length < 10 ? 0.5 : length <= 25 ? 1.5 : 2.5;
  return static_cast<int>(hideDelay + sizeClass(length)) + lengthDelay;
}

Ref<Prompt> Prompt::showTXT(double x, double y, const std::string& text, double size, Action callback,
                            Sprite* parent, int bgAlign, bool isKnowledge, double hideDelay, bool isTask) {
  const std::string bgName = backgroundName(text, isKnowledge, isTask);
  // An empty text is keyed by its background name, so blank bubbles of different styles can share
  // a place.
  const std::string key = (text.empty() ? bgName : text) + decimal(x) + decimal(y);
  if (isShownAt(key, x, y)) return nullptr;

  const auto into = parent ? refTo(parent) : Prompt::parent->lock();
  auto bubble = make<Prompt>(key);
  bubble->callback = std::move(callback);
  const auto bg = bubble->addChild(imageOf(AssetStore::getTexture({shared()}, bgName)));
  const double width = bg ? bg->width() : 0, height = bg ? bg->height() : 0;
  // A bubble with a tail that would run off the screen at one side opens to the other, if it fits there.
  if (const auto design = into ? toDesign(*into) : std::nullopt; design && !isTask && (bgAlign == 1 || bgAlign == 3)) {
    const auto across = [&](int align) {
      const Point pivot = pivotOf(width, height, align);
      return design->apply(Rect{x - pivot.x, y - pivot.y, width, height});
    };
    // 4 - bgAlign swaps 1 and 3. If neither side fits, the caller's choice stays and
    // `keepOnScreen` does the shifting later.
    if (!fitsAcross(across(bgAlign)) && fitsAcross(across(4 - bgAlign))) bgAlign = 4 - bgAlign;
  }
  // The tail points the other way, or up; the text is not turned.
  if (bg && bgAlign == 3) {
    // The negative scale flips the picture about its own origin, out to the left of the bubble;
    // moving it by the width brings it back over 0 to width.
    bg->setScaleX(-1);
    bg->setX(width);
  } else if (bg && bgAlign == 7) {
    bg->setScaleY(-1);
    bg->setY(height);
  }

  // A text that is also the name of a shared texture shows that picture, centred, instead of
  // words.
  if (!text.empty() && shared() && shared()->hasTexture(text)) {
    const auto picture = bubble->addChild(imageOf(shared()->getTexture(text)));
    picture->setPosition((width - picture->width()) / 2, (height - picture->height()) / 2);
  } else {
    const bool knowledge = bgName.find("-k") != std::string::npos;
    Rect box = knowledge ? Rect{3, 5, width - 5, height - 20} : Rect{15, 10, width - 30, height - 10};
    if (bgAlign == 7) box.y += 20;
    TextFormat format{.font = FontVo::DURVAN_FONT, .size = size, .color = textColor, .bold = true};
    if (isTask) {
      box = {box.x + 12, box.y + 10, box.width - 24, box.height};
      format.color = taskTextColor;
      // A task ignores the caller's size. The division is whole: 19 units keep size 24, 100 units
      // get 19.
      format.size = 24 - utf16Length(text) / 20;
    }
    const auto field = bubble->addChild(make<TextField>(box.width, box.height, text, format));
    field->setName("text");
    field->setPosition(box.x, box.y);
    field->setTouchable(false);
  }

  // Worked out only now, because the side may have been swapped above and the pivot must match the
  // tail as drawn.
  const Point pivot = pivotOf(width, height, bgAlign);
  bubble->setPivot(pivot.x, pivot.y);
  return add(std::move(bubble), into, x, y, hideTime(text, hideDelay));
}

Ref<Prompt> Prompt::showIMG(double x, double y, Ref<DisplayObject> picture, Action callback, Sprite* parent) {
  const std::string key = "img" + decimal(x) + decimal(y);
  if (isShownAt(key, x, y)) return nullptr;
  auto bubble = make<Prompt>(key);
  bubble->callback = std::move(callback);
  if (picture) {
    bubble->addChild(picture);
    // Bottom left of the picture, with the height rounded down to even: 75 gives 74.
    bubble->setPivot(0, (static_cast<int>(picture->height()) >> 1) * 2);
  }
  return add(std::move(bubble), parent ? refTo(parent) : Prompt::parent->lock(), x, y, pictureSeconds);
}

bool Prompt::isShownAt(const std::string& key, double x, double y) {
  const auto entry = promptDic_->find(key);
  if (entry == promptDic_->end()) return false;
  const auto shown = entry->second.lock();
  // The position is compared too, so a bubble that has since been moved no longer blocks a new one
  // under its old key.
  return shown && shown->x() == x && shown->y() == y;
}

Ref<Prompt> Prompt::add(Ref<Prompt> bubble, const Ref<Sprite>& into, double x, double y, double hideSeconds) {
  // Without a parent the bubble is dropped here and its callback never runs.
  if (!into) {
    logWarning(LogCategory::App, "no place for the bubble \"", bubble->id, "\"");
    return nullptr;
  }
  bubble->setName("prompt");
  bubble->setPosition(x, y);
  into->addChild(bubble);
  // Needs the parent, so it follows `addChild`, and must come before `playShow`, which shrinks the
  // bubble to a tenth and would make the measured bounds too small.
  bubble->keepOnScreen();
  (*promptDic_)[bubble->id] = bubble;
  bubble->playShow(hideSeconds);
  return bubble;
}

Prompt::Prompt(std::string id) : id(std::move(id)) {}

// It stays anchored at its x and y, by which it is known; what moves is the point it springs out of.
void Prompt::keepOnScreen() {
  const auto* into = DisplayObject::parent();
  const auto design = into ? toDesign(*into) : std::nullopt;
  if (!design) return;
  const Rect r = getBounds(MC::instance().main.get());
  const double dx = moveInto(r.x, r.width, screen.x, screen.width);
  const double dy = moveInto(r.y, r.height, screen.y, screen.height);
  // The lengths of the matrix columns are the parent's scale on each axis. They turn a shift on
  // the screen into pivot units: -100 at scale 2 raises the pivot by 50, which draws the bubble
  // further left while x and y stay put.
  const double sx = std::hypot(design->a, design->b), sy = std::hypot(design->c, design->d);
  if ((dx == 0 && dy == 0) || sx == 0 || sy == 0) return;
  setPivot(pivotX() - dx / sx, pivotY() - dy / sy);
}

void Prompt::playShow(double hideSeconds) {
  hideCall_.kill();
  removeCall_.kill();
  Tweener::current().killTweensOf(this);
  setScale(shrunkScale);
  tween(this, growSeconds).scale(1).ease(ease::elasticOut);
  hideCall_ = delayedCall(hideSeconds, {this, &Prompt::playHide});
  addEventListener(TouchEvent::TOUCH, {this, &Prompt::onTouch});
}

void Prompt::playHide() {
  if (disposed()) return;
  // Without its listener, a second tap cannot restart the shrinking and put off the removal.
  removeEventListener(TouchEvent::TOUCH, {this, &Prompt::onTouch});
  hideCall_.kill();
  // A growing tween still under way would fight the shrinking one over the scale.
  Tweener::current().killTweensOf(this);
  tween(this, shrinkSeconds).scale(shrunkScale).alpha(0).ease(ease::cubicIn);
  removeCall_.kill();
  removeCall_ = delayedCall(shrinkSeconds, {this, &Prompt::remove});
}

void Prompt::onTouch(TouchEvent& event) {
  event.stopPropagation();
  if (event.getTouch(this, TouchPhase::Ended)) playHide();
}

void Prompt::remove() {
  // The removal may release the last reference to this bubble, so the callback moves into a local
  // first and no member is touched afterwards.
  const Action done = std::exchange(callback, {});
  removeFromParent(true);
  done();
}

void Prompt::onDispose() {
  // Also when the parent goes first: a bubble that no longer exists refuses nothing.
  const auto entry = promptDic_->find(id);
  // A newer bubble may have taken over this key after this one was moved; its live entry has to
  // stay, so only an expired entry or this bubble's own is erased.
  if (entry != promptDic_->end()) {
    const auto shown = entry->second.lock();
    if (!shown || shown.get() == this) promptDic_->erase(entry);
  }
  hideCall_.kill();
  removeCall_.kill();
  Sprite::onDispose();
}

}  // namespace app
