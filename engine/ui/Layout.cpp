/*
 * Stacks items along one axis, aligns them across the other and returns the length used, keeping
 * no state.
 */
#include "engine/ui/Layout.h"

namespace engine {

double arrange(const VerticalLayout& layout, std::span<const Ref<DisplayObject>> items, double width) {
  double y = 0;
  for (const auto& item : items) {
    // The alignment counts halves of the free space. In a width of 100 with padding 10, an item 30
    // wide gets x 10, 40 or 70.
    const double x = layout.paddingLeft +
                     (width - layout.paddingLeft - item->width()) * static_cast<int>(layout.align) / 2;
    // A position is where the pivot lies, hence the scaled offset.
    item->setPosition(x + item->pivotX() * item->scaleX(), y + item->pivotY() * item->scaleY());
    y += item->height() + layout.gap;
  }
  return items.empty() ? 0 : y - layout.gap;
}

double arrange(const HorizontalLayout& layout, std::span<const Ref<DisplayObject>> items, double height) {
  double x = 0;
  for (const auto& item : items) {
    const double y = (height - item->height()) * static_cast<int>(layout.align) / 2;
    item->setPosition(x + item->pivotX() * item->scaleX(), y + item->pivotY() * item->scaleY());
    x += item->width() + layout.gap;
  }
  return items.empty() ? 0 : x - layout.gap;
}

}  // namespace engine
