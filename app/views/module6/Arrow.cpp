/*
 * Shifts the picture so its right edge, mid-height, is the origin.
 */
#include "app/views/module6/Arrow.h"

namespace app {

Arrow::Arrow(Ref<Image> picture) {
  if (!picture) return;
  picture->setPosition(-picture->width(), -std::floor(picture->height() / 2));
  addChild(std::move(picture));
}

}  // namespace app
