// What a still screen costs, in a real window (an Xvfb of its own when there is no $DISPLAY) at 2048x1536:
// the process's CPU time a frame over 300 frames of the title, held there by an "assets/common" that never
// arrives, against 300 frames of the same title with one picture tweened across it.
#include "app/EmbedAssets.h"
#include "app/Tolvanar.h"
#include "bench/Bench.h"
#include "engine/anim/Tween.h"
#include "engine/core/FrameLoop.h"
#include "engine/display/Image.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/SlowDirectory.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

bool hasNamed(const DisplayObject& object, std::string_view name) {
  if (object.name() == name) return true;
  const auto* sprite = dynamic_cast<const Sprite*>(&object);
  return sprite &&
         std::ranges::any_of(sprite->children(), [&](const auto& child) { return hasNamed(*child, name); });
}

struct Frames {
  double cpuMilliseconds;
  std::int64_t drawn;
};

Frames run(Runtime& runtime, int count) {
  const double cpu = bench::cpuMilliseconds();
  const std::int64_t drawn = runtime.framesDrawn();
  for (int frame = 0; frame < count; ++frame) FrameLoop::current().runFrame();
  return {(bench::cpuMilliseconds() - cpu) / count, runtime.framesDrawn() - drawn};
}

}  // namespace

int main() {
  const bench::XDisplay display;
  const testing::TempFolder saves;
  Options options;
  options.screen = {.size = Size{2048, 1536}, .headless = false, .renderer = RendererKind::OpenGL};
  options.assetsDir = STAND_IN_PACK;
  options.dataDir = saves.path();
  options.firstPictures = app::Tolvanar::firstPictures();
  const auto files = std::make_shared<testing::SlowDirectory>(STAND_IN_PACK);
  files->setLatency("assets/common", 1e6);
  RuntimeOverrides overrides;
  overrides.directory = files;
  overrides.stepped = false;
  Runtime runtime(options, overrides);
  app::Tolvanar::launch();

  // Past the logo, and past the title's own wait, until it stands still.
  FrameLoop& loop = FrameLoop::current();
  while (!hasNamed(runtime.stage(), "title")) loop.runFrame();
  const Duration titleShown = loop.now();
  while (loop.now() < titleShown + fromSeconds(5)) loop.runFrame();
  for (int still = 0; still < 30 && loop.frameCount() < 100000; ++still) {
    if (run(runtime, 1).drawn) still = 0;
  }

  std::vector<double> ratios;
  for (int round = 0; round < 2; ++round) {
    const Frames still = run(runtime, 300);
    const auto picture = runtime.stage().addChild(imageOf(app::EmbedAssets::lionClick()));
    tween(picture, toSeconds(loop.framePeriod()) * 300).x(runtime.stage().stageWidth());
    const Frames moving = run(runtime, 300);
    picture->removeFromParent(true);
    run(runtime, 1);
    ratios.push_back(still.cpuMilliseconds / moving.cpuMilliseconds);
    std::printf(
        "title at %.0f frames a second: still %.3f ms of CPU a frame (%lld of 300 frames drawn), "
        "one picture moving %.3f ms (%lld drawn), ratio %.3f\n",
        loop.frameRate(), still.cpuMilliseconds, static_cast<long long>(still.drawn), moving.cpuMilliseconds,
        static_cast<long long>(moving.drawn), ratios.back());
  }
}
