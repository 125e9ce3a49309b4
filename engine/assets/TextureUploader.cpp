/*
 * Uploads a texture only while the frame's share of time lasts, foreseeing the cost from the last
 * upload's time per pixel.
 */
#include "engine/assets/TextureUploader.h"

#include "engine/core/FrameLoop.h"

namespace engine {

bool TextureUploader::uploadWithinBudget(TextureSource& source) {
  if (isUploaded(source)) return true;
  const FrameLoop& loop = FrameLoop::current();
  // The first call in another frame starts again with nothing spent.
  if (std::exchange(frame_, loop.frameCount()) != loop.frameCount()) spent_ = {};
  const double pixels = static_cast<double>(source.size.width) * source.size.height;
  const auto budget = std::chrono::duration_cast<std::chrono::nanoseconds>(loop.framePeriod()) / 4;
  const std::chrono::nanoseconds foreseen(static_cast<std::int64_t>(pixels * nanosecondsPerPixel_));
  // With nothing spent yet the forecast is ignored, or a picture dearer than the whole budget
  // would be put off at every frame.
  if (spent_ > std::chrono::nanoseconds::zero() && spent_ + foreseen > budget) return false;

  const auto start = std::chrono::steady_clock::now();
  upload(source);
  const std::chrono::nanoseconds took = std::chrono::steady_clock::now() - start;
  // Never zero, so that a frame's first upload always counts as time spent.
  spent_ += std::max(took, std::chrono::nanoseconds(1));
  longest_ = std::max(longest_, took);
  if (pixels > 0) nanosecondsPerPixel_ = static_cast<double>(took.count()) / pixels;
  return true;
}

}  // namespace engine
