/*
 * Puts two text fields on a screen it does not own and rewrites them at each change of spread.
 */
#include "app/views/global/books/components/PageLabels.h"

#include "app/models/FontVo.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;
constexpr double labelHeight = 30, labelBottom = 18;

}  // namespace

void PageLabels::add(Sprite& screen, double viewWidth, double viewHeight) {
  // A second call keeps the labels there are, so the caller may add before every `show`.
  if (left_) return;
  const TextFormat format{.font = FontVo::DURVAN_FONT, .size = 22, .color = ink};
  left_ = screen.addChild(make<TextField>(viewWidth / 2, labelHeight, "", format));
  right_ = screen.addChild(make<TextField>(viewWidth / 2, labelHeight, "", format));
  // In a view 664 high the top is 664 - 30 - 18 = 616.
  left_->setPosition(0, viewHeight - labelHeight - labelBottom);
  right_->setPosition(viewWidth / 2, viewHeight - labelHeight - labelBottom);
  left_->setTouchable(false);
  right_->setTouchable(false);
}

void PageLabels::show(int spread, int spreads) {
  if (!left_) return;
  // Spread 3 of 10 reads "7 / 20" and "8 / 20".
  const std::string of = " / " + std::to_string(2 * spreads);
  left_->setText(std::to_string(2 * spread + 1) + of);
  right_->setText(std::to_string(2 * spread + 2) + of);
}

void PageLabels::remove() {
  // Clearing the field lets `add` make new labels later.
  if (left_) std::exchange(left_, nullptr)->removeFromParent(true);
  if (right_) std::exchange(right_, nullptr)->removeFromParent(true);
}

}  // namespace app
