#pragma once

#include "engine/classic/PictureCache.h"

namespace engine::classic {

// Blurs what an object draws: a box `blurX` by `blurY` pixels of its target wide, run `quality` times (1 is
// the lowest quality). The blurred pictures are made in memory, so an object is blurred alike on the screen
// and drawn into a bitmap. One filter may serve many objects.
class BlurFilter : public DrawFilter {
 public:
  explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1);

  double blurX() const { return blurX_; }
  double blurY() const { return blurY_; }
  int quality() const { return quality_; }

  void draw(const DisplayObject& object, Painter& painter, const Matrix& matrix, double alpha) const override;

  // Blurred pictures made so far: one for each new size or look, then kept for the next drawings.
  std::int64_t picturesMade() const { return cache_.picturesMade(); }

 private:
  void blur(Pixels& pixels) const;

  double blurX_, blurY_;
  int quality_;
  mutable PictureCache cache_;
};

}  // namespace engine::classic
