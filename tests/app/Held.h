#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"

namespace app {

// What of the engine's holdings a module could leave behind.
struct Held {
  std::map<std::string, std::int64_t> objects;  // display objects, stores, timers and textures, by class
  int tweens = 0, delayedCalls = 0;
  bool operator==(const Held&) const = default;
};

inline Held held() {
  Held now;
  const auto display = displayClasses();
  for (const auto& [cls, count] : liveObjects()) {
    if (display.contains(cls) || cls.find("AssetStore") != std::string::npos ||
        cls.find("Timer") != std::string::npos || cls.find("Texture") != std::string::npos)
      now.objects[cls] = count;
  }
  const auto counts = Tweener::current().counts();
  now.tweens = counts.tweens;
  now.delayedCalls = counts.delayedCalls;
  return now;
}

inline void PrintTo(const Held& held, std::ostream* out) {
  *out << "tweens " << held.tweens << ", delayed calls " << held.delayedCalls << ",";
  for (const auto& [cls, count] : held.objects) *out << " " << cls << " " << count;
}

}  // namespace app
