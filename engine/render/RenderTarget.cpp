/*
 * Hands drawing and reading to the current screen's renderer, which finds the pixels by the
 * texture's source.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/Screen.h"

namespace engine {

RenderTarget::RenderTarget(Size size, double scale) : texture_(Texture::renderTarget(size, scale)) {}

RenderTarget::~RenderTarget() {
  // Runs again after onDispose, which keeps the pointer, so disposing a texture twice must be
  // harmless.
  if (texture_) texture_->dispose();
}

void RenderTarget::draw(const DisplayObject& object) {
  Renderer* renderer = Screen::current().renderer();
  if (!texture_ || disposed() || !renderer) return;
  renderer->drawToTarget(object, *texture_);
  // Whatever shows its pictures has changed, though none of them knows it.
  Screen::current().invalidate();
}

bool RenderTarget::empty() const {
  Renderer* renderer = Screen::current().renderer();
  return !texture_ || disposed() || !renderer || !renderer->holds(texture_->source());
}

Pixels RenderTarget::readPixels() const {
  // Not being empty proves there is both a texture and a renderer, so neither is checked again.
  return empty() ? Pixels() : Screen::current().renderer()->readTarget(texture_->source());
}

void RenderTarget::onDispose() {
  if (texture_) texture_->dispose();
  Object::onDispose();
}

}  // namespace engine
