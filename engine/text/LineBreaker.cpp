/*
 * Breaks text greedily: the scan adds up advances, remembers the last permitted break and, on
 * overflow, ends the line there and scans again from that point. Lines are index ranges into the
 * caller's text.
 */
#include "engine/text/LineBreaker.h"

namespace engine {
namespace {

constexpr std::u32string_view closing = U"，。！？、；：”’）》〉」』】〕］｝．…—～·％,.!?;:)]}%";
constexpr std::u32string_view opening = U"“‘（《〈「『【〔［｛([{";

bool isIn(std::u32string_view set, char32_t c) { return set.find(c) != set.npos; }
bool isLatin(char32_t c) { return c > U' ' && c < 0x250; }

// Needs an index of at least 1, which the caller's test `i > begin` ensures.
bool mayBreakBefore(std::u32string_view text, std::size_t index) {
  // Spaces vanish at a wrap, so the punctuation rules look past them.
  std::size_t last = index - 1;
  while (last > 0 && text[last] == U' ') --last;
  if (text[index] == U' ' || isIn(closing, text[index]) || isIn(opening, text[last])) return false;
  return !(isLatin(text[index - 1]) && isLatin(text[index]));
}

}  // namespace

std::vector<TextLine> breakLines(std::u32string_view text, double maxWidth,
                                 const std::function<double(char32_t)>& advance) {
  std::vector<TextLine> lines;
  const auto addLine = [&](std::size_t begin, std::size_t end) {
    double width = 0;
    for (std::size_t i = begin; i < end; ++i) width += advance(text[i]);
    lines.push_back({begin, end, width});
  };

  std::size_t begin = 0, lastBreak = 0;
  double width = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == U'\n') {
      addLine(begin, i);
      begin = ++i;
      width = 0;
      continue;
    }
    if (i > begin && mayBreakBefore(text, i)) lastBreak = i;
    width += advance(text[i]);
    // The first character of a line is taken even if it is too wide; otherwise the scan would
    // never advance. Spaces may overhang, since a wrap trims them.
    if (width <= maxWidth + 1e-6 || i == begin || text[i] == U' ') {
      ++i;
      continue;
    }
    // With "ab cd", advances of 1 and a maximum of 4, "d" overflows: i returns to 3, and the line
    // is trimmed to [0, 2).
    if (lastBreak > begin) i = lastBreak;
    std::size_t end = i;
    while (end > begin && text[end - 1] == U' ') --end;
    addLine(begin, end);
    begin = i;
    width = 0;
  }
  addLine(begin, text.size());
  return lines;
}

}  // namespace engine
