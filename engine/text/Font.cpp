/*
 * Measures, lays out and draws text with SDL_ttf through two handles on the same face. The
 * measuring handle stays at one size and its results are scaled, so line breaks do not depend on
 * the drawing scale; the drawing handle is resized as needed. layOut places the lines in text
 * units, and rasterize turns that layout into pixels, stepping by the same advances.
 */
#include "engine/text/Font.h"

#include <SDL_ttf.h>

#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int measuringSize = 256;
// Bold is the glyph smeared sideways by this share of the size. SDL_ttf's own tenth clogs Chinese strokes.
constexpr double boldSmear = 1.0 / 26;

// Adds the glyph's coverage to the alpha of `target`, smeared `smear` pixels to the right.
void stamp(Pixels& target, const SDL_Surface& glyph, int left, int top, double smear) {
  // A smear of 1.5 draws the glyph at shifts 0, 1 and 2 with weights 1, 1 and 0.5. A smear of 0
  // draws it once at full weight.
  for (int shift = 0; shift < smear + 1; ++shift) {
    const double weight = std::min(1.0, smear + 1 - shift);
    // Both loops are clipped to the target, as a glyph may begin before its edge or reach past it.
    for (int y = std::max(0, -top); y < std::min(glyph.h, target.height - top); ++y) {
      const auto* row = static_cast<const Uint32*>(glyph.pixels) + y * (glyph.pitch / 4);
      const int start = left + shift;
      for (int x = std::max(0, -start); x < std::min(glyph.w, target.width - start); ++x) {
        auto& alpha = target.at(start + x, top + y).a;
        // The sum stops at 255, because overlapping copies would otherwise wrap around to nearly
        // transparent.
        alpha = static_cast<std::uint8_t>(std::min(255.0, alpha + (row[x] >> 24) * weight));
      }
    }
  }
}

// Alignment 0 leaves no offset, 1 gives half the spare room and 2 all of it: 0, 5 or 10 of 10.
// Text larger than its box gives a negative offset.
double alignedOffset(double spare, int alignment) { return spare * alignment / 2; }

}  // namespace

std::unique_ptr<Font> Font::open(const std::filesystem::path& file, int face) {
  TTF_Init();  // counted; the destructor balances it
  std::unique_ptr<Font> font(new Font);
  font->measuring_ = TTF_OpenFontIndex(file.c_str(), measuringSize, face);
  font->drawing_ = TTF_OpenFontIndex(file.c_str(), measuringSize, face);
  if (!font->measuring_ || !font->drawing_) {
    logWarning(LogCategory::Render, "cannot open the font ", file.string(), ": ", TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font->drawing_, TTF_HINTING_LIGHT);
  return font;
}

Font::~Font() {
  TTF_CloseFont(measuring_);
  TTF_CloseFont(drawing_);
  TTF_Quit();
}

double Font::advance(char32_t character, const TextFormat& format) {
  if (character < U' ') return 0;
  // Caches the advance per character as a share of the font size: 128 pixels at 256 is stored as
  // 0.5 and gives 10 at size 20. Bold does not widen it.
  const auto [entry, isNew] = advances_.try_emplace(character);
  if (isNew) {
    int pixels = 0;
    TTF_GlyphMetrics32(measuring_, character, nullptr, nullptr, nullptr, nullptr, &pixels);
    entry->second = static_cast<double>(pixels) / measuringSize;
  }
  return entry->second * format.size;
}

TextLayout Font::layOut(std::u32string text, const TextFormat& format, double width, double height) {
  TextLayout layout{
      std::move(text), format, {}, format.size * TTF_FontHeight(measuring_) / measuringSize, {}};
  const auto lines = breakLines(layout.text, format.wordWrap ? width : HUGE_VAL,
                                [&](char32_t c) { return advance(c, format); });
  const double pitch = layout.lineHeight + format.leading;
  // Leading counts only between lines: three lines of 12 with a leading of 3 take 3 * 15 - 3 = 42.
  const double textHeight = static_cast<double>(lines.size()) * pitch - format.leading;
  double y = alignedOffset(height - textHeight, static_cast<int>(format.vAlign));
  Extent extent;
  for (const TextLine& line : lines) {
    const double x = alignedOffset(width - line.width, static_cast<int>(format.hAlign));
    layout.lines.push_back({line, {x, y}});
    extent.add(Rect{x, y, line.width, layout.lineHeight});
    y += pitch;
  }
  layout.bounds = extent.rect();
  return layout;
}

Pixels Font::rasterize(const TextLayout& layout, const Rect& area, double scale) {
  const auto side = [&](double points) {
    // The small subtraction keeps a rounding error just above a whole number from adding a pixel.
    return static_cast<int>(std::clamp<double>(std::ceil(points * scale - 1e-6), 0, Pixels::maxSide));
  };
  // White throughout and fully transparent; stamp raises only the alpha.
  Pixels pixels(side(area.width), side(area.height), {255, 255, 255, 0});
  const int size = std::clamp(static_cast<int>(std::lround(layout.format.size * scale)), 1, 1024);
  // Resizing makes SDL_ttf drop its cached glyphs, so it is done only when the size changes.
  if (std::exchange(drawingSize_, size) != size) TTF_SetFontSize(drawing_, size);

  for (const auto& line : layout.lines) {
    double x = line.origin.x;
    const auto top = static_cast<int>(std::lround((line.origin.y - area.y) * scale));
    // The step is in the loop header so that characters skipped by continue still take up their
    // width.
    for (std::size_t i = line.begin; i < line.end; x += advance(layout.text[i++], layout.format)) {
      const char32_t character = layout.text[i];
      if (character <= U' ') continue;
      SDL_Surface* glyph = TTF_RenderGlyph32_Blended(drawing_, character, {255, 255, 255, 255});
      if (!glyph) continue;
      int bearing = 0;  // a glyph that reaches left of its origin is rendered shifted by that much
      TTF_GlyphMetrics32(drawing_, character, &bearing, nullptr, nullptr, nullptr, nullptr);
      // A bearing of -3 moves the image 3 pixels left; a positive one adds nothing.
      const int left = static_cast<int>(std::lround((x - area.x) * scale)) + std::min(0, bearing);
      stamp(pixels, *glyph, left, top, layout.format.bold ? size * boldSmear : 0);
      SDL_FreeSurface(glyph);
    }
  }
  return pixels;
}

}  // namespace engine
