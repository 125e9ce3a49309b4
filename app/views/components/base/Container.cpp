/*
 * Gives a view its life cycle: `init` runs when it reaches the stage, and leaving the stage
 * disposes it if `autoDisposed` is set. It also offers a single black cover and a capture of
 * itself at design size.
 */
#include "app/views/components/base/Container.h"

#include "app/Const.h"
#include "engine/anim/Tweener.h"
#include "engine/display/TouchEvent.h"
#include "engine/render/RenderTexture.h"

namespace app {

Ref<Quad> makeCover(double alpha) {
  auto quad = make<Quad>(Const::WIDTH, Const::HEIGHT, 0x000000);
  quad->setName("cover");
  quad->setAlpha(alpha);
  return quad;
}

Container::Container(double width, double height) : width_(width), height_(height) {
  addEventListener(Event::ADDED_TO_STAGE, {this, &Container::onStage});
}

Ref<Texture> Container::getCapture() { return renderTexture(*this, {Const::WIDTH, Const::HEIGHT}); }

void Container::onStage() {
  addEventListener(Event::REMOVED_FROM_STAGE, {this, &Container::onRemoved});
  init();
}

void Container::onRemoved() {
  if (autoDisposed) dispose();
}

void Container::addMask(double alpha, bool stopTouch, Action callback) {
  // Keeps to one cover at a time; a second call replaces the first.
  removeMask();
  cover_ = addChild(makeCover(alpha));
  if (!stopTouch) return;
  // The callback runs on every touch event the cover receives, whatever its phase, not just at the
  // end of a tap.
  cover_->addEventListener(TouchEvent::TOUCH, {this, [callback](Event& event) {
                                                 event.stopPropagation();
                                                 callback();
                                               }});
}

// The member is emptied before the child goes, so it never refers to a removed cover.
void Container::removeMask() { removeChild(std::exchange(cover_, nullptr), true); }

void Container::onDispose() {
  Tweener::current().killTweensOf(this);
  Sprite::onDispose();
}

}  // namespace app
