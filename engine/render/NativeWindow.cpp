/*
 * Asks X11 itself for the window's size, past what SDL believes, and gives none elsewhere.
 */
#include "engine/render/NativeWindow.h"

#include <SDL_syswm.h>

namespace engine {

std::optional<Size> nativeWindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, and fails the query without it.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
  return Size{attributes.width, attributes.height};
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace engine
