#pragma once

#include <optional>

#include "app/drawing/supportClasses/BrushBase.h"

namespace app {

// The fast brush: it scales and colours its source once into a prepared stamp and then only copies that
// stamp's pixels, centred on each point. A new stamp is made when the scale changes; a change of colour or
// alpha alone re-colours the same one.
class CopyPixelsBrush : public BrushBase {
 public:
  CopyPixelsBrush(double contentRatio, double fitRatio, Ref<classic::BitmapData> content,
                  const BrushSource& source, double density);

  // Nothing when the stamp would be less than a pixel wide or high.
  void drawPoint(double destX, double destY) override;

  // None before the first stamp, and while the scale makes it less than a pixel.
  const Ref<classic::BitmapData>& cachedData() const { return cachedData_; }

 private:
  void paintStamp();

  Ref<classic::BitmapData> data_;
  Ref<classic::BitmapData> cachedData_;
  double cachedWidth_ = 0, cachedHeight_ = 0;  // the stamp's size in surface pixels, before it is cut
  // The settings the stamp was made with.
  std::optional<double> prevScale_;
  std::optional<double> prevAlpha_;
  std::uint32_t prevColor_ = 0xFFFFFF;
};

}  // namespace app
