// From the start of a process to its first finished frame, with the offscreen OpenGL renderer: the game, and
// for comparison a program that only opens SDL's renderer and draws one rectangle.
#include <SDL.h>

#include "app/Tolvanar.h"
#include "bench/Bench.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

void announceFrame() {
  std::puts("frame");
  std::fflush(stdout);
}

void startGame(const std::filesystem::path& saves) {
  Options options;
  options.screen.renderer = RendererKind::OpenGL;
  options.assetsDir = STAND_IN_PACK;
  options.dataDir = saves;
  options.frames = 1;
  options.firstPictures = app::Tolvanar::firstPictures();
  Runtime runtime(options);
  app::Tolvanar::launch();
  runtime.run();
  announceFrame();
}

void startBareSdl() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(SDL_CreateWindow("", 0, 0, 1024, 768, SDL_WINDOW_OPENGL), -1, 0);
  SDL_RenderFillRect(renderer, nullptr);
  SDL_RenderPresent(renderer);
  reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))();
  announceFrame();
}

double timeProcess(const std::string& command) {
  FILE* process = nullptr;
  const double time = bench::milliseconds([&] {
    process = popen(("exec " + command).c_str(), "r");
    if (!process || std::fgetc(process) == EOF) std::abort();
  });
  pclose(process);
  return time;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::string_view(argv[1]) == "bare" ? startBareSdl() : startGame(argv[1]);
    return 0;
  }
  const testing::TempFolder saves;
  const std::string self = std::string("'").append(argv[0]).append("' ");
  std::vector<double> game, bare;
  timeProcess(self + saves.path().string());  // fills the driver's shader cache
  for (int run = 0; run < 10; ++run) {
    game.push_back(timeProcess(self + saves.path().string()));
    bare.push_back(timeProcess(self + "bare"));
  }
  bench::printCores();
  std::printf("game: median %.0f ms, maximum %.0f ms\n", bench::median(game), std::ranges::max(game));
  std::printf("bare SDL: median %.0f ms, maximum %.0f ms\n", bench::median(bare), std::ranges::max(bare));
}
