#include "app/views/module1/Cloth2.h"

#include <algorithm>

#include "engine/anim/Ease.h"

namespace app {

void Cloth2::initCloth() {
  if (hat) {
    hat->setPivot(hat->width() / 2, hat->height());
    hat->setY(hatY);
    addChild(hat);
  }
  if (cloth) {
    cloth->setPivot(cloth->width() / 2, 0);
    cloth->setY(clothY);
    addChild(cloth);
  }
}

void Cloth2::playEnter(Point pos) {
  // A quadratic curve passes halfway to its control point at its middle.
  const Point control{(x() + pos.x) / 2, (y() + pos.y) / 2 - 600};
  tween(this, 1).bezier({control, pos}).ease(ease::circOut);
}

void Cloth2::setOffset(double v) {
  offset_ = v;
  const double t = std::clamp((10 * v - 4) / 6, 0.0, 1.0);
  if (hat) {
    hat->setY(hatY + (1 - t) * 100);
    hat->setScale(std::max(0.5, t));
  }
  // At exactly 1 the grey would reach 256.
  const auto g = static_cast<std::uint32_t>(std::min(v, 0.9999) * 192 + 64);
  const std::uint32_t grey = g << 16 | g << 8 | g;
  if (hat) hat->setColor(grey);
  if (cloth) cloth->setColor(grey);
}

}  // namespace app
