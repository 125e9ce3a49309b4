#pragma once

#include "app/drawing/supportClasses/BrushBase.h"

namespace app {

// Erases the surface where its vector shape, scaled, covers it, in proportion to the shape's alpha; colour
// and alpha settings play no part. The shape is drawn itself, as one group, without smoothing.
class EraseBrush : public BrushBase {
 public:
  EraseBrush(double contentRatio, double fitRatio, double density, Ref<classic::BitmapData> content,
             Ref<DisplayObject> source);

  // The shape is scaled about its own origin and then moved by the point less the centre of its bounds,
  // unscaled: a shape drawn around its origin is centred on the point.
  void drawPoint(double destX, double destY) override;

 private:
  Ref<DisplayObject> data_;
  double offsetX_ = 0, offsetY_ = 0;  // the centre of the shape's bounds in its own coordinates
};

}  // namespace app
