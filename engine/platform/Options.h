#pragma once

#include <filesystem>
#include <span>

#include "engine/render/Screen.h"

namespace engine {

struct Options {
  ScreenOptions screen;
  std::filesystem::path dataDir, assetsDir;
  std::filesystem::path albumDir;  // empty: "album" in the save folder
  std::filesystem::path screenshot;
  // What the first frame shows, as addresses without extension: decoded while the window opens.
  std::vector<std::string> firstPictures;
  std::optional<std::int64_t> frames;
  std::optional<std::uint64_t> seed;
  bool debugRuntime = false;
  bool help = false;
};

// None, with a log line, for an unknown flag or a bad value. Folders that were not given stay empty.
std::optional<Options> parseOptions(std::span<const std::string_view> arguments);

// One line for each flag.
extern const char* const optionsHelp;

}  // namespace engine
