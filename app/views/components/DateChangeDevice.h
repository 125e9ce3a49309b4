#pragma once

#include <array>
#include <chrono>

#include "app/Prelude.h"
#include "app/views/components/LoopNumList.h"
#include "app/views/components/LoopWheel.h"
#include "engine/ui/Control.h"

namespace app {

// The birthday picker: a year, a month and a day wheel on their pictures from the open book. The date it
// holds changes only as the wheels report, and never rolls over into another month or year.
class DateChangeDevice : public Control {
 public:
  // From 1 January of minY to 31 December of maxY.
  DateChangeDevice(int minY, int maxY);

  // Throws "范围超出" for a date outside the range, leaving the picker as it was.
  void setCrtDate(std::chrono::year_month_day date);
  std::chrono::year_month_day getCrtDate() const { return model_.getCrtDate(); }
  int minY() const { return model_.minY(); }
  int maxY() const { return model_.maxY(); }

  // Year, month and day; none until the contents are built.
  const Ref<LoopNumList>& wheel(int index) const { return lists_[static_cast<std::size_t>(index)]; }
  DateWheels& model() { return model_; }

 protected:
  void initialize() override;
  void onDispose() override;

 private:
  DateWheels model_;
  std::array<Ref<LoopNumList>, 3> lists_;
};

}  // namespace app
