#include "app/views/components/FlipImage.h"

namespace app {
namespace {

enum Corner { topLeft, topRight, bottomLeft, bottomRight };

}  // namespace

FlipImage::FlipImage(Ref<Texture> texture, bool horizontal, bool minToMax, bool coherent)
    : Image(std::move(texture)), horizontal(horizontal), minToMax(minToMax), coherent(coherent) {}

void FlipImage::setLocation(double value) {
  location_ = std::clamp(value, -1.0, 1.0);
  if (!texture()) return;
  // Always from the texture, so that an earlier bend or a scale changes nothing.
  const double w = texture()->width(), h = texture()->height();
  const double a = std::abs(location_);
  const bool positive = location_ >= 0;
  // Where each corner of the texture goes.
  Corners at;
  if (horizontal) {
    const double e = (1 - a) * h / 8;
    if (positive && !minToMax) {
      // Hinged on the right by the texture's left edge: mirrored.
      at[topLeft] = {w, 0};
      at[bottomLeft] = {w, h};
      at[topRight] = {w - w * a, -e};
      at[bottomRight] = {w - w * a, h + e};
    } else if (!positive && minToMax) {
      at[topLeft] = {0, 0};
      at[bottomLeft] = {0, h};
      at[topRight] = {w * a, -e};
      at[bottomRight] = {w * a, h + e};
    } else {
      at[topRight] = {w, 0};
      at[bottomRight] = {w, h};
      at[topLeft] = {w - w * a, -e};
      at[bottomLeft] = {w - w * a, h + e};
    }
  } else {
    const double e = (1 - a) * w / 8;
    if (positive && minToMax) {
      // Hinged at the bottom by the texture's top edge: half a turn.
      at[topLeft] = {w, h};
      at[topRight] = {0, h};
      at[bottomLeft] = {w + e, h - h * a};
      at[bottomRight] = {-e, h - h * a};
    } else if (positive) {
      at[bottomLeft] = {0, h};
      at[bottomRight] = {w, h};
      at[topLeft] = {-e, h - h * a};
      at[topRight] = {w + e, h - h * a};
    } else if (minToMax) {
      at[topLeft] = {0, 0};
      at[topRight] = {w, 0};
      at[bottomLeft] = {-e, h * a};
      at[bottomRight] = {w + e, h * a};
    } else {
      // Hinged at the top by the texture's bottom edge: half a turn.
      at[bottomLeft] = {w, 0};
      at[bottomRight] = {0, 0};
      at[topLeft] = {w + e, h * a};
      at[topRight] = {-e, h * a};
    }
  }
  for (int corner = topLeft; corner <= bottomRight; ++corner) setVertexPosition(corner, at[corner]);
}

}  // namespace app
