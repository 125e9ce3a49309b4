#pragma once

#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Event.h"

namespace engine {

using Listener = Callback<Event&>;

class EventDispatcher : public Object {
 public:
  using Path = std::vector<Ref<EventDispatcher>>;

  void addEventListener(std::string_view type, Listener listener);
  void removeEventListener(std::string_view type, const Listener& listener);
  void removeEventListeners(std::string_view type);
  bool hasEventListener(std::string_view type) const;

  void dispatchEvent(Event& event);
  void dispatchEventWith(std::string type, bool bubbles = false, std::any data = {});

  // Delivers the event to each object of `path` in turn until it is stopped.
  static void dispatchAlong(const Path& path, Event& event, EventDispatcher* target);

 protected:
  void onDispose() override;
  // Where a bubbling event goes next.
  virtual EventDispatcher* bubbleParent() const { return nullptr; }

 private:
  CallbackList<Event&>* listenersOf(std::string_view type) const;

  std::vector<std::pair<std::string, std::unique_ptr<CallbackList<Event&>>>> listeners_;
};

}  // namespace engine
