#pragma once

#include <map>

#include "app/EmbedAssets.h"

namespace app {

// The drawing board's button pictures built into the program, by name.
struct BtnAssets {
  // The icons of the tool buttons: translation, brush, clear, next hint, camera.
  static constexpr const char* btnA = "btnA";
  static constexpr const char* btnB = "btnB";
  static constexpr const char* btnC = "btnC";
  static constexpr const char* btnD = "btnD";
  static constexpr const char* btnE = "btnE";
  // Their lit faces, registered as button pictures under the same names.
  static constexpr const char* btnAEffect = "btnAEffect";
  static constexpr const char* btnBEffect = "btnBEffect";
  static constexpr const char* btnCEffect = "btnCEffect";
  static constexpr const char* btnDEffect = "btnDEffect";
  static constexpr const char* btnEEffect = "btnEEffect";
  // The close button: the app's pressed Next button of the shared store.
  static constexpr const char* btn_close = "button_next_down";

  // A lit face, prepared once and kept for the run.
  static Ref<Texture> face(const std::string& name) {
    auto& kept = (*faces_)[name];
    if (!kept) kept = EmbedAssets::get(name);
    return kept;
  }
  // An icon, prepared at each use.
  static Ref<Texture> icon(const std::string& name) { return EmbedAssets::get(name); }
  static Ref<Texture> close();

 private:
  static inline PerRun<std::map<std::string, Ref<Texture>>> faces_;
};

}  // namespace app
