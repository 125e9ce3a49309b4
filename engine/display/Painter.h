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
  // Normal, onto pixels that are black where it draws: it is drawn as onto black, whatever they hold.
  bool ontoBlack = false;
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
    // Instead, once a frame that redraws only what changed: the rectangles of whole pixels to clear first,
    // none overlapping another, which take in every pixel of the regions redrawn that no opaque shape fills.
    virtual void beforeRegions(const Rect& covered, std::span<const Rect> /*clears*/) { beforeBatches(covered); }
    // Once a frame that may redraw only what changed, before it draws anything: whether what it is drawn
    // into still holds the frame last drawn, as drawing only the regions changed needs. `whole`: the frame
    // is drawn whole anyway. False has it drawn whole.
    virtual bool holdsLastFrame(bool /*whole*/) { return true; }
    // Whether the texture will be drawn, making it ready if it must be: asked of those that would cover
    // others.
    virtual bool ready(TextureSource& /*source*/) { return true; }
    virtual void submit(const Batch& batch) = 0;
  };

  // What a screen shows: the shapes of the last frame drawn on it, with all that decides their pixels, so that
  // the next frame can tell where it differs.
  class Shown {
   public:
    // What the screen shows is no longer known, as after a lost context: the next frame is drawn whole.
    void forget() { known_ = false; }

   private:
    friend class Painter;
    struct Entry {
      std::uint64_t hash = 0;
      std::uint64_t version = 0;  // of the texture's pixels; 0 for plain colour
      Rect clip;
      BlendMode blend = BlendMode::Normal;
      bool smooth = false, opaque = false;  // as the shape asks: smoothed, its texture opaque
      int first = 0, count = 0;
      // The pixels it may fill where nothing drawn later hides it, both ends included; none when hidden.
      int left = 0, top = 0, right = -1, bottom = -1;
      int firstBox = 0, boxCount = 0;  // those of each piece it is drawn in, in `boxes_`

      bool sameAs(const Entry& other, const Vertex* vertices, const Vertex* otherVertices) const;
    };
    std::vector<Entry> entries_;
    std::vector<std::array<int, 4>> boxes_;  // left, top, right, bottom
    std::vector<Vertex> vertices_;
    Rect area_;
    bool known_ = false;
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

  // Hands over what has been collected for a screen of `area` (whole pixels) that shows `shown`: only the
  // regions where the two differ are drawn, clipped to them, unless they take in most of the screen. Each
  // pixel comes out as a whole drawing would give it. `shown` then holds the new frame.
  void flushChanges(Shown& shown, const Rect& area);

  // Shapes left out by the last flush, as it would not have shown.
  int hiddenShapes() const { return hidden_; }
  // Of the last flush: the largest rectangles of whole pixels that opaque upright shapes surely filled.
  const std::vector<Rect>& covers() const { return covers_; }
  // Of the last `flushChanges`: the pixels of the regions redrawn, and the pixels that its shapes filled
  // there, counted once for every shape that fills them.
  long long changedPixels() const { return changedPixels_; }
  double shadedPixels() const { return shadedPixels_; }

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
    std::size_t drawn = 0;  // its place among the shapes as drawn, which its copies clipped to pieces share
    // The pixels that it, or what hides the rest of it, surely fills with opaque ones, both ends included:
    // left, top, right, bottom; none when it hides nothing.
    std::array<int, 4> cover{0, 0, -1, -1};
  };

  // What the frame collected differs from the one shown in: nothing but shapes drawn on top of all it
  // showed, from `appended` on, or else the regions, or else everything (none).
  struct Changes {
    std::optional<std::vector<Rect>> regions;
    std::optional<std::size_t> appended;
  };

  // Consecutive shown shapes that are drawn as one batch, and how it draws them.
  struct Run {
    std::size_t begin = 0, end = 0;
    bool smooth = false, opaque = false;
  };

  Vertex* appendStrip(Ref<TextureSource> source, bool smooth, bool opaque, int count);
  // Gives the largest rectangle that the shown shapes surely fill with opaque pixels; keeps the few largest
  // in `covers_`. Clips a shape to what they leave of it.
  Rect hideCovered();
  // Groups the shown shapes into runs; counts the hidden ones.
  void gatherRuns();
  // The run's shapes from the `from`th drawn on, or those of them that may fill a pixel of `region` (none:
  // all), clipped to it.
  void submit(const Run& run, const Rect* region, bool ontoBlack, std::size_t from = 0);
  // The run whose one shape is the first to reach `clear`, of a region redrawn, if it fills all of it and
  // reaches nothing else there: drawn as onto black, it takes the clear in.
  std::optional<std::size_t> firstFilling(const Rect& clear, const Rect& region) const;
  // Notes each shape as drawn, before any is hidden or clipped, into `entries_`.
  void noteShapes();
  // Where the frame collected differs from `shown`, whose shapes it then holds.
  Changes changedRegions(Painter::Shown& shown, const Rect& area);

  Sink& sink_;
  Rect clip_;
  BlendMode blend_ = BlendMode::Normal;
  std::vector<Shape> shapes_;
  std::vector<Vertex> vertices_;
  Batch batch_;
  std::vector<Run> runs_;
  std::vector<Rect> covers_;  // of the last flush, in whole pixels
  std::vector<std::pair<std::size_t, Shape>> pieces_;  // copies of a shape, clipped to more parts of it
  std::vector<Shown::Entry> entries_;  // of the frame being flushed, a shape drawn each
  std::vector<std::array<int, 4>> boxes_;  // of its pieces
  std::vector<Vertex> spareVertices_;  // those of the frame before the last, for the next to reuse
  int hidden_ = 0;
  long long changedPixels_ = 0;
  double shadedPixels_ = 0;
  std::optional<double> textScale_;
  bool smoothing_ = true;
};

}  // namespace engine
