#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/views/components/Prompt.h"
#include "engine/display/TextField.h"
#include "tests/app/Game.h"

namespace app {

// A text bubble as the player sees it: its words and the point it is anchored on.
struct ShownLine {
  std::string text;
  Point at;
  bool operator==(const ShownLine&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const ShownLine& shown) {
  return out << '"' << shown.text << "\" at " << shown.at.x << ", " << shown.at.y;
}

// The text bubbles directly in `view` that are up and not on their way out.
inline std::vector<ShownLine> linesIn(const Sprite& view) {
  std::vector<ShownLine> shown;
  for (const auto& child : view.children()) {
    const auto bubble = std::dynamic_pointer_cast<Prompt>(child);
    if (!bubble || bubble->alpha() < 1) continue;
    const auto text = bubble->numChildren() > 1 ? std::dynamic_pointer_cast<TextField>(bubble->getChildAt(1)) : nullptr;
    shown.push_back({text ? text->text() : "?", bubble->position()});
  }
  return shown;
}

}  // namespace app
