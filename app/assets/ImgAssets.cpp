/*
 * Maps a memorial's index to the names of its page, translation and hints, and a name to its
 * picture. The tables are indexed by memorial, so their order has to match. Pictures in use
 * throughout the board come from a cache, the others from EmbedAssets at each call.
 */
#include "app/assets/ImgAssets.h"

#include <algorithm>
#include <array>

#include "app/assets/BtnAssets.h"
#include "app/controllers/MC.h"
#include "engine/assets/AssetStore.h"

namespace app {
namespace {

// Guards the table lookups below, which do no range check of their own.
bool isMemorial(int index) { return index >= 0 && index <= 3; }

constexpr std::array<const char*, 4> pages{ImgAssets::img_bgA, ImgAssets::img_bgB, ImgAssets::img_bgC,
                                           ImgAssets::img_bgD};
constexpr std::array<const char*, 4> translations{ImgAssets::imgtranslateA, ImgAssets::imgtranslateB,
                                                  ImgAssets::imgtranslateC, ImgAssets::imgtranslateD};
// The outer index is the memorial and the inner one the showing order: tips[2][1] is img_tipB3.
constexpr std::array<std::array<const char*, 4>, 4> tips{{
    {ImgAssets::img_tipA, ImgAssets::img_tipB, ImgAssets::img_tipC, ImgAssets::img_tipD},
    {ImgAssets::img_tipA2, ImgAssets::img_tipB2, ImgAssets::img_tipC2, ImgAssets::img_tipD2},
    {ImgAssets::img_tipA3, ImgAssets::img_tipB3, ImgAssets::img_tipC3, ImgAssets::img_tipD3},
    {ImgAssets::img_tipA4, ImgAssets::img_tipB4, ImgAssets::img_tipC4, ImgAssets::img_tipD4},
}};

}  // namespace

std::vector<std::string> ImgAssets::getTipList(int index) {
  if (!isMemorial(index)) return {};
  const auto& list = tips[static_cast<std::size_t>(index)];
  return {list.begin(), list.end()};
}

std::string ImgAssets::getBgRef(int index) {
  return isMemorial(index) ? pages[static_cast<std::size_t>(index)] : "";
}

std::string ImgAssets::getTranslateRef(int index) {
  return isMemorial(index) ? translations[static_cast<std::size_t>(index)] : "";
}

Ref<Texture> ImgAssets::get(const std::string& name) {
  if (name.empty()) return nullptr;
  const bool keep = name == img_bgAAA || name == img_bgAA || std::ranges::find(pages, name) != pages.end();
  if (!keep) return EmbedAssets::get(name);
  // The entry is created empty on first use. A picture that could not be found leaves it null, so
  // the next call looks for it again.
  auto& kept = (*kept_)[name];
  if (!kept) kept = EmbedAssets::get(name);
  return kept;
}

Ref<Texture> BtnAssets::close() {
  // Comes from the common store, so it can be called only after Main has handed that store to MC.
  return AssetStore::getTexture({MC::assetManager->get()}, btn_close);
}

}  // namespace app
