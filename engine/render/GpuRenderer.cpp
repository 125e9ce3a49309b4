#include "engine/render/GpuRenderer.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

void warn(const char* what) { logWarning(LogCategory::Render, what, ": ", SDL_GetError()); }

// For colours already multiplied by alpha, as a render target's are.
SDL_BlendMode premultipliedBlend() {
  static const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  return mode;
}

// SDL's own additive mode keeps the alpha under it, so what a capture adds on a clear ground would not show.
// Alpha adds too, as colour does when the picture is read back divided by it.
SDL_BlendMode additive() {
  static const SDL_BlendMode mode =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  return mode;
}

// Onto pixels that are black: their colour is not read, which gives what blending onto black gives, and their
// alpha is kept.
SDL_BlendMode ontoBlack() {
  static const SDL_BlendMode mode =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  return mode;
}

}  // namespace

struct GpuRenderer::Upload : TextureSource::Upload {
  ~Upload() override {
    // A renderer takes its textures with it.
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
  }
  std::weak_ptr<SDL_Renderer> owner;
  int generation = 0;
  int targetsLost = 0;             // of a render target, as of its last drawing
  SDL_Texture* texture = nullptr;  // none when the driver refused it
};

GpuRenderer::GpuRenderer(SDL_Renderer* renderer) : renderer_(renderer, SDL_DestroyRenderer) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

namespace {

// Each way of drawing that frames use: a blend, then untextured or a texture of each shape (sides a power of
// two or not, either way round), smoothed or not.
constexpr SDL_BlendMode (*preparedBlends[])() = {
    [] { return SDL_BLENDMODE_NONE; }, [] { return SDL_BLENDMODE_BLEND; }, additive, ontoBlack,
    premultipliedBlend};
constexpr Size preparedShapes[] = {{4, 4}, {3, 3}, {4, 3}, {3, 4}};
constexpr int waysPerBlend = 1 + 2 * static_cast<int>(std::size(preparedShapes));
constexpr int preparedWays = static_cast<int>(std::size(preparedBlends)) * waysPerBlend;

}  // namespace

// A software rasterizer compiles a program for each new combination of blending, smoothing and texture shape
// when it is first drawn: tens of milliseconds, a few even from its disk cache, in whatever frame that is. The
// first frame compiles only what it draws, and each other combination is then drawn once, one a step, in the
// time between frames, into a target of the frames' own pixel format (the driver compiles for each).
bool GpuRenderer::prepareNext() {
  // The first frame goes straight into the window; the picture kept of frames is made after it.
  if (!std::exchange(keptAsked_, true)) {
    makeKeptFrame();
    if (prepared_ < preparedWays) return true;
  }
  if (prepared_ >= preparedWays) return false;
  if (!preparing_) {
    preparing_ = SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 70, 70);
    const Pixels white(4, 4, Rgba::of(0xFFFFFF));
    for (const Size shape : preparedShapes) {
      SDL_Texture* texture =
          SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, shape.width, shape.height);
      if (texture) SDL_UpdateTexture(texture, nullptr, white.data.data(), white.width * 4);
      preparingTextures_.push_back(texture);
    }
  }
  SDL_Texture* const shown = SDL_GetRenderTarget(sdl());
  if (!preparing_ || SDL_SetRenderTarget(sdl(), preparing_) != 0) {
    endPreparing();
    return false;
  }
  const int way = prepared_++;
  const SDL_BlendMode blend = preparedBlends[way / waysPerBlend]();
  const int shape = way % waysPerBlend - 1;  // none: untextured
  SDL_Texture* texture = shape < 0 ? nullptr : preparingTextures_[static_cast<std::size_t>(shape / 2)];
  const SDL_Color color{255, 255, 255, 255};
  // Large enough for whole tiles and their edges.
  const SDL_Vertex corners[] = {
      {{0, 0}, color, {0, 0}}, {{70, 0}, color, {1, 0}}, {{0, 70}, color, {0, 1}}, {{70, 70}, color, {1, 1}}};
  const int indices[] = {0, 1, 2, 1, 2, 3};
  const SDL_Rect area{0, 0, 70, 70};
  SDL_RenderSetClipRect(sdl(), &area);  // frames draw clipped
  if (texture) {
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureScaleMode(texture, shape % 2 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  } else {
    SDL_SetRenderDrawBlendMode(sdl(), blend);
  }
  if (shape < 0 || texture) SDL_RenderGeometry(sdl(), texture, corners, 4, indices, 6);
  SDL_RenderFlush(sdl());  // the driver compiles here; a scale mode would also apply to draws still queued
  SDL_SetRenderTarget(sdl(), shown);
  SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_BLEND);
  if (prepared_ < preparedWays) return true;
  endPreparing();
  return false;
}

void GpuRenderer::endPreparing() {
  prepared_ = preparedWays;
  for (SDL_Texture* texture : std::exchange(preparingTextures_, {})) {
    if (texture) SDL_DestroyTexture(texture);
  }
  if (preparing_) SDL_DestroyTexture(std::exchange(preparing_, nullptr));
}

