#pragma once

#include <array>
#include <span>

#include "engine/assets/Texture.h"
#include "engine/display/BlendMode.h"

namespace engine {

struct Vertex {
  float x, y;
  Rgba color;
  float u, v;
};

// Triangles that share a texture, a blend mode and a clipping rectangle: one draw call.
struct Batch {
  TextureSource* source = nullptr;      // none for plain colour
  BlendMode blend = BlendMode::Normal;  // normal or additive
  // Not where each pixel shows one texel whole, which smoothing would only give back as it is.
  bool smooth = false;
  bool opaque = false;  // normal, and every pixel it fills is fully opaque, so blending would change nothing
  Rect clip;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

// Collects what display objects draw into as few batches as their order allows. What lies wholly under
// something opaque drawn later, or is fully transparent, or outside its clip, is left out: it would not show.
class Painter {
 public:
  using Corners = std::array<Point, 4>;

  class Sink {
   public:
    virtual ~Sink() = default;
    // Once a flush, before its batches: device pixels that they surely fill with opaque ones, perhaps none.
    virtual void beforeBatches(const Rect& /*covered*/) {}
    // Whether the texture will be drawn, making it ready if it must be: asked of those that would cover
    // others.
    virtual bool ready(TextureSource& /*source*/) { return true; }
    virtual void submit(const Batch& batch) = 0;
  };

  explicit Painter(Sink& sink) : sink_(sink) {}

  // In device pixels.
  const Rect& clip() const { return clip_; }
  void setClip(const Rect& clip) { clip_ = clip; }

  // Normal or additive, for what is drawn from now on; `Auto` keeps the mode there is.
  BlendMode blendMode() const { return blend_; }
  void setBlendMode(BlendMode mode) {
    if (mode != BlendMode::Auto) blend_ = mode;
  }

  // Pixels per point to draw text for; none lets each text keep what it has.
  std::optional<double> textScale() const { return textScale_; }
  void setTextScale(std::optional<double> scale) { textScale_ = scale; }

  // Off, no picture is smoothed, whatever it asks for.
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool allowed) { smoothing_ = allowed; }

  void drawQuad(const Texture& texture, bool smooth, const Corners& corners, const Corners& texCoords,
                const Matrix& matrix, Rgba color);
  void fillQuad(const Corners& corners, const Matrix& matrix, Rgba color) {
    fillStrip(corners, matrix, color);
  }
  void fillStrip(std::span<const Point> strip, const Matrix& matrix, Rgba color);

  // Hands over what has been collected; call it when the tree is done.
  void flush();

  // Shapes left out by the last flush, as it would not have shown.
  int hiddenShapes() const { return hidden_; }

 private:
  // One shape drawn: a triangle strip of `count` vertices from `first`, in one colour.
  struct Shape {
    Ref<TextureSource> source;  // held, as a text may make a new texture for itself while the tree draws
    bool smooth = false;
    bool opaque = false;  // its texture, if any, is opaque throughout
    BlendMode blend = BlendMode::Normal;
    Rect clip;
    int first = 0, count = 0;
    bool shown = true;
  };

  Vertex* appendStrip(Ref<TextureSource> source, bool smooth, bool opaque, int count);
  // Gives the largest rectangle that the shown shapes surely fill with opaque pixels.
  Rect hideCovered();
  void submit(std::size_t begin, std::size_t end);

  Sink& sink_;
  Rect clip_;
  BlendMode blend_ = BlendMode::Normal;
  std::vector<Shape> shapes_;
  std::vector<Vertex> vertices_;
  Batch batch_;
  int hidden_ = 0;
  std::optional<double> textScale_;
  bool smoothing_ = true;
};

}  // namespace engine
