// One step of the menu-name game's world: six blocks in walls, under a tilt that changes every frame.
#include "bench/Bench.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr double frame = 1.0 / 30;

Ref<PhysicsWorld> sixBlocks() {
  auto world = make<PhysicsWorld>(Point{0, 3000});
  for (const Rect& wall : {Rect{-200, -200, 1224, 200}, Rect{-200, 768, 1224, 200}, Rect{-200, 0, 200, 768},
                           Rect{1024, 0, 200, 768}})
    world->addStaticBox(wall);
  for (int i = 0; i < 6; ++i)
    world->addDynamicBox({100 + 800 * (i * 0.37 - std::floor(i * 0.37)), 0}, 188, 70, Material::wood());
  return world;
}

// Per step, in milliseconds: the median and the 99th percentile of `steps` steps after `settle` steps.
void measure(const char* what, int settle, int steps, Point (*gravity)(int)) {
  const auto world = sixBlocks();
  for (int i = 0; i < settle; ++i) world->step(frame);
  std::vector<double> times;
  for (int i = 0; i < steps; ++i) {
    world->setGravity(gravity(i));
    times.push_back(bench::milliseconds([&] { world->step(frame); }));
  }
  std::ranges::sort(times);
  std::printf("%s: median %.4f ms, p99 %.4f ms, max %.4f ms a step\n", what, times[times.size() / 2],
              times[times.size() * 99 / 100], times.back());
}

}  // namespace

int main() {
  bench::printCores();
  measure("falling from the top", 0, 60, [](int) { return Point{0, 3000}; });
  measure("tilted about", 60, 3000, [](int i) {
    return Point{-3000 * std::sin(i * 0.05), 3000 * std::cos(i * 0.031)};
  });
  measure("flipped every 10 steps", 60, 3000, [](int i) { return Point{0, i / 10 % 2 ? -3000.0 : 3000.0}; });
}
