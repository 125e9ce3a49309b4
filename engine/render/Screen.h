#pragma once

#include "engine/core/Service.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {

enum class RendererKind { None, Software, OpenGL };

// The size a window opens at when none is asked for: the largest 4:3 within 90% of the display's usable area,
// and larger than 1024x768. Exactly the design size is a case of its own for the game's layout, which a player
// meets only by asking for it.
Size defaultWindowSize(Size usable);

struct ScreenOptions {
  // None: 1024x768 headless, `defaultWindowSize` for a window.
  std::optional<Size> size;
  bool headless = true;
  bool fullscreen = false;
  RendererKind renderer = RendererKind::None;
  std::string title{};
};

// What frames are drawn on: a window, a picture in memory, or nothing at all.
class Screen : public Service<Screen> {
 public:
  // Throws std::runtime_error when the window or renderer asked for cannot be had.
  explicit Screen(ScreenOptions options);
  ~Screen();

  // In device pixels.
  Size size() const;
  // Device pixels per unit of SDL's mouse coordinates.
  double pixelDensity() const;
  // Headless screens only; a window is resized by its user.
  void resize(Size size) {
    size_ = size;
    invalidate();
  }

  // The next frame must be drawn even if nothing on the stages has changed: the window was uncovered or
  // resized, or the graphics context lost what was drawn.
  void invalidate() { invalidated_ = true; }
  bool takeInvalidation() { return std::exchange(invalidated_, false); }

  // None in logic tests.
  Renderer* renderer() { return renderer_.get(); }
  // Starts the software renderer if there is none.
  Renderer& requireRenderer();

 private:
  // For a window: the display's for fullscreen, else the one asked for or the default.
  Size windowSize() const;
  void openWindow();
  bool tryWindow(bool openGL);
  void close();

  ScreenOptions options_;
  Size size_;
  mutable Size sdlSize_, nativeSize_;  // of the window, as last asked
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool invalidated_ = true;
};

}  // namespace engine
