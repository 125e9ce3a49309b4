/*
 * Computes the ease-in curves as plain functions of time without state, from which the header
 * derives the out and in-out forms.
 */
#include "engine/anim/Ease.h"

#include "engine/core/Geometry.h"

namespace engine::ease {

double linear(double t) { return t; }
double quadIn(double t) { return t * t; }
double cubicIn(double t) { return t * t * t; }
double quartIn(double t) { return t * t * t * t; }
double quintIn(double t) { return t * t * t * t * t; }
double sineIn(double t) { return 1 - std::cos(t * pi / 2); }
double circIn(double t) { return 1 - std::sqrt(1 - t * t); }
// The bare formula gives about 0.001 at 0, so the start is pinned to 0.
double expoIn(double t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }

double backIn(double t) {
  constexpr double overshoot = 1.70158;  // ten per cent
  return t * t * ((overshoot + 1) * t - overshoot);
}

double elasticIn(double t) {
  constexpr double period = 0.3;
  return expoIn(t) * std::cos((1 - t) * 2 * pi / period);
}

double bounceIn(double t) {
  // A fall and three ever lower hops, seen backwards.
  const double s = (1 - t) * 2.75;
  // Each parabola is zero where it meets the next: at s = 1 both neighbours give 0.
  const auto hop = [s](double peakTime, double height) { return height - (s - peakTime) * (s - peakTime); };
  if (s < 1) return hop(0, 1);
  if (s < 2) return hop(1.5, 1.0 / 4);
  if (s < 2.5) return hop(2.25, 1.0 / 16);
  return hop(2.625, 1.0 / 64);
}

}  // namespace engine::ease
