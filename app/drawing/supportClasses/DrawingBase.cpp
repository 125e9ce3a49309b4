/*
 * Defines the scratch values that all drawing steps share; the stamp angle starts at 0.
 */
#include "app/drawing/supportClasses/DrawingBase.h"

namespace app {

PerRun<double> DrawingBase::cachedAngle{0.0};
PerRun<Point> DrawingBase::cachedPoint;
PerRun<Matrix> DrawingBase::cachedMatrix;
PerRun<classic::ColorTransform> DrawingBase::cachedColorTransform;

}  // namespace app
