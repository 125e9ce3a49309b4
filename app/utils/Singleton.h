#pragma once

#include <map>
#include <typeindex>

#include "app/Prelude.h"
#include "engine/core/EventDispatcher.h"

namespace app {

// Keeps one instance per class, made on first use. Its subclasses register themselves when they are made;
// the app's other single objects (those with a lazy `instance` getter) are kept here too, so that every one
// of them is dropped when the Runtime ends and the next run makes its own.
class Singleton : public EventDispatcher {
 public:
  template <class T>
  static T& getInstance() {
    auto found = instances_->find(typeid(T));
    if (found == instances_->end()) {
      Ref<T> made = makeInstance<T>();
      found = instances_->find(typeid(T));  // a subclass has registered itself
      if (found == instances_->end()) found = instances_->emplace(typeid(T), std::move(made)).first;
    }
    if constexpr (std::derived_from<T, Singleton>) {
      return static_cast<T&>(*static_cast<Singleton*>(found->second.get()));
    } else {
      return *static_cast<T*>(found->second.get());
    }
  }
  // Made already, without making it.
  template <class T>
  static bool exists() {
    return instances_->contains(typeid(T));
  }

 protected:
  Singleton() { registerInstance(this); }

 private:
  // Classes whose constructor is private name Singleton a friend.
  template <class T>
  static Ref<T> makeInstance() {
    if constexpr (std::derived_from<T, Object>) {
      return make<T>();
    } else {
      return Ref<T>(new T());
    }
  }

  // Under its own class, replacing an earlier one. A subclass's entry points at its Singleton part.
  static void registerInstance(Singleton* instance) {
    (*instances_)[instance->type()] = Ref<void>(refTo(instance));
  }

  static inline PerRun<std::map<std::type_index, Ref<void>>> instances_;
};

}  // namespace app
