#pragma once

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Pixels.h"
#include "engine/core/Geometry.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextFormat.h"

struct _TTF_Font;

namespace engine {

// Text placed in a box, in points. It does not depend on the resolution it is drawn at.
struct TextLayout {
  struct Line : TextLine {
    Point origin;  // top-left
  };
  std::u32string text;
  TextFormat format;
  std::vector<Line> lines;
  double lineHeight = 0;
  Rect bounds;
};

class Font {
 public:
  // None, with a log line, when the file is not a font. `face` picks one face of a collection.
  static std::unique_ptr<Font> open(const std::filesystem::path& file, int face = 0);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  double advance(char32_t character, const TextFormat& format);

  // Text that is taller than the box runs over it rather than being cut.
  TextLayout layOut(std::u32string text, const TextFormat& format, double width, double height);

  // The part `area` of the layout in white, at `scale` pixels per point.
  Pixels rasterize(const TextLayout& layout, const Rect& area, double scale);

 private:
  Font() = default;

  _TTF_Font* measuring_ = nullptr;
  _TTF_Font* drawing_ = nullptr;
  int drawingSize_ = 0;
  std::unordered_map<char32_t, double> advances_;  // in units of the font size
};

}  // namespace engine
