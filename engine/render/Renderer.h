#pragma once

#include <initializer_list>
#include <span>

#include "engine/assets/TextureUploader.h"
#include "engine/display/Painter.h"

namespace engine {

class DisplayObject;
class Stage;

// Draws display trees.
class Renderer : Painter::Sink {
 public:
  // Draws each stage into its viewport over black, the last on top. The frame is kept: only the regions where
  // it differs from the last one drawn are drawn again, unless they take in most of the screen.
  void drawFrame(std::initializer_list<const Stage*> stages);
  // The same frame drawn whole into a picture of its own, as `readFrame` gives it, leaving the kept one as it
  // is: what each frame must equal.
  Pixels drawWholeFrame(std::initializer_list<const Stage*> stages);
  // What has been drawn; call it before `present`.
  virtual Pixels readFrame() = 0;
  virtual void present() = 0;
  // Waits until the graphics driver has really drawn everything.
  virtual void finish() {}

  // The object in its own coordinates on a transparent background. Empty when the driver cannot.
  Pixels drawToPixels(const DisplayObject& object, Size size);

  // Clears a render target's texture (`Texture::renderTarget`) and draws the object into it, in the
  // object's own coordinates, a unit of it to a unit of the texture. False when the driver cannot.
  bool drawToTarget(const DisplayObject& object, const Texture& target);
  // Whether the target still holds what was last drawn into it.
  virtual bool holds(const TextureSource& target) const = 0;
  // Its pixels, colours not multiplied by alpha; empty when it holds none.
  virtual Pixels readTarget(TextureSource& target) = 0;

  // After a lost graphics context: every texture is uploaded again when it is next drawn, and every render
  // target is empty until it is drawn again.
  virtual void forgetUploads() {}
  // When only what render targets held is lost.
  virtual void forgetTargets() {}
  // None for a renderer that draws from the pixels in memory.
  virtual TextureUploader* uploader() { return nullptr; }
  // Has the graphics driver prepare one more of the ways of drawing that frames use and that it has not yet
  // drawn, so that no frame later pays for that: false once none is left.
  virtual bool prepareNext() { return false; }

  // Whether the last frame was drawn into the frame kept of it, rather than straight into the window.
  virtual bool keptLastFrame() const { return true; }
  // Of the last frame.
  int drawCalls() const { return drawCalls_; }
  int hiddenShapes() const { return painter_.hiddenShapes(); }
  // The pixels drawn again, and those filled there (cleared or shaded, once for each shape), by the last frame.
  long long changedPixels() const { return changedPixels_; }
  double shadedPixels() const { return shadedPixels_; }

 protected:
  // Before a frame's batches: clears each rectangle to black.
  virtual void clearFrame(std::span<const Rect> /*clears*/) {}
  // The pixels of the frames drawn; none without a screen.
  virtual Size frameSize() = 0;
  // Before a frame is collected. False when what it is drawn into may no longer show the last one, as after
  // a resize: the frame is then drawn whole.
  virtual bool beginFrame() = 0;
  // Once the frame knows what changed, before it draws: picks what it is drawn into. True when that holds
  // the last frame, as drawing only what changed needs; `whole`, the frame is drawn whole anyway.
  virtual bool beginDrawing(bool /*whole*/) { return true; }
  // Whether the texture can be drawn, ready for it.
  virtual bool canDraw(TextureSource& source) = 0;
  virtual bool beginCapture(Size size) = 0;
  virtual Pixels endCapture() = 0;
  // Draws into the target from now on, cleared to transparent.
  virtual bool beginTarget(TextureSource& target) = 0;
  virtual void endTarget() = 0;
  // `clip` is the batch's clipping rectangle in whole pixels, never empty.
  virtual void drawBatch(const Batch& batch, const Rect& clip) = 0;

 private:
  void beforeRegions(const Rect& covered, std::span<const Rect> clears) final;
  bool holdsLastFrame(bool whole) final { return beginDrawing(whole); }
  void drawStages(std::initializer_list<const Stage*> stages);
  bool ready(TextureSource& source) final { return &source != drawingInto_ && canDraw(source); }
  void submit(const Batch& batch) final;

  Painter painter_{*this};
  const TextureSource* drawingInto_ = nullptr;
  int drawCalls_ = 0;
  long long changedPixels_ = 0;
  double shadedPixels_ = 0;

 protected:
  // What the kept frame shows; the renderer forgets it when it loses the picture.
  Painter::Shown shown_;
};

}  // namespace engine
