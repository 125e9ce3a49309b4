/*
 * Makes a new screen from the item registered under an id and swaps it for the one shown. The new
 * screen is fully set up and recorded as active before it is added, and the old one goes last.
 */
#include "engine/ui/ScreenNavigator.h"

namespace engine {

// The weak link outlives removal, so the parent is compared too: a removed screen gets null though
// its navigator still lives.
ScreenNavigator* NavigatorScreen::owner() const {
  const auto owner = owner_.lock();
  return owner && parent() == owner.get() ? owner.get() : nullptr;
}

void ScreenNavigator::addScreen(std::string id, ScreenNavigatorItem item) {
  items_.insert_or_assign(std::move(id), std::move(item));
}

void ScreenNavigator::removeScreen(const std::string& id) { items_.erase(id); }

Ref<NavigatorScreen> ScreenNavigator::showScreen(const std::string& id) {
  if (disposed()) return nullptr;
  const auto found = items_.find(id);
  if (found == items_.end()) {
    logWarning(LogCategory::Display, "the navigator has no screen \"", id, "\"");
    return nullptr;
  }
  // A copy: what the screen does while it is added may register or remove screens.
  const ScreenNavigatorItem item = found->second;
  const Ref<NavigatorScreen> screen = item.factory ? item.factory() : nullptr;
  if (!screen) return nullptr;
  screen->screenID_ = id;
  screen->owner_ = this;
  if (item.properties) item.properties(*screen);
  for (const auto& [type, listener] : item.events) screen->addEventListener(type, listener);

  const Ref<NavigatorScreen> previous = std::exchange(active_, screen);
  // Set before the add: a screen that shows another one while being added leaves that one's id in
  // place.
  activeID_ = id;
  addChild(screen);
  if (previous) removeChild(previous, true);
  return screen;
}

void ScreenNavigator::clearScreen() {
  const Ref<NavigatorScreen> previous = std::exchange(active_, nullptr);
  activeID_.clear();
  if (previous) removeChild(previous, true);
}

}  // namespace engine
