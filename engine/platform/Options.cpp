/*
 * Turns the command line into Options in one pass. Flags that stand alone are handled in
 * `parseOptions`; the rest go with the following argument to `setValue`, which answers good, bad
 * or unknown. The first fault is logged and ends the parse with no result. What depends on several
 * flags, the clash of windowed and fullscreen and the default renderer, waits until the loop is
 * over, so the order of those flags does not matter.
 */
#include "engine/platform/Options.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

template <class T>
std::optional<T> numberIn(std::string_view text, T least, T most = std::numeric_limits<T>::max()) {
  T value{};
  // The whole text must be the number: "12a" stops early, a leading space or plus sign is refused,
  // as is a minus for an unsigned type, and overflow comes back as an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
    return std::nullopt;
  return value;
}

// Whether the value is good; none when the flag is not one that takes a value.
std::optional<bool> setValue(Options& options, std::string_view flag, std::string_view value) {
  // The value is stored and then tested, so a refused one is left in `options`; `parseOptions`
  // then returns none instead.
  if (flag == "--data-dir") return !(options.dataDir = value).empty();
  if (flag == "--assets") return !(options.assetsDir = value).empty();
  if (flag == "--album-dir") return !(options.albumDir = value).empty();
  if (flag == "--screenshot") return !(options.screenshot = value).empty();
  // Asks whether there is a number, not whether it is nonzero: "0" is good and differs from no
  // flag.
  if (flag == "--frames") return (options.frames = numberIn<std::int64_t>(value, 0)).has_value();
  if (flag == "--seed") return (options.seed = numberIn<std::uint64_t>(value, 0)).has_value();
  if (flag == "--renderer") {
    options.screen.renderer = value == "opengl" ? RendererKind::OpenGL : RendererKind::Software;
    return value == "opengl" || value == "software";
  }
  if (flag == "--size") {
    // "800x600" gives 800 and 600; "800x600x2" fails, as its second part is "600x2".
    const std::size_t x = value.find('x');
    if (x == value.npos) return false;
    const auto width = numberIn(value.substr(0, x), 1, Pixels::maxSide);
    const auto height = numberIn(value.substr(x + 1), 1, Pixels::maxSide);
    if (width && height) options.screen.size = {*width, *height};
    return width && height;
  }
  return std::nullopt;
}

}  // namespace

const char* const optionsHelp = R"(  --windowed         play in a window (the default)
  --fullscreen       fill the screen
  --size WxH         size of the window (default: the largest 4:3 within 90% of the screen, at least
                     1028x771; headless 1024x768)
  --data-dir DIR     the save folder (default: the user's own folder for this game)
  --assets DIR       the application directory (default: "app" beside the program)
  --album-dir DIR    where photos go (default: "album" in the save folder)
  --headless         no window and no sound
  --renderer KIND    software or opengl (default: opengl in a window, software headless)
  --frames N         run N frames and exit; a headless run does not wait between them
  --screenshot FILE  save the last frame as a PNG
  --seed N           seed of the game's randomness
  --debug-runtime    run as a debugging runtime: WIPES the player list and the current player's progress
  --help             show this text
)";

std::optional<Options> parseOptions(std::span<const std::string_view> arguments) {
  Options options;
  // Whoever asks for help gets it, whatever else the line holds.
  if (std::ranges::find(arguments, "--help") != arguments.end()) {
    options.help = true;
    return options;
  }
  options.screen.headless = false;
  bool windowed = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view flag = arguments[i];
    if (flag == "--windowed") {
      windowed = true;
    } else if (flag == "--fullscreen") {
      options.screen.fullscreen = true;
    } else if (flag == "--headless") {
      options.screen.headless = true;
    } else if (flag == "--debug-runtime") {
      options.debugRuntime = true;
    } else {
      // The next argument is taken whatever it looks like, even another flag. At the end of the
      // line the value is empty, which every flag that takes one refuses.
      const std::string_view value = ++i < arguments.size() ? arguments[i] : "";
      const auto good = setValue(options, flag, value);
      if (!good) logWarning(LogCategory::Platform, "unknown flag \"", flag, "\" (see --help)");
      // An empty optional equals neither true nor false, so an unknown flag skips this message and
      // still returns below.
      if (good == false)
        logWarning(LogCategory::Platform, "bad value \"", value, "\" for ", flag, " (see --help)");
      if (good != true) return std::nullopt;
    }
  }
  if (windowed && options.screen.fullscreen) {
    logWarning(LogCategory::Platform, "--windowed and --fullscreen cannot go together (see --help)");
    return std::nullopt;
  }
  if (options.screen.renderer == RendererKind::None) {
    options.screen.renderer = options.screen.headless ? RendererKind::Software : RendererKind::OpenGL;
  }
  return options;
}

}  // namespace engine
