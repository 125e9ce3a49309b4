#pragma once

#include "engine/display/Canvas.h"

namespace engine::classic {

// Vector shapes of the classic tree.
class Shape : public Canvas {
 public:
  // Cached, the shape is drawn from a picture of it made in memory at the size it is shown, and made again
  // only when its shapes or that size change. It takes the place of a filter.
  bool cacheAsBitmap() const { return cache_ && filter() == cache_; }
  void setCacheAsBitmap(bool cached);

 private:
  Ref<const DrawFilter> cache_;
};

}  // namespace engine::classic
