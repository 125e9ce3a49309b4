#pragma once

#include <filesystem>

#include "engine/core/Json.h"

namespace engine {

// A deployment's settings: "settings.json" of the application directory, overlaid with the one of the save
// folder. Either may be absent. They hold keys and secrets, so their values must never be logged.
Json readSettings(const std::filesystem::path& appDirectory, const std::filesystem::path& saveFolder);

}  // namespace engine
