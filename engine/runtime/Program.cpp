/*
 * Carries the program from the command line to its exit code. It completes the options, makes sure
 * of the application directory, builds the Runtime, calls `start`, runs the loop and then saves a
 * screenshot if one was asked for. A bad command line gives 2, a std::runtime_error or an unsaved
 * screenshot 1, and a run that ends well 0.
 */
#include "engine/runtime/Program.h"

#include <SDL.h>

#include <cstdio>
#include <thread>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/InstallCheck.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Takes over a string that SDL allocated: it is copied, then freed. A null one throws `problem`.
std::filesystem::path takePath(char* path, const char* problem) {
  if (!path) throw std::runtime_error(problem);
  const std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

std::vector<InstalledFile> readInstallList(const std::filesystem::path& folder) {
  const auto list = folder / installListName;
  std::error_code ignored;
  // The error code keeps exists() from throwing, so a folder that cannot be looked at gets the
  // message below too.
  const auto text = std::filesystem::exists(list, ignored) ? readFile(list) : std::nullopt;
  if (!text) {
    throw std::runtime_error(folder.string() + " is no application directory: it has no list of installed files (" +
                             std::string(installListName) + ")");
  }
  return parseInstallList(*text);
}

}  // namespace

int runProgram(int argc, char** argv, const std::string& name, const std::vector<std::string>& firstPictures,
               const std::function<void()>& start) {
  // Leaves out the program's name; with argc 0 the range is empty instead of starting past its
  // end.
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  auto options = parseOptions(arguments);
  if (!options) return 2;
  if (options->help) {
    std::printf("Usage: %s [flags]\n\n%s", argv[0], optionsHelp);
    return 0;
  }

  int exitCode = 0;
  try {
    options->screen.title = name;
    options->firstPictures = firstPictures;
    if (options->assetsDir.empty()) {
      options->assetsDir =
          takePath(SDL_GetBasePath(), "cannot find the program's folder; pass --assets") / "app";
    }
    if (!std::filesystem::is_directory(options->assetsDir)) {
      throw std::runtime_error("there is no application directory " + options->assetsDir.string());
    }
    // Declared before the thread below, which reads it by reference: the jthread is destroyed
    // first, and its destructor asks it to stop and waits for it.
    const auto installed = readInstallList(options->assetsDir);
    if (options->dataDir.empty()) {
      options->dataDir =
          takePath(SDL_GetPrefPath("", name.c_str()), "cannot make the save folder; pass --data-dir");
    }
    Runtime runtime(*options);
    start();
    // Reading the whole install takes a while, so it waits until the first frame is on the screen, and
    // the game does not wait for it: it stops when the game ends.
    std::jthread check;
    runtime.run([&] {
      check = std::jthread([directory = AppDirectory(options->assetsDir), &installed](std::stop_token stop) {
        checkInstall(directory, installed, stop);
      });
    });
    if (!options->screenshot.empty() && !savePng(runtime.screenshot(), options->screenshot)) exitCode = 1;
  } catch (const std::runtime_error& error) {
    logWarning(LogCategory::Platform, error.what());
    exitCode = 1;
  }
  // The Runtime ended with the try block, so nothing of it uses SDL after this.
  SDL_Quit();
  return exitCode;
}

}  // namespace engine
