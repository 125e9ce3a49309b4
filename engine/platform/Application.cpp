/*
 * Answers questions about the device through SDL and the screen, and turns changes of activity and
 * key presses into events.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/render/Screen.h"

namespace engine {

std::string Application::manufacturer() const { return SDL_GetPlatform(); }

Size Application::fullScreenSize() const { return Screen::current().size(); }

void Application::startTextInput(const Rect& caret) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // The caret comes in pixels and SDL wants window units: at density 2, 100 pixels are 50.
  const auto unit = [density = Screen::current().pixelDensity()](double pixels) {
    return static_cast<int>(pixels / density);
  };
  const SDL_Rect area{unit(caret.x), unit(caret.y), unit(caret.width), unit(caret.height)};
  SDL_SetTextInputRect(&area);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Application::stopTextInput() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void Application::setActive(bool active) {
  // Repeating the current state sends nothing.
  if (std::exchange(active_, active) != active) dispatchEventWith(active ? ACTIVATE : DEACTIVATE);
}

void Application::pressKey(Key key) {
  KeyEvent event(key);
  dispatchEvent(event);
  // Listeners come first, so that one can keep Back from exiting by preventing the default.
  if (key == Key::Back && !event.defaultPrevented) exit();
}

}  // namespace engine
