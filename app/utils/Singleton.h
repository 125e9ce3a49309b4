#pragma once

#include <map>
#include <typeindex>

#include "app/Prelude.h"
#include "engine/core/EventDispatcher.h"

namespace app {

// Keeps one instance per class, made on first use.
class Singleton : public EventDispatcher {
 public:
  template <std::derived_from<Singleton> T>
  static T& getInstance() {
    if (!instances->contains(typeid(T))) make<T>();
    return static_cast<T&>(*instances->at(typeid(T)));
  }

 protected:
  Singleton() { registerInstance(this); }

 private:
  static void registerInstance(Singleton* instance) { (*instances)[instance->type()] = refTo(instance); }

  static inline PerRun<std::map<std::type_index, Ref<Singleton>>> instances;
};

}  // namespace app
