#pragma once

#include <optional>

#include "engine/core/Geometry.h"

struct SDL_Window;

namespace engine {

// The size in pixels of the window as the windowing system has it; none where that cannot be asked (any
// system but X11). Kept apart because the X11 headers define names such as None and Bool.
std::optional<Size> nativeWindowSize(SDL_Window* window);

}  // namespace engine
