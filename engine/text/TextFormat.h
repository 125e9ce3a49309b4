/*
 * Plain settings for drawing and placing a text, compared member by member.
 */
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The order of the enumerators matters: arrange uses their values as factors.
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextFormat {
  std::string font{};
  double size = 12;
  std::uint32_t color = 0x000000;
  bool bold = false;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Center;
  double leading = 0;  // extra space between lines
  bool wordWrap = true;

  bool operator==(const TextFormat&) const = default;
};

}  // namespace engine
