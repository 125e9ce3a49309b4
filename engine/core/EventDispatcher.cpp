/*
 * Keeps one listener list per event type and delivers events through them. dispatchEvent collects
 * the object and, for a bubbling event, its chain of parents, and dispatchAlong then calls each
 * one's list for that type. Lists are created by the first add and afterwards emptied but not
 * erased, so a listener that removes others does not destroy the list that is calling it.
 */
#include "engine/core/EventDispatcher.h"

namespace engine {

CallbackList<Event&>* EventDispatcher::listenersOf(std::string_view type) const {
  for (const auto& [name, list] : listeners_) {
    if (name == type) return list.get();
  }
  return nullptr;
}

void EventDispatcher::addEventListener(std::string_view type, Listener listener) {
  if (disposed()) return;
  if (!listenersOf(type)) listeners_.emplace_back(type, std::make_unique<CallbackList<Event&>>());
  listenersOf(type)->add(std::move(listener));
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener) {
  if (auto* list = listenersOf(type)) list->remove(listener);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
  if (auto* list = listenersOf(type)) list->clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  const auto* list = listenersOf(type);
  return list && !list->empty();
}

void EventDispatcher::dispatchEvent(Event& event) {
  // The path is fixed first: listeners may rearrange the tree.
  Path path;
  for (auto* node = this; node; node = event.bubbles() ? node->bubbleParent() : nullptr) {
    // The path holds references, so an object that a listener lets go of still exists when its
    // turn comes. A node without a reference is left out.
    if (auto ref = refTo(node)) path.push_back(std::move(ref));
  }
  dispatchAlong(path, event, this);
}

void EventDispatcher::dispatchEventWith(std::string type, bool bubbles, std::any data) {
  Event event(std::move(type), bubbles, std::move(data));
  dispatchEvent(event);
}

void EventDispatcher::dispatchAlong(const Path& path, Event& event, EventDispatcher* target) {
  event.target_ = target;
  // Cleared here so that an event stopped in an earlier dispatch can be sent again.
  event.stopped_ = false;
  for (const auto& node : path) {
    event.currentTarget_ = node.get();
    if (auto* list = node->listenersOf(event.type())) (*list)(event);
    if (event.stopped_) break;
  }
}

void EventDispatcher::onDispose() {
  for (const auto& [type, list] : listeners_) list->clear();
  Object::onDispose();
}

}  // namespace engine
