/*
 * Loads particle descriptions and their texture on first request and keeps them for later ones.
 */
#include "app/particle/ParticleAsset.h"

#include <array>
#include <optional>

#include "app/EmbedAssets.h"
#include "engine/assets/AppDirectory.h"
#include "engine/core/Log.h"

namespace app {
namespace {

PerRun<std::array<std::optional<std::string>, ParticleAsset::TYPES>> descriptions;
PerRun<Ref<Texture>> texture;

}  // namespace

const std::string& ParticleAsset::particleXML(int type) {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  if (type < 0 || type >= TYPES) return none;
  auto& text = (*descriptions)[static_cast<std::size_t>(type)];
  if (!text) {
    const std::string address = "resources/particles/particleXML" + std::to_string(type) + ".pex";
    const auto bytes = Assets::current().directory()->read(address);
    if (!bytes) logWarning(LogCategory::App, "no built-in particle effect \"", address, "\"");
    // A failed read is kept as an empty text, which still counts as read: the file is not tried
    // again and the warning comes once.
    text = bytes.value_or("");
  }
  return *text;
}

Ref<Texture> ParticleAsset::particleTextrue() {
  if (!*texture) texture = EmbedAssets::get("particleTextrue");
  return texture;
}

}  // namespace app