GpuRenderer::~GpuRenderer() {
  endPreparing();
  if (frame_) SDL_DestroyTexture(frame_);
}

void GpuRenderer::forgetUploads() {
  ++generation_;
  // A new context compiles anew.
  endPreparing();
  prepared_ = 0;
  // The kept frame went with the context.
  if (frame_) SDL_DestroyTexture(std::exchange(frame_, nullptr));
  keptHolds_ = false;
  keptAsked_ = false;
  shown_.forget();
}

bool GpuRenderer::isUploaded(const TextureSource& source) const {
  const auto* known = static_cast<const Upload*>(source.upload.get());
  return known && known->generation == generation_ && known->owner.lock() == renderer_;
}

void GpuRenderer::upload(TextureSource& source) {
  countTextureUpload();
  auto upload = std::make_unique<Upload>();
  upload->owner = renderer_;
  upload->generation = generation_;
  const Pixels& pixels = source.requirePixels();
  SDL_Texture* texture = upload->texture =
      pixels.empty() ? nullptr
                     : SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         pixels.width, pixels.height);
  if (texture && SDL_UpdateTexture(texture, nullptr, pixels.data.data(), pixels.width * 4) != 0) {
    SDL_DestroyTexture(texture);
    texture = upload->texture = nullptr;
  }
  source.takeChangedRows();  // all are in the new copy
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    source.dropPixels();
  } else if (!pixels.empty()) {
    warn("cannot make a texture");
  }
  source.upload = std::move(upload);
}

SDL_Texture* GpuRenderer::uploadOf(TextureSource& source) {
  if (source.renderTarget)
    return holds(source) ? static_cast<Upload*>(source.upload.get())->texture : nullptr;
  if (!isUploaded(source)) upload(source);
  SDL_Texture* texture = static_cast<Upload*>(source.upload.get())->texture;
  // A picture drawn into in memory sends only what has changed since it was last drawn.
  if (const auto rows = source.takeChangedRows(); rows && texture && !source.pixels.empty()) {
    const Pixels& pixels = source.pixels;
    const SDL_Rect area{0, rows->first, pixels.width, rows->second - rows->first};
    if (SDL_UpdateTexture(texture, &area, &pixels.at(0, rows->first), pixels.width * 4) != 0) {
      warn("cannot update a texture");
    }
    countRowUpdate(area.h);
  }
  return texture;
}

bool GpuRenderer::holds(const TextureSource& target) const {
  const auto* known = static_cast<const Upload*>(target.upload.get());
  return isUploaded(target) && known->texture && known->targetsLost == targetsLost_;
}

bool GpuRenderer::beginTarget(TextureSource& target) {
  // Made once, then drawn over again; a lost context took the old one with it.
  if (!isUploaded(target) || !static_cast<Upload*>(target.upload.get())->texture) {
    auto made = std::make_unique<Upload>();
    made->owner = renderer_;
    made->generation = generation_;
    made->texture = SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                      target.size.width, target.size.height);
    if (!made->texture) {
      warn("cannot make a render target");
      return false;
    }
    target.upload = std::move(made);
  }
  auto& held = static_cast<Upload&>(*target.upload);
  if (SDL_SetRenderTarget(sdl(), held.texture) != 0) {
    warn("cannot draw into a texture");
    return false;
  }
  held.targetsLost = targetsLost_;
  clear({});
  return true;
}

void GpuRenderer::endTarget() { SDL_SetRenderTarget(sdl(), nullptr); }

Pixels GpuRenderer::readTarget(TextureSource& target) {
  if (!holds(target)) return {};
  if (SDL_SetRenderTarget(sdl(), static_cast<Upload*>(target.upload.get())->texture) != 0) {
    warn("cannot read a render target");
    return {};
  }
  Pixels pixels = read();
  SDL_SetRenderTarget(sdl(), nullptr);
  pixels.divideByAlpha();
  return pixels;
}

void GpuRenderer::drawBatch(const Batch& batch, const Rect& clip) {
  SDL_Texture* texture = batch.source ? uploadOf(*batch.source) : nullptr;
  if (batch.source && !texture) return;
  const SDL_ScaleMode wanted = batch.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  if (SDL_ScaleMode mode; texture && SDL_GetTextureScaleMode(texture, &mode) == 0 && mode != wanted) {
    SDL_RenderFlush(sdl());  // draws still queued must keep the mode that they were made with
    SDL_SetTextureScaleMode(texture, wanted);
  }
  // Blending what is opaque throughout gives what it draws, at a cost to every pixel.
  const SDL_BlendMode blend = batch.blend == BlendMode::Add                    ? additive()
                              : batch.opaque                                 ? SDL_BLENDMODE_NONE
                              : batch.ontoBlack                              ? ontoBlack()
                              : batch.source && batch.source->renderTarget ? premultipliedBlend()
                                                                           : SDL_BLENDMODE_BLEND;
  if (texture) {
    SDL_SetTextureBlendMode(texture, blend);
  } else {
    SDL_SetRenderDrawBlendMode(sdl(), blend);
  }
  const SDL_Rect area{static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.width),
                      static_cast<int>(clip.height)};
  SDL_RenderSetClipRect(sdl(), &area);
  const Vertex& first = batch.vertices.front();
  constexpr int stride = sizeof(Vertex);
  if (SDL_RenderGeometryRaw(sdl(), texture, &first.x, stride,
                            reinterpret_cast<const SDL_Color*>(&first.color), stride, &first.u, stride,
                            static_cast<int>(batch.vertices.size()), batch.indices.data(),
                            static_cast<int>(batch.indices.size()), sizeof(int)) != 0) {
    warn("cannot draw");
  }
}

