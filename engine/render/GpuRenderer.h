#pragma once

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws through an accelerated SDL renderer, which it owns: one SDL_RenderGeometry call for each batch.
// A picture read from a file lets go of its pixels once uploaded.
class GpuRenderer : public Renderer, public TextureUploader {
 public:
  explicit GpuRenderer(SDL_Renderer* renderer);
  ~GpuRenderer() override;

  Pixels readFrame() override;
  void present() override;
  void finish() override;
  void forgetUploads() override;
  void forgetTargets() override {
    ++targetsLost_;
    shown_.forget();
  }
  TextureUploader* uploader() override { return this; }
  bool prepareNext() override;
  bool holds(const TextureSource& target) const override;
  bool keptLastFrame() const override { return framed_; }
  Pixels readTarget(TextureSource& target) override;

  SDL_Renderer* sdl() const { return renderer_.get(); }

  // Rows that SDL takes the window to have below what the system shows. GL counts rows from the bottom, so
  // unless frames are moved down by them their top would lie above the window.
  void setRowsBelowWindow(int rows) { rowsBelowWindow_ = rows; }

 private:
  struct Upload;

  void endPreparing();
  void makeKeptFrame();
  Size frameSize() override;
  bool beginFrame() override;
  bool beginDrawing(bool whole) override;
  void clearFrame(std::span<const Rect> clears) override;
  bool canDraw(TextureSource& source) override { return uploadOf(source) != nullptr; }
  bool beginCapture(Size size) override;
  Pixels endCapture() override;
  bool beginTarget(TextureSource& target) override;
  void endTarget() override;
  void drawBatch(const Batch& batch, const Rect& clip) override;

  bool isUploaded(const TextureSource& source) const override;
  void upload(TextureSource& source) override;
  SDL_Texture* uploadOf(TextureSource& source);
  void clear(Rgba color);
  Pixels read();

  Ref<SDL_Renderer> renderer_;
  // The frame last drawn, kept so that the next draws only what changed, then copied to the window. Frames
  // drawn whole one after the other, as while a veil fades, and the very first, go straight into the window:
  // the copy would cost them as much again.
  SDL_Texture* frame_ = nullptr;
  Size frameSize_;
  bool framed_ = false;      // the frame being drawn, or the last one, went into it
  bool keptHolds_ = false;   // it holds the last frame drawn
  bool keptAsked_ = false;   // made between frames, before a frame needs it
  bool wholeBefore_ = true;  // the frame before the last one drawn changed whole, or there was none
  int generation_ = 0;
  int targetsLost_ = 0;
  int rowsBelowWindow_ = 0;
  // The ways of drawing prepared so far, and what they are drawn with and into.
  int prepared_ = 0;
  SDL_Texture* preparing_ = nullptr;
  std::vector<SDL_Texture*> preparingTextures_;
};

}  // namespace engine
