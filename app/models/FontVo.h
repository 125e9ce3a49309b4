#pragma once

#include "app/Prelude.h"
#include "engine/assets/Assets.h"
#include "engine/text/Fonts.h"

namespace app {

// The font of every text on the GPU display list.
struct FontVo {
  static constexpr const char* DURVAN_FONT = "durvanFont";

  static std::filesystem::path myFont() { return Assets::current().embeddedFont(); }
  static void registerFont() { Fonts::current().registerFont(DURVAN_FONT, myFont()); }
};

}  // namespace app
