#include "engine/render/Renderer.h"

#include <utility>

#include "engine/display/Stage.h"

namespace engine {

void Renderer::submit(const Batch& batch) {
  // The pixels whose centres lie inside, which are those that a quad of this shape would fill.
  const auto edge = [](double value) { return std::ceil(value - 0.5); };
  const Rect& r = batch.clip;
  const Rect clip{edge(r.x), edge(r.y), edge(r.right()) - edge(r.x), edge(r.bottom()) - edge(r.y)};
  // A target cannot show itself while it is being drawn.
  if (clip.empty() || (batch.source && batch.source == drawingInto_)) return;
  drawBatch(batch, clip);
  ++drawCalls_;
}

void Renderer::beforeRegions(const Rect& /*covered*/, std::span<const Rect> clears) { clearFrame(clears); }

void Renderer::drawStages(std::initializer_list<const Stage*> stages) {
  for (const Stage* stage : stages) {
    if (!stage->visible()) continue;
    const Rect& viewport = stage->viewport();
    painter_.setClip(viewport);
    painter_.setBlendMode(BlendMode::Normal);
    painter_.setBlendMode(stage->blendMode());
    stage->draw(painter_, {1, 0, 0, 1, viewport.x, viewport.y}, stage->alpha());
  }
}

void Renderer::drawFrame(std::initializer_list<const Stage*> stages) {
  drawCalls_ = 0;
  const Size size = frameSize();
  if (!beginFrame()) shown_.forget();
  drawStages(stages);
  painter_.flushChanges(shown_, {0, 0, static_cast<double>(size.width), static_cast<double>(size.height)});
  changedPixels_ = painter_.changedPixels();
  shadedPixels_ = painter_.shadedPixels();
}

Pixels Renderer::drawWholeFrame(std::initializer_list<const Stage*> stages) {
  const Size size = frameSize();
  if (!beginCapture(size)) return {};
  // Black under everything, as the screen is cleared.
  const Rect whole{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
  painter_.setClip(whole);
  painter_.setBlendMode(BlendMode::Normal);
  painter_.fillQuad({Point{0, 0}, Point{whole.width, 0}, Point{0, whole.height}, Point{whole.width, whole.height}},
                    {}, Rgba::of(0x000000));
  drawStages(stages);
  painter_.flush();
  Pixels pixels = endCapture();
  for (Rgba& pixel : pixels.data) pixel.a = 255;
  return pixels;
}

Pixels Renderer::drawToPixels(const DisplayObject& object, Size size) {
  if (!beginCapture(size)) return {};
  painter_.setClip({0, 0, static_cast<double>(size.width), static_cast<double>(size.height)});
  painter_.setTextScale(std::nullopt);
  painter_.setBlendMode(BlendMode::Normal);
  painter_.setBlendMode(object.blendMode());
  object.draw(painter_, {}, 1);
  painter_.flush();
  Pixels pixels = endCapture();
  pixels.divideByAlpha();
  return pixels;
}

bool Renderer::drawToTarget(const DisplayObject& object, const Texture& texture) {
  TextureSource& target = texture.source();
  if (!target.renderTarget || !beginTarget(target)) return false;
  const Rect whole{0, 0, static_cast<double>(target.size.width), static_cast<double>(target.size.height)};
  const Point scale = texture.pixelsPerUnit();
  drawingInto_ = &target;
  painter_.setClip(whole);
  painter_.setTextScale(scale.x);
  object.draw(painter_, {scale.x, 0, 0, scale.y, 0, 0}, 1);
  painter_.flush();
  drawingInto_ = nullptr;
  endTarget();
  // So that a picture of it can hide what lies under it, with the rows that an opaque shape drawn into it
  // filled across, and be drawn without blending where it is opaque throughout.
  Rect rows;
  for (const Rect& cover : painter_.covers()) {
    const Rect inside = cover.intersection(whole);
    if (inside.x == 0 && inside.width == whole.width && inside.height > rows.height) rows = inside;
  }
  target.drawnInPlace(static_cast<int>(rows.y), static_cast<int>(rows.bottom()));
  return true;
}

}  // namespace engine
