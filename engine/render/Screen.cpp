#include "engine/render/Screen.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/GpuRenderer.h"
#include "engine/render/NativeWindow.h"
#include "engine/render/SoftwareRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// What a window brings into the dev build that this program does not own and cannot free. Only system
// libraries are named here, never this program's code.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"     // SDL's session bus, which lives until the process ends
         "leak:libGLX_mesa.so\n";  // Mesa's loader of the GL driver
}
#endif

namespace engine {
namespace {

// Mesa unloads its GL driver when the display closes, and the blocks the driver still points at look leaked
// then, in frames that can no longer be named. Kept loaded, they stay reachable.
void keepGraphicsDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(
      [](dl_phdr_info* module, std::size_t, void*) {
        const std::string_view name = module->dlpi_name;
        if (name.find("/dri/") != name.npos && name.ends_with("_dri.so")) {
          dlopen(module->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
#endif
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

Size displaySize(bool usable) {
  SDL_Rect bounds{};
  if ((usable ? SDL_GetDisplayUsableBounds(0, &bounds) : SDL_GetDisplayBounds(0, &bounds)) == 0)
    return {bounds.w, bounds.h};
  logWarning(LogCategory::Render, "the display's size is unknown: ", SDL_GetError());
  return {};
}

}  // namespace

Size defaultWindowSize(Size usable) {
  // Whole steps of 4x3, so that the window is exactly 4:3.
  const int steps = static_cast<int>(std::min(usable.width * 0.9 / 4, usable.height * 0.9 / 3));
  const int least = 1024 / 4 + 1;
  return {4 * std::max(steps, least), 3 * std::max(steps, least)};
}

Screen::Screen(ScreenOptions options) : options_(std::move(options)), size_(options_.size.value_or(Size{1024, 768})) {
  if (!options_.headless || options_.renderer == RendererKind::OpenGL) openWindow();
  if (options_.renderer != RendererKind::None) requireRenderer();
}

Screen::~Screen() {
  keepGraphicsDriverLoaded();  // whatever loaded it
  close();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Screen::close() {
  renderer_.reset();
  if (window_) SDL_DestroyWindow(std::exchange(window_, nullptr));
}

void Screen::openWindow() {
  if (options_.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start the display");
  videoStarted_ = true;
  if (!options_.headless) size_ = windowSize();
  // Without a display SDL quietly picks its offscreen driver, and the game would run unseen.
  if (!options_.headless && !SDL_GetHint(SDL_HINT_VIDEODRIVER) &&
      std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
    throw std::runtime_error("there is no display to open a window on (--headless runs without one)");
  }
  SDL_StopTextInput();  // on by default, which would let an input method swallow keys

  if (options_.renderer == RendererKind::OpenGL) {
    // No multisampling: it would cost the first frame about 120 ms and every frame much of its time, and
    // filtered pictures gain little from it.
    if (tryWindow(true)) return;
    if (options_.headless) fail("cannot start OpenGL");
    logWarning(LogCategory::Render, "no OpenGL, drawing in software: ", SDL_GetError());
  }
  if (!tryWindow(false)) fail("cannot open a window");
}

Size Screen::windowSize() const {
  // Without a window manager nobody makes a fullscreen window as large as the display, so it opens so.
  if (options_.fullscreen) {
    if (const Size display = displaySize(false); display.width > 0 && display.height > 0) return display;
  }
  return options_.size ? *options_.size : defaultWindowSize(displaySize(true));
}

bool Screen::tryWindow(bool openGL) {
  close();
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (openGL) flags |= SDL_WINDOW_OPENGL;
  if (options_.fullscreen && !options_.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size_.width, size_.height, flags);
  if (!window_ || !openGL) return window_ != nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, options_.headless ? 0 : SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return false;
  renderer_ = std::make_unique<GpuRenderer>(renderer);
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
}

Renderer& Screen::requireRenderer() {
  if (!renderer_) renderer_ = std::make_unique<SoftwareRenderer>(window_);
  return *renderer_;
}

Size Screen::size() const {
  Size size = size_;
  if (!window_) return size;
  SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  // SDL takes a fullscreen window to be as large as the display even where it is not; the system's own
  // window is what shows. It is asked again while the two differ, and whenever SDL's size changes.
  if (size != sdlSize_ || nativeSize_ != sdlSize_) {
    sdlSize_ = size;
    nativeSize_ = nativeWindowSize(window_).value_or(size);
    if (auto* gpu = dynamic_cast<GpuRenderer*>(renderer_.get()))
      gpu->setRowsBelowWindow(std::max(0, sdlSize_.height - nativeSize_.height));
  }
  return nativeSize_;
}

double Screen::pixelDensity() const {
  int width = 0, pixels = 0;
  if (window_) SDL_GetWindowSize(window_, &width, nullptr);
  if (window_) SDL_GetWindowSizeInPixels(window_, &pixels, nullptr);
  return width > 0 && pixels > 0 ? static_cast<double>(pixels) / width : 1;
}

}  // namespace engine
