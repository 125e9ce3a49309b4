#include "engine/platform/MirrorMarks.h"

namespace engine {
namespace {

Ref<Canvas> ring(double radius, std::uint32_t color) {
  auto ring = make<Canvas>();
  // A dark edge under a light one, so that it shows on any picture.
  ring->strokeRoundRect({-radius, -radius, 2 * radius, 2 * radius}, radius, 5, 0x000000, 0.6);
  ring->strokeRoundRect({-radius, -radius, 2 * radius, 2 * radius}, radius, 2, color);
  return ring;
}

}  // namespace

MirrorMarks::MirrorMarks() {
  setName("mirrorMarks");
  setTouchable(false);
  centre_ = addChild(ring(8, 0xFFD000));
  mouse_ = addChild(ring(18, 0x40C0FF));
  mirror_ = addChild(ring(18, 0x40C0FF));
  update({});
}

void MirrorMarks::update(const Input::Mirror& mirror) {
  // Only real changes, so that a still screen stays still.
  if (visible() != mirror.shown) setVisible(mirror.shown);
  if (!mirror.shown) return;
  for (const auto& [ring, at] : {std::pair{centre_.get(), mirror.centre}, {mouse_.get(), mirror.mouse},
                                 {mirror_.get(), mirror.mirror}}) {
    if (ring->position() != at) ring->setPosition(at.x, at.y);
  }
}

}  // namespace engine
