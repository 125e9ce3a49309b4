#pragma once

#include "engine/assets/Texture.h"
#include "engine/display/DisplayObject.h"

namespace engine {

// Vector shapes, drawn in the order they were added. Colours are 0xRRGGBB.
class Canvas : public DisplayObject {
 public:
  void fillRect(const Rect& rect, std::uint32_t color, double alpha = 1) {
    fillRoundRect(rect, 0, color, alpha);
  }
  void fillRoundRect(const Rect& rect, double radius, std::uint32_t color, double alpha = 1);

  // The line is centred on the rectangle's edge.
  void strokeRect(const Rect& rect, double lineWidth, std::uint32_t color, double alpha = 1) {
    strokeRoundRect(rect, 0, lineWidth, color, alpha);
  }
  void strokeRoundRect(const Rect& rect, double radius, double lineWidth, std::uint32_t color,
                       double alpha = 1);

  // A straight stroke that ends square at both points. One of no length draws nothing.
  void line(Point from, Point to, double width, std::uint32_t color, double alpha = 1);

  // Repeats the texture from the rectangle's corner.
  void fillBitmap(const Rect& rect, Ref<Texture> texture);

  void clear();

  void draw(Painter& painter, const Matrix& matrix, double alpha) const override;

 protected:
  std::optional<Rect> localRect() const override;

 private:
  struct Shape {
    std::vector<Point> strip;  // a triangle strip
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
    Ref<Texture> texture{};  // with a texture the strip is one tile
  };

  void add(Shape shape);

  std::vector<Shape> shapes_;
  Extent extent_;
};

}  // namespace engine
