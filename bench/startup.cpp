// From the start of a process to its first finished frame with the OpenGL renderer, headless and in a real
// window (an Xvfb of its own when there is no $DISPLAY): the game against bench/bare, a program of its own
// that opens the same renderer and presents one picture. Runs alternate, so that a drifting machine slows
// both alike.
#include <SDL.h>

#include "app/Tolvanar.h"
#include "bench/Bench.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

void startGame(const std::filesystem::path& saves, bool headless) {
  Options options;
  options.screen.renderer = RendererKind::OpenGL;
  options.screen.headless = headless;
  options.assetsDir = STAND_IN_PACK;
  options.dataDir = saves;
  options.frames = 1;
  options.firstPictures = app::Tolvanar::firstPictures();
  Runtime runtime(options);
  app::Tolvanar::launch();
  runtime.run();
  Screen::current().requireRenderer().finish();
  const Size size = Screen::current().size();
  std::printf("frame %dx%d\n", size.width, size.height);
  std::fflush(stdout);
}

// Milliseconds to the line "frame …", which is handed back.
double timeProcess(const std::string& command, std::string& line) {
  FILE* process = nullptr;
  char text[64] = {};
  const double time = bench::milliseconds([&] {
    process = popen(("exec " + command).c_str(), "r");
    if (!process || !std::fgets(text, sizeof text, process) || !std::string_view(text).starts_with("frame"))
      std::abort();
  });
  pclose(process);
  line = text;
  return time;
}

void compare(const std::string& self, const std::filesystem::path& saves, const char* mode) {
  const std::string game = self + " game '" + saves.string() + "' " + mode;
  std::string line;
  timeProcess(game, line);  // fills the driver's shader cache, and tells the game's window size
  const std::string size = line.substr(6, line.find('\n') - 6);
  const std::string bare = std::string("'") + BARE + "' " + mode + " " + size + " '" + STAND_IN_PACK +
                           "/resources/pictures/logoBG.jpg'";
  std::vector<double> games, bares, ratios;
  for (int run = 0; run < 20; ++run) {
    games.push_back(timeProcess(game, line));
    bares.push_back(timeProcess(bare, line));
    ratios.push_back(games.back() / bares.back());
  }
  std::printf("%s %s: game median %.0f ms, bare SDL median %.0f ms, ratio %.2f (median of the pairs' %.2f)\n",
              mode, size.c_str(), bench::median(games), bench::median(bares),
              bench::median(games) / bench::median(bares), bench::median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "game") {
    startGame(argv[2], std::string_view(argv[3]) == "headless");
    return 0;
  }
  const testing::TempFolder saves;
  const std::string self = std::string("'").append(argv[0]).append("'");
  bench::printCores();
  compare(self, saves.path(), "headless");
  const bench::XDisplay display;
  compare(self, saves.path(), "window");
}
