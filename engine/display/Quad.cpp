/*
 * Keeps a quad's four corners and the rectangle around them in step, and draws the corners as a
 * strip of one colour.
 */
#include "engine/display/Quad.h"

#include "engine/core/Log.h"
#include "engine/display/Painter.h"

namespace engine {

Quad::Quad(double width, double height, std::uint32_t color) : color_(color) { resize(width, height); }

// Drops whatever `setVertexPosition` moved: the corners are upright again, from the origin.
void Quad::resize(double width, double height) {
  rect_ = {0, 0, width, height};
  update(vertices_, cornersOf(rect_));
}

bool Quad::isVertex(int vertex) {
  if (vertex >= 0 && vertex < 4) return true;
  logWarning(LogCategory::Display, "a quad has no vertex ", vertex);
  return false;
}

void Quad::setVertexPosition(int vertex, Point position) {
  if (!isVertex(vertex) || vertices_[vertex] == position) return;
  vertices_[vertex] = position;
  // Taken afresh from all four corners, since moving one back inwards can shrink the rectangle.
  Extent extent;
  for (const Point corner : vertices_) extent.add(corner);
  rect_ = extent.rect();
  changed();  // where it now lies decides whether it shows
}

void Quad::draw(Painter& painter, const Matrix& matrix, double alpha) const {
  painter.fillQuad(vertices_, matrix, Rgba::of(color_, alpha));
}

}  // namespace engine
