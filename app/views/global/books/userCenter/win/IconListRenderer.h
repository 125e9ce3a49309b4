#pragma once

#include <string>

#include "app/Prelude.h"
#include "app/views/global/books/components/HeadIcon.h"
#include "engine/ui/Control.h"

namespace app {

// One avatar of the avatar list: its frame, untouchable, and the avatar centred on it, which is the item's
// only touchable part. It draws no label and no pressed or selected look.
class IconListRenderer : public Control {
 public:
  static constexpr double iconScale = 100.0 / 137.0;

  explicit IconListRenderer(std::string index);

  const Ref<HeadIcon>& icon() const { return icon_; }

 protected:
  void onDispose() override;

 private:
  Ref<HeadIcon> icon_;
};

}  // namespace app
