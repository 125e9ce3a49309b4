// 1000 additive particles over the screen's black, headless at 1024x768 with the offscreen OpenGL renderer: a
// whole frame (the update on the clip step, then drawing until the picture is finished, glFinish), and the
// update and the drawing on their own.
#include "bench/Bench.h"
#include "engine/core/FrameLoop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Screen.h"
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

}  // namespace

int main() {
  Options options;
  options.screen.renderer = RendererKind::OpenGL;
  options.seed = 1;
  Runtime runtime(options);
  bench::printCores();
  const auto system = runtime.stage().addChild(make<ParticleSystem>(fire(), glow(32)));
  system->setPosition(512, 600);
  system->start();
  FrameLoop& loop = FrameLoop::current();
  for (int frame = 0; frame < 90; ++frame) loop.step(loop.framePeriod());
  std::printf("particles alive: %d\n", system->numParticles());

  const double frame = bench::medianMilliseconds(300, [&] { loop.step(loop.framePeriod()); });
  ParticleSimulation simulation(system->config());
  simulation.start();
  for (int step = 0; step < 90; ++step) simulation.advance(1 / 30.0, Random::current());
  const double update =
      bench::medianMilliseconds(300, [&] { simulation.advance(1 / 30.0, Random::current()); });
  Renderer& renderer = Screen::current().requireRenderer();
  const double draw = bench::medianMilliseconds(300, [&] {
    renderer.drawFrame({&runtime.stage()});
    renderer.finish();
  });
  std::printf("1000 additive particles at 1024x768: frame %.3f ms (update %.3f ms, drawing %.3f ms)\n", frame,
              update, draw);
}
