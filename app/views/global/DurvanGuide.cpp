/*
 * Loads and checks the guide's table, then plays single steps from it. The load publishes the
 * store and the table together or not at all, and a step reads its row when it is built. From then
 * on the frame event moves the arrow and hand while touches are matched against the step's
 * gesture. Completing a step blocks touches on `Main`; building the next step or ending the guide
 * lets them through again.
 */
#include "app/views/global/DurvanGuide.h"

#include <numbers>

#include "app/controllers/MC.h"
#include "app/utils/Log.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

PerRun<Ref<AssetStore>> store;
PerRun<Json> steps;  // the eight steps once they read well, else null
PerRun<Ref<AssetStore>> loading;

constexpr double arrowReach = 30, handReach = 120, handStep = 5, swipeLength = 10;

bool isNumbers(const Json& value, std::size_t count) {
  if (!value.is_array() || value.size() != count) return false;
  return std::ranges::all_of(value, [](const Json& item) { return item.is_number(); });
}

// The constructor reads these fields without checking, so a row has to pass here first. A missing
// field becomes null and fails its type test; `handPos` is needed only when `hand` is "T".
bool readsWell(const Json& step) {
  if (!step.is_object() || !step.value("arrowAngle", Json()).is_number()) return false;
  if (!isNumbers(step.value("arrowPos", Json()), 2) || !isNumbers(step.value("area", Json()), 4)) return false;
  const Json action = step.value("action", Json());
  if (!action.is_number_integer() || (action != 0 && action != 1)) return false;
  const Json hand = step.value("hand", Json());
  if (hand == "T") return isNumbers(step.value("handPos", Json()), 2);
  return hand == "F";
}

void setTouchesOnMain(bool value) {
  if (const auto& main = MC::instance().main) main->setTouchable(value);
}

}  // namespace

void DurvanGuide::init(Action callback) {
  loading = make<AssetStore>();
  (*loading)->enqueue("assets/guide");
  (*loading)->loadQueue({*loading, [callback](double ratio) {
                           // Lower ratios only report progress.
                           if (ratio < 1) return;
                           const Ref<AssetStore> done = std::exchange(*loading, nullptr);
                           const auto table = done->getObject("guide");
                           const Json list = table && table->is_object() ? table->value("guide", Json()) : Json();
                           // All or nothing: seven good rows and one bad one reject the whole
                           // table.
                           if (list.is_array() && list.size() == stepCount && std::ranges::all_of(list, readsWell)) {
                             store = done;
                             steps = list;
                           } else {
                             done->purge();
                             logWarning(LogCategory::App, "the guide's folder does not read; the guide is skipped");
                           }
                           // Called in both cases and after the data is in place, so the callback
                           // can already ask `loaded`.
                           callback();
                         }});
}

bool DurvanGuide::loaded() { return *store && steps->is_array(); }

bool DurvanGuide::hasStep(int index) { return loaded() && index >= 1 && index <= stepCount; }

void DurvanGuide::disposeAll() {
  if (const Ref<AssetStore> done = std::exchange(*store, nullptr)) done->purge();
  steps = Json();
  setTouchesOnMain(true);
  MC::needGuide = false;
}

Ref<Image> DurvanGuide::getImage(const std::string& name) {
  return *store ? imageOf((*store)->getTexture(name)) : nullptr;
}

DurvanGuide::DurvanGuide(int index, Action callback) : index_(index), callback_(std::move(callback)) {
  setName("guide");
  // Undoes the block left by the previous step's `complete`, even when this step turns out to have
  // no data.
  setTouchesOnMain(true);
  // Such a step has no listeners and so never calls back; ask `hasStep` before building one.
  if (!hasStep(index)) return;
  const Json& step = (*steps)[index - 1];
  addChild(getImage("mask" + std::to_string(index)));

  arrowHolder_ = addChild(make<Sprite>());
  arrowHolder_->setTouchable(false);
  arrowHolder_->setPosition(step["arrowPos"][0].get<double>(), step["arrowPos"][1].get<double>());
  // The table holds degrees, the display list takes radians: 90 becomes about 1.57.
  arrowHolder_->setRotation(step["arrowAngle"].get<double>() / 180 * std::numbers::pi);
  arrow_ = arrowHolder_->addChild(getImage("arrow"));
  if (arrow_) arrow_->setPivot(arrow_->width() / 2, arrow_->height() / 2);

  if (step["hand"] == "T") {
    hand_ = addChild(getImage("hand"));
    if (hand_) {
      handRestX_ = step["handPos"][0].get<double>();
      hand_->setPosition(handRestX_, step["handPos"][1].get<double>());
      hand_->setTouchable(false);
    }
  }
  const auto& area = step["area"];
  area_ = {area[0].get<double>(), area[1].get<double>(), area[2].get<double>(), area[3].get<double>()};
  action_ = step["action"] == 1 ? SwipeLeft : Tap;

  addEventListener(Event::ENTER_FRAME, {this, &DurvanGuide::onFrame});
  addEventListener(TouchEvent::TOUCH, {this, &DurvanGuide::onTouch});
}

void DurvanGuide::onFrame() {
  // The scale doubles as the direction: 1 moves back, 0.99 moves forth, a difference hardly
  // visible. The holder is rotated, so moving along x follows the arrow's own angle.
  if (arrow_) {
    if (arrow_->x() > arrowReach) {
      arrow_->setX(arrowReach);
      arrow_->setScale(1);
    } else if (arrow_->x() < 0) {
      arrow_->setX(0);
      arrow_->setScale(0.99);
    }
    arrow_->setX(arrow_->x() + (arrow_->scaleX() == 1 ? -1 : 1));
  }
  // Here too the scale is the direction: pressed at 0.8 the hand goes left, released at 1 it
  // returns. Resting at 500, it turns at 380, 24 frames away.
  if (hand_) {
    if (hand_->x() <= handRestX_ - handReach) {
      hand_->setScale(1);
    } else if (hand_->x() >= handRestX_) {
      hand_->setScale(0.8);
    }
    hand_->setX(hand_->x() + (hand_->scaleX() == 1 ? handStep : -handStep));
  }
}

void DurvanGuide::onTouch(TouchEvent& event) {
  event.stopPropagation();
  for (const Touch& touch : event.touches()) {
    if (!touch.isTouching(this)) continue;
    const Point at = touch.getLocation(*this);
    if (touch.phase == TouchPhase::Began) {
      if (area_.contains(at)) touchStart_ = at;
    } else if (touch.phase == TouchPhase::Ended) {
      // Any lift uses up the start, so a failed gesture has to begin again inside the area.
      const auto start = std::exchange(touchStart_, std::nullopt);
      if (!start) continue;
      // A tap must also end in the area, while a swipe may leave it: begun at x 500, it counts
      // when lifted at 489 but not at 490.
      if (action_ == Tap ? area_.contains(at) : at.x < start->x - swipeLength) return complete();
    }
  }
}

void DurvanGuide::complete() {
  if (done_) return;
  done_ = true;
  const Ref<DurvanGuide> self = refTo(this);  // the callback may drop the last other hold
  // Must come before the callback, which may build the next step or end the guide; both turn
  // touches on again, and the reverse order would undo that.
  setTouchesOnMain(false);
  callback_();
  removeFromParent(true);
}

void DurvanGuide::onDispose() {
  removeEventListeners(Event::ENTER_FRAME);
  removeEventListeners(TouchEvent::TOUCH);
  Container::onDispose();
}

}  // namespace app
