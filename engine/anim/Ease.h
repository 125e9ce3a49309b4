/*
 * Declares the ease-in curves and builds the out and in-out forms from them at compile time, so
 * each named ease is an ordinary function pointer.
 */
#pragma once

namespace engine {

// Maps a tween's time from 0 to 1 to its progress.
using Ease = double (*)(double);

namespace ease {

double linear(double t);
double quadIn(double t);
double cubicIn(double t);
double quartIn(double t);
double quintIn(double t);
double sineIn(double t);
double circIn(double t);
double expoIn(double t);
double backIn(double t);
double elasticIn(double t);
double bounceIn(double t);

// Runs the curve backwards in both time and value: quadOut at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
template <Ease in>
double out(double t) {
  return 1 - in(1 - t);
}

// Squeezes the ease-in into the first half and its mirror image into the second. Both meet at 0.5;
// quadInOut at 0.75 is 1 - 0.25 / 2 = 0.875.
template <Ease in>
double inOut(double t) {
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

inline constexpr Ease quadOut = out<quadIn>, quadInOut = inOut<quadIn>;
inline constexpr Ease cubicOut = out<cubicIn>, cubicInOut = inOut<cubicIn>;
inline constexpr Ease quartOut = out<quartIn>, quartInOut = inOut<quartIn>;
inline constexpr Ease quintOut = out<quintIn>, quintInOut = inOut<quintIn>;
inline constexpr Ease sineOut = out<sineIn>, sineInOut = inOut<sineIn>;
inline constexpr Ease circOut = out<circIn>, circInOut = inOut<circIn>;
inline constexpr Ease expoOut = out<expoIn>, expoInOut = inOut<expoIn>;
inline constexpr Ease backOut = out<backIn>, backInOut = inOut<backIn>;
inline constexpr Ease elasticOut = out<elasticIn>, elasticInOut = inOut<elasticIn>;
inline constexpr Ease bounceOut = out<bounceIn>, bounceInOut = inOut<bounceIn>;

}  // namespace ease
}  // namespace engine
