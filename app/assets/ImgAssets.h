#pragma once

#include <map>
#include <vector>

#include "app/EmbedAssets.h"

namespace app {

// The drawing board's other pictures built into the program, by name, and their lookups by memorial (0 to 3;
// any other index gives none).
struct ImgAssets {
  // The board's opaque backdrop, behind the tool bar and the page.
  static constexpr const char* img_bgAAA = "img_bgAAA";
  // The backdrop of the page area.
  static constexpr const char* img_bgAA = "img_bgAA";
  // The memorial pages.
  static constexpr const char* img_bgA = "img_bgA";
  static constexpr const char* img_bgB = "img_bgB";
  static constexpr const char* img_bgC = "img_bgC";
  static constexpr const char* img_bgD = "img_bgD";
  // The four hints of each memorial, in showing order: no suffix for memorial 0, then 2, 3 and 4.
  static constexpr const char* img_tipA = "img_tipA";
  static constexpr const char* img_tipB = "img_tipB";
  static constexpr const char* img_tipC = "img_tipC";
  static constexpr const char* img_tipD = "img_tipD";
  static constexpr const char* img_tipA2 = "img_tipA2";
  static constexpr const char* img_tipB2 = "img_tipB2";
  static constexpr const char* img_tipC2 = "img_tipC2";
  static constexpr const char* img_tipD2 = "img_tipD2";
  static constexpr const char* img_tipA3 = "img_tipA3";
  static constexpr const char* img_tipB3 = "img_tipB3";
  static constexpr const char* img_tipC3 = "img_tipC3";
  static constexpr const char* img_tipD3 = "img_tipD3";
  static constexpr const char* img_tipA4 = "img_tipA4";
  static constexpr const char* img_tipB4 = "img_tipB4";
  static constexpr const char* img_tipC4 = "img_tipC4";
  static constexpr const char* img_tipD4 = "img_tipD4";
  // The translation overlays.
  static constexpr const char* imgtranslateA = "imgtranslateA";
  static constexpr const char* imgtranslateB = "imgtranslateB";
  static constexpr const char* imgtranslateC = "imgtranslateC";
  static constexpr const char* imgtranslateD = "imgtranslateD";

  // Empty outside 0 to 3.
  static std::vector<std::string> getTipList(int index);
  static std::string getBgRef(int index);
  static std::string getTranslateRef(int index);

  // The picture of that name, none when the program lacks it. The backdrops and the memorial pages are
  // prepared once and kept for the run; the hints and translations are prepared again at each use.
  static Ref<Texture> get(const std::string& name);

 private:
  static inline PerRun<std::map<std::string, Ref<Texture>>> kept_;
};

}  // namespace app
