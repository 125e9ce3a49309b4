#pragma once

#include <string>
#include <string_view>

#include "app/Prelude.h"
#include "engine/assets/AssetStore.h"

namespace app {

// A text of the dressing scene's "hint12" (its object "hint"). A missing file, object or key, or a value that
// is no text, gives "" and a log line naming what was missing.
std::string hint12Text(const AssetStore* store, std::string_view key);

}  // namespace app
