#pragma once

#include "app/Prelude.h"
#include "engine/classic/BitmapData.h"

namespace app {

// The common base of the papers, the brushes and the player: the surface they draw on and its ratios, and the
// scratch values that every drawing step of the engine shares.
class DrawingBase : public Object {
 public:
  explicit DrawingBase(double contentRatio) : m_contentRatio(contentRatio) {}

  double m_contentRatio;  // surface pixels per paper unit
  double m_fitRatio = 1;  // surface pixels per unit of the paper's nominal size
  // Shared by a paper, all its brushes and a player on it.
  Ref<classic::BitmapData> m_content;

  // The angle of the next stamp, in radians. Whoever draws sets it; a transformation brush turns it further
  // with every stamp along a line. It is not wrapped.
  static PerRun<double> cachedAngle;
  static constexpr double cachedTwoPI = 6.283185307179586;

 protected:
  // One of each for the whole engine, filled just before use and held across no call, so that no stamp
  // makes any.
  static PerRun<Point> cachedPoint;
  static PerRun<Matrix> cachedMatrix;
  static PerRun<classic::ColorTransform> cachedColorTransform;
};

}  // namespace app
