/*
 * Lays out text on first need, rasterizes it into a texture and draws that as one quad. Layout and
 * texture are caches filled from const methods and emptied by the setters, so a frame with nothing
 * new only places the quad. The texture also depends on the painter's text scale and is made again
 * when that differs.
 */
#include "engine/display/TextField.h"

#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/text/Fonts.h"
#include "engine/text/Unicode.h"

namespace engine {

TextField::TextField(double width, double height, std::string text, TextFormat format)
    : boxWidth_(width), boxHeight_(height), text_(std::move(text)), format_(std::move(format)) {}

const TextLayout& TextField::layout() const {
  if (!layout_) {
    Font* font = Fonts::current().find(format_.font);
    // Without a font the layout is a default one, which is kept like any other.
    layout_ = font ? font->layOut(decodeUtf8(text_), format_, boxWidth_, boxHeight_) : TextLayout{};
  }
  return *layout_;
}

std::optional<Rect> TextField::paintedRect() const {
  Extent extent;
  extent.add(*localRect());
  if (!text_.empty() && !layout().bounds.empty()) extent.add(paintedArea());
  return extent.rect();
}

void TextField::draw(Painter& painter, const Matrix& matrix, double alpha) const {
  if (text_.empty() || layout().bounds.empty()) return;
  const Rect area = paintedArea();
  const double scale = std::clamp(painter.textScale().value_or(textureScale_), 0.25, 8.0);
  if (!texture_ || scale != textureScale_) {
    Font* font = Fonts::current().find(format_.font);
    texture_ = font ? Texture::fromPixels(font->rasterize(layout(), area, scale)) : nullptr;
    textureScale_ = scale;
    if (!texture_) return;
  }
  // Undoes the raster scale: at scale 2, a texture 200 wide covers 100 units, starting at the
  // area's corner.
  Matrix placed = matrix * Matrix{1 / scale, 0, 0, 1 / scale, area.x, area.y};
  // Shown texel for pixel, it stays sharp only on whole pixels.
  if (std::abs(placed.a - 1) + std::abs(placed.d - 1) + std::abs(placed.b) + std::abs(placed.c) < 1e-6) {
    placed = {1, 0, 0, 1, std::round(placed.tx), std::round(placed.ty)};
  }
  painter.drawQuad(*texture_, true, cornersOf({0, 0, texture_->width(), texture_->height()}),
                   cornersOf({0, 0, 1, 1}), placed, Rgba::of(format_.color, alpha));
}

void TextField::onDispose() {
  texture_.reset();
  DisplayObject::onDispose();
}

}  // namespace engine
