#pragma once

#include "app/drawing/supportClasses/BrushBase.h"

namespace app {

// Draws one of its sources, picked at random, scaled, turned by the current stamp angle and coloured on every
// stamp, with smoothing; along a line each stamp turns `ADDED_ANGLE` further than the one before.
class TransformationBrush : public BrushBase {
 public:
  static constexpr double ADDED_ANGLE = 0.767944870877505;  // 44 degrees

  // With a scale range other than 0 to 0, each stamp adds a random scale from low to high; `rotatable`
  // turns stamps by the current stamp angle.
  TransformationBrush(double contentRatio, double fitRatio, Ref<classic::BitmapData> content,
                      const std::vector<BrushSource>& sourceList, double density, double appendScaleLow,
                      double appendScaleHigh, bool rotatable);

  void drawPoint(double destX, double destY) override;
  void drawLine(double currX, double currY, double prevX, double prevY) override;

 private:
  std::vector<Ref<classic::BitmapData>> dataList_;  // the sources that have something to draw
  double appendScaleLow_, appendScaleHigh_;
  bool rotatable_;
};

}  // namespace app
