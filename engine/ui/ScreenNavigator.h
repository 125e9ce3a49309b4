#pragma once

#include <map>

#include "engine/ui/Control.h"

namespace engine {

class ScreenNavigator;

// What a screen navigator shows: one screen at a time, made anew whenever its id is shown.
class NavigatorScreen : public Control {
 public:
  const std::string& screenID() const { return screenID_; }
  // None once it has left its navigator.
  ScreenNavigator* owner() const;

 private:
  friend class ScreenNavigator;

  std::string screenID_;
  Weak<ScreenNavigator> owner_;
};

// How a navigator makes the screen of one id: the factory, then the properties, then the handlers of its
// events, all before the screen is added, so that what it sends from `initialize` reaches them.
struct ScreenNavigatorItem {
  std::function<Ref<NavigatorScreen>()> factory;
  std::function<void(NavigatorScreen&)> properties;
  std::vector<std::pair<std::string, Listener>> events;

  // A factory of `make<T>()` whose properties take the screen as a T.
  template <std::derived_from<NavigatorScreen> T>
  static ScreenNavigatorItem of(std::function<void(T&)> properties = {},
                                std::vector<std::pair<std::string, Listener>> events = {}) {
    return {[] { return make<T>(); },
            [properties = std::move(properties)](NavigatorScreen& screen) {
              if (properties) properties(static_cast<T&>(screen));
            },
            std::move(events)};
  }
};

// Shows one screen of those registered by id. Its screens are its children; disposing it disposes the one
// shown.
class ScreenNavigator : public Control {
 public:
  void addScreen(std::string id, ScreenNavigatorItem item);
  void removeScreen(const std::string& id);
  bool hasScreen(const std::string& id) const { return items_.contains(id); }

  // Makes a new screen for the id, sets its properties, subscribes its handlers, makes it the active screen
  // and adds it (a navigator on the stage runs its `initialize` there), then removes and disposes the screen
  // shown before. None, and nothing changes, for an id that is not registered or a factory that makes none.
  Ref<NavigatorScreen> showScreen(const std::string& id);
  // Removes and disposes the screen shown.
  void clearScreen();

  const Ref<NavigatorScreen>& activeScreen() const { return active_; }
  // Empty while none is shown.
  const std::string& activeScreenID() const { return activeID_; }

 private:
  std::map<std::string, ScreenNavigatorItem, std::less<>> items_;
  Ref<NavigatorScreen> active_;
  std::string activeID_;
};

}  // namespace engine
