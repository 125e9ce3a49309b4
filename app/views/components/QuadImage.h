#pragma once

#include <array>

#include "app/Prelude.h"
#include "engine/display/Image.h"

namespace app {

// A picture whose four vertices are set one by one: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
// at first. It is drawn as the triangles 0-1-2 and 1-3-2, so two vertices in one place make it a triangle.
class QuadImage : public Image {
 public:
  struct Vertex {
    Point position;  // in the picture's own coordinates
    Point uv;        // (0, 0) top-left to (1, 1) bottom-right of the texture, a region's own when it is one
    bool operator==(const Vertex&) const = default;
  };
  using VertexData = std::array<Vertex, 4>;

  // The vertices start on the texture's full rectangle with its full texture coordinates.
  explicit QuadImage(Ref<Texture> texture);

  // Written freely; shown from the next `vertexDataChanged`.
  VertexData& vertexData() { return vertexData_; }
  const VertexData& vertexData() const { return vertexData_; }
  void vertexDataChanged();

  // Keeps the vertex data: a new texture is drawn into the same shape.
  void setTexture(Ref<Texture> texture);

 private:
  VertexData vertexData_;
};

}  // namespace app
