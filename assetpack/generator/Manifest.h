#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Json.h"

namespace assetpack {

enum class Kind { Picture, Frames, Clip, Sound, Music };

// One entry of the manifest, with its range already spelled out. The fields are told in ../README.md.
struct Asset {
  Kind kind = Kind::Picture;
  std::string name, label;
  engine::Size size;
  int count = 1;  // pictures of a frame sequence or clip
  engine::Json entry;

  const engine::Json& operator[](std::string_view key) const { return engine::fieldOf(entry, key); }
  bool isPictorial() const { return kind != Kind::Sound && kind != Kind::Music; }
  // The name under which a store gives out picture `index`.
  std::string textureName(int index) const;
};

struct Folder {
  std::string path;
  std::vector<Asset> assets;
};

using Manifest = std::vector<Folder>;

// Every JSON file of the folder, in name order. Throws std::runtime_error for a bad entry.
Manifest readManifest(const std::filesystem::path& folder);

// A line for each name that a store would mix up: one used twice in a folder, one that would pass for a frame
// of a sequence, and one that the shared folder hides.
std::vector<std::string> findCollisions(const Manifest& manifest);

// The same number for the same name, on every machine.
std::uint32_t hashOf(std::string_view name);

}  // namespace assetpack
