#pragma once

#include <cstdint>

namespace app {

// The settings of a brush, as hosts, the recording paper and the player set them. Colours are 0xRRGGBB.
class IBrush {
 public:
  virtual ~IBrush() = default;

  // The spacing of stamps along a line, in source pixels at the brush's scale.
  virtual double density() const = 0;
  virtual void setDensity(double value) = 0;
  virtual double scale() const = 0;
  virtual void setScale(double value) = 0;
  virtual double alpha() const = 0;
  virtual void setAlpha(double value) = 0;
  virtual std::uint32_t color() const = 0;
  virtual void setColor(std::uint32_t value) = 0;
};

}  // namespace app
