// The frame in which a built-in music first plays, decoded on the main thread, through SDL_mixer on its
// dummy device: the game's longest music, and the longest soundtrack of the cut-scenes.
#include <SDL.h>

#include "app/controllers/SoundManager.h"
#include "app/sound/SoundAssets.h"
#include "bench/Bench.h"
#include "engine/assets/Assets.h"
#include "engine/core/FrameLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/MixerBackend.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

double frameMilliseconds() {
  return std::chrono::duration<double, std::milli>(FrameLoop::current().lastFrameWork()).count();
}

// The work of the frame that plays `id` first, and of an idle frame after it.
std::pair<double, double> firstPlay(const testing::TempFolder& saves, const std::string& id) {
  Options options;
  options.screen.headless = true;
  options.assetsDir = STAND_IN_PACK;
  options.dataDir = saves.path();
  RuntimeOverrides overrides;
  overrides.sound = std::make_shared<MixerBackend>();
  Runtime runtime(options, overrides);
  FrameLoop& loop = FrameLoop::current();
  std::string playNow;
  loop.on(Phase::Input).add(unowned([&] {
    if (playNow.empty()) return;
    if (app::SoundAssets::isMusic(playNow)) {
      app::SoundAssets::playBGM(playNow);
    } else {
      SoundPlayer::current().play(Assets::current().embeddedSound(playNow), 0, 999);
    }
    playNow.clear();
  }));
  app::SoundAssets::init();
  playNow = "buttonclick";  // opens the device, as "dang" does on the title
  loop.runFrame();
  loop.runFrame();
  playNow = id;
  loop.runFrame();
  const double playing = frameMilliseconds();
  loop.runFrame();
  return {playing, frameMilliseconds()};
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  const testing::TempFolder saves;
  bench::printCores();
  for (const std::string id : {"main", "introSoundtrack"}) {
    std::vector<double> playing, idle;
    for (int run = 0; run < 7; ++run) {
      const auto [first, after] = firstPlay(saves, id);
      playing.push_back(first);
      idle.push_back(after);
    }
    std::printf("%s: first frame median %.1f ms (maximum %.1f ms); the next frame %.2f ms\n", id.c_str(),
                bench::median(playing), std::ranges::max(playing), bench::median(idle));
  }
}
