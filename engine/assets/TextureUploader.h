#pragma once

#include <chrono>

#include "engine/assets/Texture.h"

namespace engine {

// Puts textures on the renderer before they are first drawn, so that no frame of a scene pays for a new
// picture. Uploads of one frame stop at a quarter of the frame's time, but one is always let through.
// A renderer that keeps copies of its own registers one with `Assets`.
class TextureUploader {
 public:
  virtual ~TextureUploader() = default;

  // Whether the renderer has the texture now: false when this frame has no time left for it.
  bool uploadWithinBudget(TextureSource& source);

  // The slowest single upload so far, timed on the main thread.
  std::chrono::nanoseconds longestUpload() const { return longest_; }

 protected:
  virtual bool isUploaded(const TextureSource& source) const = 0;
  virtual void upload(TextureSource& source) = 0;

 private:
  std::int64_t frame_ = -1;
  std::chrono::nanoseconds spent_{}, longest_{};
  double nanosecondsPerPixel_ = 0;  // of the last upload, to foresee the next
};

}  // namespace engine
