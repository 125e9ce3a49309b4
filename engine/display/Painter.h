#pragma once

#include <array>
#include <span>

#include "engine/assets/Texture.h"

namespace engine {

struct Vertex {
  float x, y;
  Rgba color;
  float u, v;
};

// Triangles that share a texture and a clipping rectangle: one draw call.
struct Batch {
  TextureSource* source = nullptr;  // none for plain colour
  bool smooth = false;
  Rect clip;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

// Collects what display objects draw into as few batches as their order allows.
class Painter {
 public:
  using Corners = std::array<Point, 4>;

  class Sink {
   public:
    virtual ~Sink() = default;
    virtual void submit(const Batch& batch) = 0;
  };

  explicit Painter(Sink& sink) : sink_(sink) {}

  // In device pixels.
  const Rect& clip() const { return batch_.clip; }
  void setClip(const Rect& clip);

  // Pixels per point to draw text for; none lets each text keep what it has.
  std::optional<double> textScale() const { return textScale_; }
  void setTextScale(std::optional<double> scale) { textScale_ = scale; }

  void drawQuad(const Texture& texture, bool smooth, const Corners& corners, const Corners& texCoords,
                const Matrix& matrix, Rgba color);
  void fillQuad(const Corners& corners, const Matrix& matrix, Rgba color) {
    fillStrip(corners, matrix, color);
  }
  void fillStrip(std::span<const Point> strip, const Matrix& matrix, Rgba color);

  // Hands over what has been collected; call it when the tree is done.
  void flush();

 private:
  Vertex* appendStrip(TextureSource* source, bool smooth, int count);

  Sink& sink_;
  Batch batch_;
  std::optional<double> textScale_;
};

}  // namespace engine
