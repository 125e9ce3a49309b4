/*
 * Takes a snapshot of what the engine holds at one moment, in a form that two snapshots can be
 * compared and printed. held() filters the live object counts by class name and adds the current
 * Tweener's counts and the live physics bodies. PrintTo is the hook GoogleTest looks up to show
 * both sides when a comparison fails.
 */
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace app {

// What of the engine's holdings a module could leave behind.
struct Held {
  // Display objects, stores, timers, textures and physics worlds, by class.
  std::map<std::string, std::int64_t> objects;
  int tweens = 0, delayedCalls = 0;
  std::int64_t physicsBodies = 0;
  // Compares the map entry by entry, so a class listed with count 0 differs from a class that is
  // absent.
  bool operator==(const Held&) const = default;
};

inline Held held() {
  Held now;
  const auto display = displayClasses();
  for (const auto& [cls, count] : liveObjects()) {
    // Display classes match by their whole name, the others by a part of it, so a class with
    // "Timer" anywhere in its name is counted.
    if (display.contains(cls) || cls.find("AssetStore") != std::string::npos ||
        cls.find("Timer") != std::string::npos || cls.find("Texture") != std::string::npos ||
        cls.find("PhysicsWorld") != std::string::npos)
      now.objects[cls] = count;
  }
  const auto counts = Tweener::current().counts();
  now.tweens = counts.tweens;
  now.delayedCalls = counts.delayedCalls;
  now.physicsBodies = engine::livePhysicsBodies();
  return now;
}

inline void PrintTo(const Held& held, std::ostream* out) {
  *out << "tweens " << held.tweens << ", delayed calls " << held.delayedCalls << ", physics bodies "
       << held.physicsBodies << ",";
  for (const auto& [cls, count] : held.objects) *out << " " << cls << " " << count;
}

}  // namespace app
