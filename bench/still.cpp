// What a still screen costs, in a real window (an Xvfb of its own when there is no $DISPLAY) at 2048x1536:
// the process's CPU time of each frame that draws nothing over 300 frames of a page that waits for the
// player, against 300 frames of the same page with one picture tweened across it. The pages: the title, held there by an "assets/common"
// that never arrives; the map; the dressing room (Scene 12) waiting for a tap; the study (Scene 22).
#include "app/EmbedAssets.h"
#include "app/Tolvanar.h"
#include "bench/Bench.h"
#include "engine/anim/Tween.h"
#include "engine/core/FrameLoop.h"
#include "engine/display/Image.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/Stores.h"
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

struct Page {
  const char* name;
  const char* lastScene;  // none: the title
  const char* shownBy;    // the name of an object on the page once it is up
  double settleSeconds;   // its lines and openings, after which it waits for the player
};

void measure(const Page& page) {
  const testing::TempFolder saves;
  Options options;
  options.screen = {.size = Size{2048, 1536}, .headless = false, .renderer = RendererKind::OpenGL};
  options.assetsDir = STAND_IN_PACK;
  options.dataDir = saves.path();
  options.firstPictures = app::Tolvanar::firstPictures();
  const auto files = std::make_shared<testing::SlowDirectory>(STAND_IN_PACK);
  if (!page.lastScene) files->setLatency("assets/common", 1e6);
  RuntimeOverrides overrides;
  overrides.directory = files;
  overrides.stepped = false;
  Runtime runtime(options, overrides);
  if (page.lastScene) Stores::current().open("userdata0")->set("lastScene", page.lastScene);
  app::Tolvanar::launch();

  // Until the page is up, past its own openings.
  FrameLoop& loop = FrameLoop::current();
  while (!hasNamed(runtime.stage(), page.shownBy) && loop.frameCount() < 100000) loop.runFrame();
  const Duration shown = loop.now();
  while (loop.now() < shown + fromSeconds(page.settleSeconds)) loop.runFrame();

  for (int round = 0; round < 2; ++round) {
    // Each frame by itself: a page may stand still between the moments its own animations run.
    double stillCpu = 0, drawnCpu = 0;
    int stillFrames = 0;
    for (int frame = 0; frame < 300; ++frame) {
      const Frames one = run(runtime, 1);
      (one.drawn ? drawnCpu : stillCpu) += one.cpuMilliseconds;
      stillFrames += one.drawn ? 0 : 1;
    }
    const auto picture = runtime.stage().addChild(imageOf(app::EmbedAssets::lionClick()));
    tween(picture, toSeconds(loop.framePeriod()) * 300).x(runtime.stage().stageWidth());
    const Frames moving = run(runtime, 300);
    picture->removeFromParent(true);
    run(runtime, 1);
    const double still = stillFrames ? stillCpu / stillFrames : 0;
    std::printf(
        "%s at %.0f frames a second: %d of 300 frames still, %.3f ms of CPU each; the others %.3f ms; "
        "one picture moving %.3f ms (%lld drawn); still/moving %.3f\n",
        page.name, loop.frameRate(), stillFrames, still, 300 - stillFrames ? drawnCpu / (300 - stillFrames) : 0,
        moving.cpuMilliseconds, static_cast<long long>(moving.drawn), still / moving.cpuMilliseconds);
  }
}

}  // namespace

int main() {
  const bench::XDisplay display;
  for (const Page& page : {Page{"title", nullptr, "title", 5}, Page{"map", "61map", "mapBG", 8},
                           Page{"scene 12 waiting for a tap", "12", "scene12", 1},
                           Page{"scene 22", "22", "scene22", 2}}) {
    measure(page);
  }
}
