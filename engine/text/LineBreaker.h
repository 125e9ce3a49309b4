#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
  std::size_t begin = 0, end = 0;  // without the line break and the spaces at a wrap
  double width = 0;
};

// Breaks text into lines no wider than `maxWidth`: at every "\n" and between characters, but not inside a
// Latin word, before closing punctuation or after opening punctuation, unless nothing else fits.
// There is always at least one line.
std::vector<TextLine> breakLines(std::u32string_view text, double maxWidth,
                                 const std::function<double(char32_t)>& advance);

}  // namespace engine
