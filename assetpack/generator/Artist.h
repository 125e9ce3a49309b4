#pragma once

#include "assetpack/generator/Easel.h"
#include "assetpack/generator/Manifest.h"

namespace assetpack {

// Picture `index` of the asset. `tables` is where the map's picture finds its places. Throws
// std::runtime_error for an unknown shape.
Pixels drawAsset(const Asset& asset, int index, engine::Font& font, const std::filesystem::path& tables);

struct NamedPicture {
  std::string name;
  Pixels pixels;
};

// All the pictures on one sheet, each with its name and size.
Pixels drawContactSheet(const std::vector<NamedPicture>& pictures, engine::Font& font);

}  // namespace assetpack
