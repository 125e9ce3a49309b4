#pragma once

#include "app/Prelude.h"
#include "engine/classic/Classic.h"

namespace app {

// Stand-in: an empty, hidden share bar.
struct ShareView {
  static ShareView instance() { return {}; }
  void init(classic::Sprite& parent) { parent.addChild(make<classic::Sprite>())->setVisible(false); }
};

}  // namespace app
