#pragma once

#include "app/EmbedAssets.h"

namespace app {

// The platform logos built into the program, by the share bar's type names.
struct ShareAssets {
  static Ref<Texture> sina() { return EmbedAssets::get("sina"); }
  static Ref<Texture> wxsession() { return EmbedAssets::get("wxsession"); }
  static Ref<Texture> wxtimeline() { return EmbedAssets::get("wxtimeline"); }

  // Null for a name that is none of the three.
  static Ref<Texture> byName(const std::string& typeName) {
    if (typeName == "sina") return sina();
    if (typeName == "wxsession") return wxsession();
    if (typeName == "wxtimeline") return wxtimeline();
    return nullptr;
  }
};

}  // namespace app
