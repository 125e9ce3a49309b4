// Loading a folder of 40 large pictures with all workers and with one; then, with the offscreen OpenGL
// renderer, the frames of a screen that animates while a folder of 2048x1536 pictures loads, and the memory
// that those pictures take once loaded and drawn.
#include <random>

#include "bench/Bench.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/FrameLoop.h"
#include "engine/display/Image.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

// Gradients with a little grain, which compress about as painted art does.
Pixels artwork(int width, int height) {
  // A fixed seed, so that every run decodes the same pictures.
  std::minstd_rand random(1);
  Pixels pixels(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A shade lasts 8 pixels and the grain adds 0 to 3. Past 255 the cast wraps: a base of 2047
      // gives 255 to 258, and 256 becomes 0.
      const auto shade = [&](int base) { return static_cast<std::uint8_t>(base / 8 + random() % 4); };
      pixels.at(x, y) = {shade(x), shade(y), shade(x + y), 255};
    }
  }
  return pixels;
}

// Makes 40 pictures from three encodings: 19 JPEG at even numbers, 19 PNG at odd ones, and two PNG
// sheets with an atlas of one region each.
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

// Gives the milliseconds from the first frame to the report of a finished load, without the set-up
// of the runtime. longestFrame is only ever raised, so it carries over from call to call.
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
    // The handler runs in every frame; without this the folder would be queued again and again.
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

void makeBigFolder(const testing::TempFolder& folder, int count) {
  const Pixels picture = artwork(2048, 1536);
  const Bytes png = encodePng(picture), jpeg = encodeJpeg(picture);
  for (int i = 0; i < count; ++i)
    folder.write("big/picture" + std::to_string(i) + (i % 2 ? ".png" : ".jpg"), i % 2 ? png : jpeg);
}

// Runs three stages in one runtime: 60 frames of the animation alone, then frames until the load
// is done, then ten with the loaded pictures on the stage. The first gives the frame time to hold
// the second against.
void loadWhileAnimating(const testing::TempFolder& folder, int count) {
  Options options;
  options.screen.renderer = RendererKind::OpenGL;
  options.assetsDir = folder.path();
  RuntimeOverrides overrides;
  overrides.stepped = false;
  Runtime runtime(options, overrides);
  FrameLoop& loop = FrameLoop::current();
  loop.setFrameRate(60);

  // The screen: a hundred pictures that turn, every frame.
  const auto turning = runtime.stage().addChild(make<Sprite>());
  const auto small = Texture::fromPixels(Pixels(64, 64, Rgba::of(0xE0A040)));
  for (int i = 0; i < 100; ++i) {
    const auto image = turning->addChild(make<Image>(small));
    // Ten columns, 100 by 75 apart: picture 37 goes to column 7, row 3, at 750, 265. The pivot is
    // the middle of the 64x64 picture, so it turns in place.
    image->setPosition(i % 10 * 100 + 50, i / 10 * 75 + 40);
    image->setPivot(32, 32);
  }
  loop.on(Phase::EnterFrame).add(unowned([&] {
    for (const auto& child : turning->children()) child->setRotation(child->rotation() + 0.05);
  }));
  std::vector<double> before;
  for (int frame = 0; frame < 60; ++frame) {
    loop.runFrame();
    before.push_back(std::chrono::duration<double, std::milli>(loop.lastFrameWork()).count());
  }

  // Taken after the animation has run, so that the renderer and the small pictures don't count as
  // growth.
  const double residentBefore = bench::residentMegabytes();
  const auto store = make<AssetStore>();
  bool loading = false, done = false;
  loop.on(Phase::Input).add(unowned([&] {
    // True from the second call on, so the folder is queued once.
    if (std::exchange(loading, true)) return;
    store->enqueue("big");
    store->loadQueue(unowned([&](double ratio) { done = ratio == 1; }));
  }));
  std::vector<double> frames;
  while (!done) {
    loop.runFrame();
    frames.push_back(std::chrono::duration<double, std::milli>(loop.lastFrameWork()).count());
  }
  const double longestUpload =
      std::chrono::duration<double, std::milli>(Screen::current().renderer()->uploader()->longestUpload())
          .count();
  // A frame is allowed the longest single upload on top of two median frames: a median of 3 ms and
  // an upload of 9 ms allow 15 ms. The verdict is only printed and does not change the exit code.
  const double longest = std::ranges::max(frames), median = bench::median(frames);
  std::printf(
      "%d pictures of 2048x1536 while 100 pictures turn at 60 frames a second (a frame %.1f ms before): "
      "%zu frames, longest %.1f ms, median %.1f ms, longest single upload %.1f ms; the longest frame is %s "
      "the longest upload and two median frames (%.1f ms)\n",
      count, bench::median(before), frames.size(), longest, median, longestUpload,
      longest <= longestUpload + 2 * median ? "within" : "OVER", longestUpload + 2 * median);

  for (const auto& texture : store->getTextures("picture"))
    runtime.stage().addChild(make<Image>(texture))->setScale(0.1);
  for (int frame = 0; frame < 10; ++frame) loop.runFrame();
  // 12 pictures make 144 MB, at 4 bytes a pixel. The 2048.0 makes the product a double; as an int
  // it would overflow from 171 pictures.
  const double decoded = count * 2048.0 * 1536 * 4 / (1 << 20);
  const double grown = bench::residentMegabytes() - residentBefore;
  const TextureCounts textures = runtime.counters().textures;
  std::printf(
      "resident memory after loading and drawing them: %.0f MB more for %.0f MB of decoded pictures, %.2fx "
      "(textures: %.0f MB of pixels in memory, %.0f MB on the renderer)\n",
      grown, decoded, grown / decoded, textures.pixelMegabytes, textures.rendererMegabytes);
}

}  // namespace

int main() {
  bench::printCores();
  const testing::TempFolder folder;
  makeFolder(folder);
  makeBigFolder(folder, 12);
  // The memory figures come first, before the 18 other loads can leave freed memory with the
  // process.
  loadWhileAnimating(folder, 12);
  std::vector<double> all, one;
  double longestFrame = 0;
  // All workers and one take turns, so that a machine that slows down over time hurts both alike.
  // Nine is odd, which gives the median a true middle run.
  for (int run = 0; run < 9; ++run) {
    all.push_back(timeLoad(folder, engine::WorkerPool::usableCpus(), longestFrame));
    one.push_back(timeLoad(folder, 1, longestFrame));
  }
  std::printf(
      "without a renderer, 40 pictures: all workers %.0f ms, one worker %.0f ms, ratio %.2f; longest frame "
      "%.1f ms\n",
      bench::median(all), bench::median(one), bench::median(one) / bench::median(all), longestFrame);
}
