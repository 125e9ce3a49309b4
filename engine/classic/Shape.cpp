/*
 * Switches a shape between plain drawing and drawing through a filter that keeps its pictures.
 */
#include "engine/classic/Shape.h"

#include "engine/classic/PictureCache.h"

namespace engine::classic {
namespace {

class Cached : public DrawFilter {
 public:
  void draw(const DisplayObject& object, Painter& painter, const Matrix& matrix,
            double alpha) const override {
    cache_.draw(object, painter, matrix, alpha);
  }

 private:
  mutable PictureCache cache_{4, 0, nullptr};
};

}  // namespace

void Shape::setCacheAsBitmap(bool cached) {
  if (cached == cacheAsBitmap()) return;
  if (!cached) return setFilter(nullptr);
  // Made at the first use and kept when caching is switched off, so its pictures are still there
  // when it is switched on again.
  if (!cache_) cache_ = std::make_shared<const Cached>();
  setFilter(cache_);
}

}  // namespace engine::classic
