/*
 * Keeps its own four vertices and copies them into the image on request.
 */
#include "app/views/components/QuadImage.h"

namespace app {

QuadImage::QuadImage(Ref<Texture> texture) : Image(std::move(texture)) {
  const Corners corners = vertices();
  const Corners uvs = cornersOf({0, 0, 1, 1});
  for (int i = 0; i < 4; ++i) vertexData_[i] = {corners[i], uvs[i]};
}

void QuadImage::vertexDataChanged() {
  for (int i = 0; i < 4; ++i) {
    setVertexPosition(i, vertexData_[i].position);
    setTexCoords(i, vertexData_[i].uv);
  }
}

void QuadImage::setTexture(Ref<Texture> texture) {
  Image::setTexture(std::move(texture));
  // Written after the base setter, so the kept shape wins over whatever vertices that leaves.
  vertexDataChanged();
}

}  // namespace app
