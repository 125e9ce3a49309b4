#pragma once

#include "engine/core/Callback.h"
#include "engine/core/PerRun.h"

// The app is written in the engine's terms throughout.
namespace app {
using namespace engine;
}
