#pragma once

#include <array>
#include <memory>

#include "app/Prelude.h"
#include "app/views/components/LoopWheel.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace engine {
class TouchEvent;
}

namespace app {

// A looping number wheel of the birthday picker: three rows of numbers seen through a window 69 by 90
// points, the middle one its value. A touch that began on the window drags it; released, it flings, slows
// and comes to rest on a row. Sends "change" (not bubbling) with the new value (an int) each time the value
// changes, and only then.
class LoopNumList : public Sprite {
 public:
  static constexpr double labelWidth = 69;

  LoopNumList(int min, int max);
  // Showing a wheel that another object keeps, the picker's.
  explicit LoopNumList(std::shared_ptr<LoopWheel> wheel);

  int min() const { return wheel_->min(); }
  int max() const { return wheel_->max(); }
  int getCrtNum() const { return wheel_->getCrtNum(); }
  // Throws "数字范围超出" outside the range.
  void setCrtNum(int value);
  void resetMinToMax(int min, int max);

  LoopWheel& wheel() { return *wheel_; }
  // Top to bottom, as they stand.
  const std::array<Ref<TextField>, LoopWheel::rowCount>& labels() const { return labels_; }
  // Of a row's number: two digits at least.
  static std::string text(int number);

  // Sends "change" with the value; the picker calls it for the wheels it keeps.
  void changed(int value);
  // The labels as the wheel stands.
  void redraw();

 protected:
  void onDispose() override;

 private:
  void build();
  void onTouch(TouchEvent& event);
  void onFrame();

  std::shared_ptr<LoopWheel> wheel_;
  const bool owns_ = false;
  std::array<Ref<TextField>, LoopWheel::rowCount> labels_;
  Ref<Quad> surface_;
  unsigned drawn_ = 0;
  int finger_ = -1;
};

}  // namespace app
