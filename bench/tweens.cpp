// One frame of 10,000 running tweens.
#include "bench/Bench.h"
#include "engine/anim/Tween.h"
#include "engine/core/FrameLoop.h"
#include "engine/display/Quad.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

int main() {
  Runtime runtime({});
  std::vector<Ref<Quad>> targets;
  // A tween holds its target only weakly, so the vector keeps the quads alive. At 1000 seconds
  // each, the tweens are meant to outlast the frames being measured.
  for (int i = 0; i < 10000; ++i) tween(targets.emplace_back(make<Quad>(1, 1)), 1000).x(i).alpha(0);
  FrameLoop& loop = FrameLoop::current();
  bench::printCores();
  std::printf("10000 tweens of two properties, one frame: %.3f ms\n",
              bench::medianMilliseconds(1000, [&] { loop.step(loop.framePeriod()); }));
}
