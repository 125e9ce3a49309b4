#pragma once

#include "app/Prelude.h"
#include "engine/assets/Assets.h"

namespace app {

// The pictures built into the program.
struct EmbedAssets {
  // `module1Loading` to `module6Loading`, by the module's name.
  static Ref<Texture> moduleLoading(const std::string& moduleName) { return get(moduleName + "Loading"); }
  static Ref<Texture> messageBG() { return get("messageBG"); }
  static Ref<Texture> lionClick() { return get("lionClick"); }
  static Ref<Texture> Title() { return get("Title"); }

  static Ref<Texture> get(const std::string& id) { return Assets::current().embeddedTexture(id); }
};

}  // namespace app
