#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>

#include "engine/display/Rasterizer.h"
#include "engine/render/Screen.h"

namespace engine {

void SoftwareRenderer::beginFrame() {
  const Size size = Screen::current().size();
  target_ = Pixels(size.width, size.height, Rgba::of(0x000000));
}

bool SoftwareRenderer::beginCapture(Size size) {
  target_ = Pixels(size.width, size.height);
  return true;
}

void SoftwareRenderer::drawBatch(const Batch& batch, const Rect& clip) {
  // It draws from the pixels in memory, so it never lets them go.
  rasterize(target_, batch, clip);
}

void SoftwareRenderer::present() {
  SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!surface) return;
  SDL_ConvertPixels(std::min(surface->w, target_.width), std::min(surface->h, target_.height),
                    SDL_PIXELFORMAT_RGBA32, target_.data.data(), target_.width * 4, surface->format->format,
                    surface->pixels, surface->pitch);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace engine
