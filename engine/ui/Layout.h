#pragma once

#include <span>

#include "engine/display/DisplayObject.h"
#include "engine/text/TextFormat.h"

namespace engine {

// Items one below the other, `gap` apart, each aligned across the width it is given after `paddingLeft`.
struct VerticalLayout {
  double gap = 0;
  HAlign align = HAlign::Left;
  double paddingLeft = 0;
};

// Items side by side from the left, `gap` apart, each aligned across the height it is given.
struct HorizontalLayout {
  double gap = 0;
  VAlign align = VAlign::Top;
};

// Places the items by their size and pivot from the origin; gives the height (or the width) that they take,
// none for no items.
double arrange(const VerticalLayout& layout, std::span<const Ref<DisplayObject>> items, double width);
double arrange(const HorizontalLayout& layout, std::span<const Ref<DisplayObject>> items, double height);

}  // namespace engine