Size GpuRenderer::frameSize() {
  Size output;
  SDL_GetRendererOutputSize(sdl(), &output.width, &output.height);
  return output;
}

void GpuRenderer::makeKeptFrame() {
  const Size size = frameSize();
  if (frame_ && size == frameSize_) return;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
  frameSize_ = size;
  keptHolds_ = false;
  if (!frame_) warn("cannot make a texture for the frame");
}

// What the frame is drawn into is picked once it is known whether it changes whole (`beginDrawing`), which
// also tells whether that still holds the last frame.
bool GpuRenderer::beginFrame() { return true; }

bool GpuRenderer::beginDrawing(bool whole) {
  const bool intoWindow = whole && wholeBefore_;
  wholeBefore_ = whole;
  if (!intoWindow) {
    makeKeptFrame();
    if (frame_ && SDL_SetRenderTarget(sdl(), frame_) == 0) {
      framed_ = true;
      return std::exchange(keptHolds_, true);
    }
  }
  // Whole, straight into the window: the first frame, one drawn whole after another that was, and every frame
  // while there is no kept frame.
  framed_ = false;
  keptHolds_ = false;
  SDL_SetRenderTarget(sdl(), nullptr);
  const Size size = frameSize();
  const SDL_Rect moved{0, rowsBelowWindow_, size.width, size.height};
  SDL_RenderSetViewport(sdl(), rowsBelowWindow_ > 0 ? &moved : nullptr);
  return false;
}

void GpuRenderer::clearFrame(std::span<const Rect> clears) {
  // Clearing what is then drawn over costs a write of every pixel. Into the window, the clear takes in the
  // rows below it too, which no drawing reaches.
  const bool intoWindow = SDL_GetRenderTarget(sdl()) == nullptr;
  if (intoWindow && rowsBelowWindow_ > 0) return clear(Rgba::of(0x000000));
  SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl(), 0, 0, 0, 255);
  for (const Rect& part : clears) {
    // SDL's clear would pass over the clipping.
    const SDL_Rect area{static_cast<int>(part.x), static_cast<int>(part.y), static_cast<int>(part.width),
                        static_cast<int>(part.height)};
    SDL_RenderSetClipRect(sdl(), &area);
    SDL_RenderFillRect(sdl(), &area);
  }
}

void GpuRenderer::clear(Rgba color) {
  SDL_RenderSetClipRect(sdl(), nullptr);
  SDL_SetRenderDrawColor(sdl(), color.r, color.g, color.b, color.a);
  SDL_RenderClear(sdl());
}

Pixels GpuRenderer::read() {
  Size size;
  SDL_GetRendererOutputSize(sdl(), &size.width, &size.height);
  Pixels pixels(size.width, size.height);
  if (SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data.data(), size.width * 4) != 0) {
    warn("cannot read the picture back");
    return {};
  }
  return pixels;
}

Pixels GpuRenderer::readFrame() {
  if (framed_) SDL_SetRenderTarget(sdl(), frame_);
  Pixels pixels = read();
  for (Rgba& pixel : pixels.data) pixel.a = 255;
  return pixels;
}

void GpuRenderer::present() {
  if (framed_) {
    SDL_SetRenderTarget(sdl(), nullptr);
    Size output = frameSize();
    const SDL_Rect moved{0, rowsBelowWindow_, output.width, output.height};
    SDL_RenderSetViewport(sdl(), rowsBelowWindow_ > 0 ? &moved : nullptr);
    SDL_RenderSetClipRect(sdl(), nullptr);
    // The rows below the window, which the copy does not reach.
    if (rowsBelowWindow_ > 0) clear(Rgba::of(0x000000));
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    SDL_RenderCopy(sdl(), frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(sdl());
}

void GpuRenderer::finish() {
  if (!SDL_GL_GetCurrentContext()) return;
  if (void* glFinish = SDL_GL_GetProcAddress("glFinish")) reinterpret_cast<void (*)()>(glFinish)();
}

bool GpuRenderer::beginCapture(Size size) {
  SDL_Texture* target =
      SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
  if (!target || SDL_SetRenderTarget(sdl(), target) != 0) {
    warn("cannot draw into a texture");
    if (target) SDL_DestroyTexture(target);
    return false;
  }
  clear({});
  return true;
}

Pixels GpuRenderer::endCapture() {
  Pixels pixels = read();
  SDL_Texture* target = SDL_GetRenderTarget(sdl());
  SDL_SetRenderTarget(sdl(), nullptr);
  SDL_DestroyTexture(target);
  return pixels;
}

}  // namespace engine
