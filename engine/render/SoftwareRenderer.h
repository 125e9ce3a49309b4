#pragma once

#include <utility>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {

// Draws the same batches in memory, by OpenGL's rules and with the same result on every machine. SDL's own
// software renderer is no use for this: in 2.26 it overflows and crashes on a triangle as large as the
// screen.
class SoftwareRenderer : public Renderer {
 public:
  // Without a window the frames are only there to be read.
  explicit SoftwareRenderer(SDL_Window* window) : window_(window) {}

  Pixels readFrame() override { return frame_; }
  void present() override;
  // A render target's pixels are in memory, which nothing loses.
  bool holds(const TextureSource& target) const override { return !target.pixels.empty(); }
  Pixels readTarget(TextureSource& target) override;

 private:
  Size frameSize() override;
  bool beginFrame() override;
  void clearFrame(std::span<const Rect> clears) override;
  bool beginCapture(Size size) override;
  Pixels endCapture() override;
  bool beginTarget(TextureSource& target) override;
  void endTarget() override { target_ = &frame_; }
  void drawBatch(const Batch& batch, const Rect& clip) override;
  bool canDraw(TextureSource& source) override { return !source.requirePixels().empty(); }

  SDL_Window* window_;
  Pixels frame_, capture_;
  Pixels* target_ = &frame_;  // what is being drawn into
};

}  // namespace engine
