// Loading a folder of 40 large pictures with all workers and with one.
#include <random>

#include "bench/Bench.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/FrameLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

// Gradients with a little grain, which compress about as painted art does.
Pixels artwork(int width, int height) {
  std::minstd_rand random(1);
  Pixels pixels(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto shade = [&](int base) { return static_cast<std::uint8_t>(base / 8 + random() % 4); };
      pixels.at(x, y) = {shade(x), shade(y), shade(x + y), 255};
    }
  }
  return pixels;
}

void makeFolder(const testing::TempFolder& folder) {
  const Pixels picture = artwork(1024, 768);
  const Bytes png = encodePng(picture), jpeg = encodeJpeg(picture), sheet = encodePng(artwork(2048, 2048));
  for (int i = 0; i < 38; ++i)
    folder.write("a/picture" + std::to_string(i) + (i % 2 ? ".png" : ".jpg"), i % 2 ? png : jpeg);
  for (const std::string name : {"sheet1", "sheet2"}) {
    folder.write("a/" + name + ".png", sheet);
    folder.write("a/" + name + ".xml",
                 "<TextureAtlas><SubTexture name='" + name + "_0' width='512' height='512'/></TextureAtlas>");
  }
}

double timeLoad(const testing::TempFolder& folder, int workers, double& longestFrame) {
  Options options;
  options.assetsDir = folder.path();
  RuntimeOverrides overrides;
  overrides.workerCount = workers;
  Runtime runtime(options, overrides);
  FrameLoop& loop = FrameLoop::current();
  loop.setFrameRate(500);  // so that waiting for the next frame adds little to the time
  const auto store = make<AssetStore>();
  bool done = false;
  // Started inside a frame, so that the frame timer counts that too.
  loop.on(Phase::Input).add(unowned([&] {
    if (loop.frameCount() > 1) return;
    store->enqueue("a");
    store->loadQueue(unowned([&](double ratio) { done = ratio == 1; }));
  }));
  return bench::milliseconds([&] {
    while (!done) {
      loop.runFrame();
      longestFrame =
          std::max(longestFrame, std::chrono::duration<double, std::milli>(loop.lastFrameWork()).count());
    }
  });
}

}  // namespace

int main() {
  const testing::TempFolder folder;
  makeFolder(folder);
  std::vector<double> all, one;
  double longestFrame = 0;
  for (int run = 0; run < 9; ++run) {
    all.push_back(timeLoad(folder, static_cast<int>(std::thread::hardware_concurrency()), longestFrame));
    one.push_back(timeLoad(folder, 1, longestFrame));
  }
  bench::printCores();
  std::printf("all workers %.0f ms, one worker %.0f ms, ratio %.2f; longest frame %.1f ms\n",
              bench::median(all), bench::median(one), bench::median(one) / bench::median(all), longestFrame);
}
