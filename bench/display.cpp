// What the display tree costs over handing SDL finished vertices.
#include <SDL.h>

#include "bench/Bench.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/render/GpuRenderer.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// Each submit replaces the one before, so the raw loop repeats the whole stage only if the painter
// hands it over as a single batch.
struct KeepBatch : Painter::Sink {
  void submit(const Batch& batch) override { kept = batch; }
  Batch kept;
};

// Throws the geometry away, which leaves only the walk of the tree and the building of vertices to
// be timed.
struct DropBatch : Painter::Sink {
  void submit(const Batch&) override {}
};

// Flushes last, because the sink's batch is read as soon as this returns.
void paint(Painter& painter, const Stage& stage) {
  painter.setClip(stage.viewport());
  stage.draw(painter, {}, 1);
  painter.flush();
}

// Both x and rotation change on every call, so a timed pass never meets an object as it left it.
void stir(DisplayObject& object) {
  object.setX(object.x() + (object.rotation() > 0 ? 0.1 : -0.1));
  object.setRotation(object.rotation() + 0.05);
}

// Empties the stage first, so a second call does not add to the first one's sprites. The images
// hang under one Sprite at index 0, where timeVertexBuilding looks for them.
void addSprites(Stage& stage, const Texture& atlas, double side) {
  Random& random = Random::current();
  stage.removeChildren(true);
  const auto root = stage.addChild(make<Sprite>());
  for (int i = 0; i < 2000; ++i) {
    // The 16 cells of the 256-pixel atlas in turn: i = 6 takes x = 2 * 64 = 128 and y = 1 * 64 =
    // 64. A side of 64 fills its cell, a side of 8 takes its corner.
    const auto image = root->addChild(
        make<Image>(atlas.subTexture({"", {i % 4 * 64.0, i / 4 % 4 * 64.0, side, side}, {}, false, {}})));
    image->setPosition(random.next() * 1024, random.next() * 768);
    image->setPivot(side / 2, side / 2);
    image->setRotation(random.next() * 2 * pi);
    image->setAlpha(0.8);
  }
}

void compareWithRawLoop(Stage& stage, int side) {
  auto& renderer = dynamic_cast<GpuRenderer&>(Screen::current().requireRenderer());
  const Pixels pixels(256, 256, Rgba::of(0xE0A040, 0.7));
  addSprites(stage, *Texture::fromPixels(pixels), side);

  KeepBatch sink;
  Painter painter(sink);
  paint(painter, stage);
  std::vector<SDL_Vertex> vertices;
  // Converted once, outside the timing, so the raw frames pay for neither the tree nor the
  // copying.
  for (const Vertex& v : sink.kept.vertices)
    vertices.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
  SDL_Texture* texture =
      SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 256);
  SDL_UpdateTexture(texture, nullptr, pixels.data.data(), 256 * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  // Present and finish are timed for both, so the two differ only in how they draw.
  const auto timeFrame = [&](auto draw) {
    return bench::milliseconds([&] {
      draw();
      renderer.present();
      renderer.finish();
    });
  };
  // In turn, so that a drifting machine slows both alike.
  std::vector<double> engine, raw;
  for (int frame = 0; frame < 200; ++frame) {
    engine.push_back(timeFrame([&] { renderer.drawFrame({&stage}); }));
    raw.push_back(timeFrame([&] {
      // The engine's frame used the same SDL renderer just before; a clip left from it would cut
      // the raw geometry.
      SDL_RenderSetClipRect(renderer.sdl(), nullptr);
      SDL_RenderClear(renderer.sdl());
      SDL_RenderGeometry(renderer.sdl(), texture, vertices.data(), static_cast<int>(vertices.size()),
                         sink.kept.indices.data(), static_cast<int>(sink.kept.indices.size()));
    }));
  }
  SDL_DestroyTexture(texture);
  std::printf("2000 sprites %dx%d: engine %.2f ms, raw %.2f ms, ratio %.2f\n", side, side,
              bench::median(engine), bench::median(raw), bench::median(engine) / bench::median(raw));
}

// Needs the sprites that the last compareWithRawLoop left on the stage.
void timeVertexBuilding(Stage& stage) {
  const auto& root = dynamic_cast<Sprite&>(*stage.getChildAt(0));
  DropBatch sink;
  Painter painter(sink);
  std::printf("2000 moving sprites, before the SDL call: %.3f ms\n", bench::medianMilliseconds(1000, [&] {
                for (const auto& child : root.children()) stir(*child);
                paint(painter, stage);
              }));
}

void timeTree() {
  // Four children to a sprite; the leaves are quads.
  std::vector<Ref<DisplayObject>> nodes{make<Sprite>()};
  for (int i = 1; i < 1000; ++i) {
    // The last node's parent is (999 - 1) / 4 = 249, so every parent is one of the first 250
    // nodes, all sprites, and the static_cast below holds.
    nodes.push_back(i < 250 ? Ref<DisplayObject>(make<Sprite>()) : make<Quad>(20, 10));
    nodes[i]->setRotation(i);
    static_cast<Sprite&>(*nodes[(i - 1) / 4]).addChild(nodes[i]);
  }
  // Volatile, so the compiler must store each width and cannot drop the result as unused.
  volatile double width = 0;
  std::printf("1000 moving nodes, update and root bounds: %.3f ms\n", bench::medianMilliseconds(2000, [&] {
                for (const auto& node : nodes) stir(*node);
                width = nodes[0]->bounds().width;
              }));
}

}  // namespace

int main() {
  Options options;
  options.screen.renderer = RendererKind::OpenGL;
  // A fixed seed repeats the sprites' places and angles from run to run.
  options.seed = 1;
  Runtime runtime(options);
  bench::printCores();
  compareWithRawLoop(runtime.stage(), 64);
  compareWithRawLoop(runtime.stage(), 8);
  timeVertexBuilding(runtime.stage());
  timeTree();
}
