/*
 * Turns raw stage touches into one followed touch at a time. onTouch() tracks the fingers that are
 * down and the touches held, and each held touch sends its own moves and release to the listeners
 * put on it. Listeners run in the middle of these steps, so state is updated before they are
 * called.
 */
#include "engine/classic/ui/TouchManager.h"

namespace engine::classic::ui {

void PriorityDispatcher::addEventListener(const std::string& type, TouchListener listener, int priority) {
  if (disposed()) return;
  listeners_[type].add(std::move(listener), priority);
}

void PriorityDispatcher::removeEventListener(const std::string& type, const TouchListener& listener) {
  if (const auto list = listeners_.find(type); list != listeners_.end()) list->second.remove(listener);
}

void PriorityDispatcher::send(TouchNotice& notice, bool stoppable) {
  const auto list = listeners_.find(notice.type());
  if (list == listeners_.end()) return;
  // A listener may remove the list; the copy keeps the calls going.
  auto listeners = list->second;
  // The check runs after each call, so the listener that stops a notice is the last to hear it.
  listeners.call([&] { return stoppable && notice.stopped(); }, notice);
}

void PriorityDispatcher::onDispose() {
  listeners_.clear();
  Object::onDispose();
}

void UiTouch::moveTo(Point screen) {
  if (screen == screen_ || released_) return;
  screen_ = screen;
  TouchNotice notice(MOVE, *this);
  send(notice);
}

void UiTouch::release() {
  // Marked first, so a second release, even from within a listener, does nothing.
  if (std::exchange(released_, true)) return;
  const auto keepAlive = refTo(this);
  TouchNotice notice(RELEASE, *this);
  // Everyone who holds the touch hears it end.
  send(notice, false);
  removeEventListeners();
}

void TouchManager::attach(NativeStage& stage) {
  // Leaves the earlier stage first, so that touches do not arrive from two stages.
  if (const auto old = stage_.lock()) old->touchChanges().remove({this, &TouchManager::onTouch});
  stage_ = &stage;
  stage.touchChanges().add({this, &TouchManager::onTouch});
}

void TouchManager::onTouch(const Touch& touch) {
  // A listener may let go of the manager while this still runs.
  const auto keepAlive = refTo(this);
  switch (touch.phase) {
    case TouchPhase::Began:
      // Counted even while blocked, as the block lifts only when the set is empty. If finger 2
      // joins finger 1, lifting 1 leaves {2} and the block stays until 2 lifts.
      fingers_.insert(touch.id);
      if (blocked_) return;
      if (fingers_.size() > 1) {
        blocked_ = true;
        return releaseAll();
      }
      {
        const auto uiTouch = make<UiTouch>(touch.id, touch.global);
        held_[touch.id] = uiTouch;
        TouchNotice notice(NEW_TOUCH, *uiTouch);
        send(notice);
      }
      return;
    case TouchPhase::Moved:
      if (const auto held = held_.find(touch.id); held != held_.end()) {
        const auto uiTouch = held->second;
        uiTouch->moveTo(touch.global);
      }
      return;
    case TouchPhase::Ended:
      fingers_.erase(touch.id);
      if (const auto held = held_.find(touch.id); held != held_.end()) {
        const auto uiTouch = held->second;
        // Taken out before the notices, so held() no longer counts it when listeners ask.
        held_.erase(held);
        // The final position goes out first, so release listeners read where the finger lifted.
        uiTouch->moveTo(touch.global);
        uiTouch->release();
      }
      if (fingers_.empty()) blocked_ = false;
      return;
    case TouchPhase::Stationary: return;
  }
}

void TouchManager::releaseAll() {
  // Empties the map before the first release, so listeners cannot disturb the loop by changing it.
  for (const auto& [id, touch] : std::exchange(held_, {})) touch->release();
}

void TouchManager::onDispose() {
  if (const auto stage = stage_.lock()) stage->touchChanges().remove({this, &TouchManager::onTouch});
  held_.clear();
  PriorityDispatcher::onDispose();
}

}  // namespace engine::classic::ui
