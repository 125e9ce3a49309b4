/*
 * Draws batches into pixel buffers in memory and copies the finished frame to the window's
 * surface. All drawing goes through target_, which points at the frame except while a capture or a
 * texture is being drawn, when it points at that one's pixels. beginFrame sizes the frame to the
 * screen, and clearFrame blackens parts of it.
 */
#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>

#include "engine/display/Rasterizer.h"
#include "engine/render/Screen.h"

namespace engine {

Size SoftwareRenderer::frameSize() { return Screen::current().size(); }

// True means that the last frame's pixels are still there; a change of size gives a new black
// frame and false.
bool SoftwareRenderer::beginFrame() {
  const Size size = frameSize();
  if (frame_.width == size.width && frame_.height == size.height) return true;
  frame_ = Pixels(size.width, size.height, Rgba::of(0x000000));
  return false;
}

void SoftwareRenderer::clearFrame(std::span<const Rect> clears) {
  for (const Rect& part : clears) {
    // A part {-5, 10, 20, 4} becomes {0, 10, 15, 4}, so 15 pixels are filled in each of rows 10 to
    // 13.
    const Rect inside = part.intersection({0, 0, static_cast<double>(frame_.width), static_cast<double>(frame_.height)});
    if (inside.empty()) continue;
    for (int y = static_cast<int>(inside.y); y < static_cast<int>(inside.bottom()); ++y) {
      std::fill_n(&frame_.at(static_cast<int>(inside.x), y), static_cast<int>(inside.width), Rgba::of(0x000000));
    }
  }
}

bool SoftwareRenderer::beginCapture(Size size) {
  capture_ = Pixels(size.width, size.height);
  target_ = &capture_;
  return true;
}

Pixels SoftwareRenderer::endCapture() {
  target_ = &frame_;
  return std::exchange(capture_, {});
}

bool SoftwareRenderer::beginTarget(TextureSource& target) {
  if (target.pixels.width != target.size.width || target.pixels.height != target.size.height) {
    target.setPixels(Pixels(target.size.width, target.size.height));
  } else {
    std::ranges::fill(target.pixels.data, Rgba{});
  }
  target_ = &target.pixels;
  return true;
}

Pixels SoftwareRenderer::readTarget(TextureSource& target) {
  Pixels pixels = target.pixels;
  // Only the copy is divided; the target keeps its pixels as they were drawn.
  pixels.divideByAlpha();
  return pixels;
}

void SoftwareRenderer::drawBatch(const Batch& batch, const Rect& clip) {
  // It draws from the pixels in memory, so it never lets them go.
  rasterize(*target_, batch, clip);
}

void SoftwareRenderer::present() {
  SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!surface) return;
  // The window may have changed size since the frame was drawn, so only the area that both share
  // is copied.
  SDL_ConvertPixels(std::min(surface->w, frame_.width), std::min(surface->h, frame_.height),
                    SDL_PIXELFORMAT_RGBA32, frame_.data.data(), frame_.width * 4, surface->format->format,
                    surface->pixels, surface->pitch);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace engine
