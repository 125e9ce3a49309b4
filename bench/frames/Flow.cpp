/*
 * Plays a flow in a fresh game and records each frame's work, along with what the process holds at
 * the scene's start, at its end and after the game is destroyed. Static Registration objects fill
 * the list that flows() returns. In runFlow the flow drives the game through a Play, while a hook
 * run after each frame writes to the same RunResult. The hook is removed before the final wait for
 * loads, so those frames are not measured.
 */
#include "bench/frames/Flow.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Screen.h"

namespace frames {
namespace {

// Built on first use, so a Registration in another file can add its flow whatever the order in
// which statics are initialised. That order also decides the order of the list.
std::vector<Flow>& registry() {
  static std::vector<Flow> all;
  return all;
}

// Freed memory that the allocator keeps would show as growth that no object holds.
double residentMegabytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  // The first two fields are total and resident size in pages: 25600 resident pages of 4096 bytes
  // make 100 megabytes. If the file cannot be read, the result is 0.
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Also once the runtime is gone: objects and textures are counted by the process.
Holding holding(const engine::Runtime* runtime) {
  Holding now;
  now.objects = engine::liveObjects();
  for (const auto& entry : now.objects) now.objectCount += entry.second;
  const engine::TextureCounts textures = engine::textureCounts();
  now.textures = textures.textures;
  now.textureMegabytes = textures.pixelMegabytes + textures.rendererMegabytes;
  // Without a runtime, treeNodes and tweens stay 0.
  if (runtime) {
    const engine::Counters counters = runtime->counters();
    now.treeNodes = counters.treeNodes;
    now.tweens = counters.tweens + counters.delayedCalls;
  }
  now.residentMegabytes = residentMegabytes();
  return now;
}

}  // namespace

Registration::Registration(Flow flow) { registry().push_back(std::move(flow)); }

const std::vector<Flow>& flows() { return registry(); }

// The last call wins: a flow that calls this after the hook has marked its first frame replaces
// that reading.
void Play::sceneStarts() {
  started_ = true;
  result_.atSceneStart = holding(&game.runtime());
}

bool Play::startsAt(const std::string& place) {
  const bool there = game.advanceUntil([&] { return game.place() == place; }, 30);
  EXPECT_TRUE(there) << "never at " << place << ", but at " << game.place();
  // EXPECT_TRUE records the failure but does not return, so the caller has to stop on false.
  if (!there) return false;
  game.waitForLion();
  sceneStarts();
  return true;
}

RunResult runFlow(const Flow& flow, engine::RendererKind renderer, std::optional<engine::Size> asked,
                  const std::function<void(app::Game&)>& afterFrame) {
  const engine::Size size = asked.value_or(flow.size);
  RunResult result;
  {
    app::Game game(flow.save, {.size = size, .renderer = renderer});
    engine::Runtime& runtime = game.runtime();
    Play play(game, result);
    std::int64_t drawn = runtime.framesDrawn();
    game.setAfterFrame([&] {
      if (!play.sceneStarted()) play.sceneStarts();
      const double milliseconds =
          std::chrono::duration<double, std::milli>(engine::FrameLoop::current().lastFrameWork()).count();
      // The exchange returns the count as of the previous frame and stores the new one: 41 then 42
      // means drawn, 42 again means still.
      const bool drew = runtime.framesDrawn() != std::exchange(drawn, runtime.framesDrawn());
      RunResult::Frame frame{.milliseconds = milliseconds, .drew = drew, .loads = runtime.lastFrame().loads()};
      // With no renderer, a frame that draws nothing still counts as work and goes into one of the
      // two lists.
      if (renderer != engine::RendererKind::None && !drew) {
        ++result.stillFrames;
      } else {
        (runtime.lastFrame().loads() ? result.loadMilliseconds : result.playMilliseconds).push_back(milliseconds);
      }
      if (const engine::Renderer* drawing = engine::Screen::current().renderer(); drawing && drew) {
        // In pixels of the screen played on: 393216 changed pixels at 1024x768 give 0.5.
        const double screen = static_cast<double>(size.width) * size.height;
        result.changedScreens.push_back(static_cast<double>(drawing->changedPixels()) / screen);
        result.shadedScreens.push_back(drawing->shadedPixels() / screen);
        frame.changed = result.changedScreens.back();
        frame.shaded = result.shadedScreens.back();
        frame.drawCalls = drawing->drawCalls();
        frame.hiddenShapes = drawing->hiddenShapes();
      }
      result.frames.push_back(frame);
      if (afterFrame) afterFrame(game);
    });
    flow.play(play);
    game.setAfterFrame(nullptr);
    // What the end left loading (such as the next view) would make its counts depend on how fast it loads.
    EXPECT_TRUE(game.advanceUntil([] { return engine::AssetStore::loadsUnderWay() == 0; }))
        << "loads are still under way 30 s after the flow's end";
    result.atEnd = holding(&runtime);
  }
  // Taken outside the block, once the game and its runtime are destroyed, so what is counted here
  // has outlived them.
  result.afterGame = holding(nullptr);
  return result;
}

}  // namespace frames
