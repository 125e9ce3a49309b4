#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

// An emitter description in the XML format of the common particle designer tool: the root
// `particleEmitterConfig` with one element per field, each holding `value`, `x` and `y`, or `red`, `green`,
// `blue` and `alpha`. Times are in seconds, angles in degrees clockwise from the x axis (y points down),
// lengths in points.
struct EmitterConfig {
  enum class Type { Gravity, Radial };
  struct Color {
    double red = 1, green = 1, blue = 1, alpha = 1;
    bool operator==(const Color&) const = default;
  };
  static constexpr int particleLimit = 2000;
  // Larger numbers are taken as this, so that no sum of them overflows.
  static constexpr double largest = 1e6;

  // None, with one log line, for what is no emitter description or holds a field that is not a number.
  // Absent fields keep the values below; unknown ones and embedded texture data are passed over.
  static std::optional<EmitterConfig> parse(std::string_view text);

  // Where the tool's canvas had the emitter; a particle system emits at its own origin.
  Point sourcePosition, sourcePositionVariance;
  double speed = 0, speedVariance = 0;
  double lifespan = 0, lifespanVariance = 0;  // never negative
  double angle = 0, angleVariance = 0;
  Point gravity;
  double radialAcceleration = 0, radialAccelerationVariance = 0;
  double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
  Color startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
  double startSize = 0, startSizeVariance = 0, finishSize = 0, finishSizeVariance = 0;
  int maxParticles = 0;  // 0 to particleLimit
  double duration = -1;  // of the emission; negative is endless
  Type emitterType = Type::Gravity;
  // Radial emitters: particles turn about the emitter from the largest radius to the smallest.
  double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
  double rotatePerSecond = 0, rotatePerSecondVariance = 0;
  // Of each particle's picture.
  double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
  // OpenGL blend factors, GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA unless given.
  int blendSource = 770, blendDestination = 771;

  bool operator==(const EmitterConfig&) const = default;
};

}  // namespace engine
