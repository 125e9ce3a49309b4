// 1000 additive particles over the screen's black, headless at 1024x768 with the offscreen OpenGL renderer:
// the update alone, the update with the vertices built, and a whole frame until its picture is finished
// (glFinish) against SDL drawing the same vertices itself, which is what the graphics driver costs.
#include <SDL.h>

#include "bench/Bench.h"
#include "engine/core/FrameLoop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GpuRenderer.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// White, fading out from the middle.
Ref<Texture> glow(int side) {
  Pixels pixels(side, side, Rgba::of(0xFFFFFF));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double from = distance({x + 0.5, y + 0.5}, {side / 2.0, side / 2.0}) / (side / 2.0);
      pixels.at(x, y).a = static_cast<std::uint8_t>(std::clamp(1 - from, 0.0, 1.0) * 255);
    }
  }
  return Texture::fromPixels(std::move(pixels));
}

// A wide fire: a thousand particles alive at any time, from 24 points across down to 8.
EmitterConfig fire() {
  EmitterConfig c;
  c.maxParticles = 1000, c.lifespan = 2;
  c.sourcePositionVariance = {300, 20};
  c.angle = 270, c.angleVariance = 20, c.speed = 120, c.speedVariance = 40, c.gravity = {0, 20};
  c.startSize = 24, c.startSizeVariance = 8, c.finishSize = 8, c.finishSizeVariance = 4;
  c.startColor = {1, 0.45, 0.1, 0.7}, c.startColorVariance = {0, 0.1, 0.05, 0.1};
  c.finishColor = {0.9, 0.1, 0, 0};
  c.rotationEnd = 180;
  c.blendDestination = 1;
  return c;
}

struct KeepBatch : Painter::Sink {
  void submit(const Batch& batch) override { kept = batch; }
  Batch kept;
};

}  // namespace

int main() {
  Options options;
  options.screen.renderer = RendererKind::OpenGL;
  options.seed = 1;
  Runtime runtime(options);
  bench::printCores();
  Stage& stage = runtime.stage();
  const auto texture = glow(32);
  const auto system = stage.addChild(make<ParticleSystem>(fire(), texture));
  system->setPosition(512, 600);
  system->start();
  FrameLoop& loop = FrameLoop::current();
  for (int frame = 0; frame < 90; ++frame) loop.step(loop.framePeriod());
  std::printf("particles alive: %d\n", system->numParticles());

  ParticleSimulation simulation(system->config());
  simulation.start();
  for (int step = 0; step < 90; ++step) simulation.advance(1 / 30.0, Random::current());
  const double update =
      bench::medianMilliseconds(1000, [&] { simulation.advance(1 / 30.0, Random::current()); });
  KeepBatch sink;
  Painter painter(sink);
  const double built = bench::medianMilliseconds(1000, [&] {
    simulation.advance(1 / 30.0, Random::current());
    painter.setClip(stage.viewport());
    stage.draw(painter, {}, 1);
    painter.flush();
  });
  std::printf("update %.3f ms; update and vertices %.3f ms\n", update, built);

  auto& renderer = dynamic_cast<GpuRenderer&>(Screen::current().requireRenderer());
  std::vector<SDL_Vertex> vertices;
  for (const Vertex& v : sink.kept.vertices)
    vertices.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
  SDL_Texture* raw =
      SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 32, 32);
  SDL_UpdateTexture(raw, nullptr, texture->source().requirePixels().data.data(), 32 * 4);
  SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_ADD);
  SDL_SetTextureScaleMode(raw, SDL_ScaleModeLinear);
  // In turn, so that a drifting machine slows both alike.
  std::vector<double> engine, sdl;
  for (int frame = 0; frame < 300; ++frame) {
    // A headless frame presents and finishes its picture itself.
    engine.push_back(bench::milliseconds([&] { loop.step(loop.framePeriod()); }));
    sdl.push_back(bench::milliseconds([&] {
      SDL_RenderSetClipRect(renderer.sdl(), nullptr);
      SDL_RenderClear(renderer.sdl());
      SDL_RenderGeometry(renderer.sdl(), raw, vertices.data(), static_cast<int>(vertices.size()),
                         sink.kept.indices.data(), static_cast<int>(sink.kept.indices.size()));
      renderer.present();
      renderer.finish();
    }));
  }
  SDL_DestroyTexture(raw);
  std::printf("1000 additive particles at 1024x768, a frame: engine %.2f ms, SDL alone %.2f ms\n",
              bench::median(engine), bench::median(sdl));
}
