/*
 * Merges the two settings files into one JSON object, skipping what is absent or unreadable.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Files.h"

namespace engine {

Json readSettings(const std::filesystem::path& appDirectory, const std::filesystem::path& saveFolder) {
  Json settings = Json::object();
  for (const auto& folder : {appDirectory, saveFolder}) {
    const auto file = folder / "settings.json";
    std::error_code ignored;
    const auto text = std::filesystem::exists(file, ignored) ? readFile(file) : std::nullopt;
    const auto json = text ? parseJson(*text, file.string()) : std::nullopt;
    // A patch that is no object would replace everything. The later folder wins; its null removes
    // a key.
    if (json && json->is_object()) settings.merge_patch(*json);
  }
  return settings;
}

}  // namespace engine
