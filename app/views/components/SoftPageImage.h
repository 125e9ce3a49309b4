#pragma once

#include "app/views/components/QuadImage.h"
#include "engine/display/Sprite.h"

namespace app {

// The turning leaf of a book of `width` by `height`, for a turn `progress` from 0 (lying flat on its own
// half) to 1 (lying on the other half). x runs right and y down from the book's top-left corner; the spine is
// at half the width. A forward turn lifts the right page at its bottom-right corner, a backward one
// (`pageUp`) the left page at its bottom-left corner; the leaf is folded flat along a straight line, the flap
// being the mirror image of the lifted part.
struct PageFold {
  // Where the fold line leaves the page: through the outer edge (three points), or through the top edge
  // (four).
  bool fourPoints = false;
  Point edge;      // E, where the fold meets the bottom edge
  Point drag;      // D, where the lifted bottom corner lies
  Point edgeCopy;  // F on the outer edge, or T on the top edge
  Point dragCopy;  // D', where the lifted top corner lies; with four points only
  // The front above the fold's outer point, the front below it but for the flap (three points only), and the
  // flap showing the back.
  std::array<QuadImage::VertexData, 3> quads{};

  int pointCount() const { return fourPoints ? 4 : 3; }
};

// Pure: any progress gives finite values, 1 and beyond the leaf lying exactly on the other half.
PageFold pageFold(double width, double height, double progress, bool pageUp);

// The leaf itself, drawn as three warped quads: two of its front texture and one of its back.
class SoftPageImage : public Sprite {
 public:
  SoftPageImage(double bookWidth, double bookHeight);

  // The same texture again changes nothing. The first front makes the two front quads, the first back the
  // back quad.
  void setOriginalTexture(Ref<Texture> texture);
  void setAnotherTexture(Ref<Texture> texture);
  // Folds the leaf for this progress and direction.
  void setLocation(double progress, bool pageUp);

  int currentPointCount() const { return fold_.pointCount(); }
  const PageFold& fold() const { return fold_; }
  // 0 and 1 of the front, 2 of the back; none until their texture is first set.
  const Ref<QuadImage>& quad(int index) const { return quads_.at(index); }

  const double bookWidth, bookHeight;

 private:
  void layOut();

  Ref<Texture> front_, back_;
  std::array<Ref<QuadImage>, 3> quads_;
  PageFold fold_;  // reused by every layout
};

}  // namespace app
