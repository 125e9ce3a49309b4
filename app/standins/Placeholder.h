#pragma once

#include "app/Prelude.h"
#include "engine/display/Sprite.h"

namespace app {

// A sheet of paper that says what will be here, with one button named "continue".
void addPlaceholder(Sprite& view, const std::string& caption, Action onContinue);

}  // namespace app
