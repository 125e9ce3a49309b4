/*
 * Turns a folder of JSON files into a list of folders with their assets, and checks the texture
 * names that result. readManifest() splits each key into folder paths and has addAssets() expand
 * every entry into one or more assets, once per path. One path can therefore occur in several
 * Folder records, which texturesOf() gathers again for findCollisions(). Malformed input ends the
 * reading with an exception, whereas name collisions are returned as messages.
 */
#include "assetpack/generator/Manifest.h"

#include <map>
#include <set>

#include "engine/core/Files.h"

namespace assetpack {
namespace {

using namespace engine;

constexpr std::string_view sharedFolder = "assets/common";

std::string numbered(std::string text, int number) {
  // Replaces the first "{}" only; text without one comes back unchanged.
  if (const auto at = text.find("{}"); at != text.npos) text.replace(at, 2, std::to_string(number));
  return text;
}

void addAssets(const Json& entry, std::vector<Asset>& assets) {
  static const std::map<std::string, Kind> kinds{{"picture", Kind::Picture},
                                                 {"frames", Kind::Frames},
                                                 {"clip", Kind::Clip},
                                                 {"sound", Kind::Sound},
                                                 {"music", Kind::Music}};
  // Both ends are included: range [3, 5] with name "door{}" gives door3, door4 and door5. Without
  // a range there is one asset, numbered 0. If "names" is present, its length sets the number of
  // assets and range[0] just the first number.
  const auto range = entry.value("range", std::array{0, 0});
  const auto names = entry.contains("names")
                         ? entry["names"].get<std::vector<std::string>>()
                         : std::vector(range[1] - range[0] + 1, entry.at("name").get<std::string>());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int number = range[0] + static_cast<int>(i);
    Asset asset;
    asset.entry = entry;
    // "each" maps a field to a list with one value per asset, and a list that is too short throws.
    // It must be applied before label, count and size are read from asset.entry, so that these can
    // differ between assets.
    if (entry.contains("each")) {
      for (const auto& [field, values] : entry["each"].items()) asset.entry[field] = values.at(i);
    }
    // An unknown kind throws here, and readManifest() adds the file and entry to the message.
    asset.kind = kinds.at(entry.value("kind", "picture"));
    asset.name = numbered(names[i], number);
    asset.label = numbered(asset.entry.value("label", asset.name), number);
    asset.count = asset.entry.value("count", 1);
    if (asset.isPictorial()) asset.size = {asset.entry.at("size").at(0), asset.entry.at("size").at(1)};
    if (asset.count < 1 || (asset.isPictorial() && std::min(asset.size.width, asset.size.height) < 1)) {
      throw std::out_of_range("sizes and counts must be positive");
    }
    assets.push_back(std::move(asset));
  }
}

// A key may name several folders, joined by commas, that get the same entries.
std::vector<std::string> foldersOf(std::string_view key) {
  std::vector<std::string> folders;
  // The last piece ends at key.size(), which sets start one past it and stops the loop. "a, b"
  // gives "a" and "b"; an empty key still gives one empty path.
  for (std::size_t start = 0; start <= key.size();) {
    const std::size_t end = std::min(key.find(',', start), key.size());
    std::string_view folder = key.substr(start, end - start);
    while (folder.starts_with(' ')) folder.remove_prefix(1);
    while (folder.ends_with(' ')) folder.remove_suffix(1);
    folders.emplace_back(folder);
    start = end + 1;
  }
  return folders;
}

// Texture name to the asset that it belongs to.
std::multimap<std::string, const Asset*> texturesOf(const Manifest& manifest, std::string_view path) {
  // The pointers refer to assets inside `manifest`, which must outlive the result and stay
  // unchanged meanwhile. A multimap keeps duplicates, so that findCollisions() can count them.
  std::multimap<std::string, const Asset*> textures;
  for (const Folder& folder : manifest) {
    if (folder.path != path) continue;
    for (const Asset& asset : folder.assets) {
      for (int i = 0; asset.isPictorial() && i < asset.count; ++i)
        textures.emplace(asset.textureName(i), &asset);
    }
  }
  return textures;
}

}  // namespace

std::string Asset::textureName(int index) const {
  // Adding 1000 and dropping the first digit pads with zeros: index 7 becomes 1007, then "_007".
  // This holds for indexes 0 to 999.
  return kind == Kind::Picture ? name : name + "_" + std::to_string(1000 + index).substr(1);
}

Manifest readManifest(const std::filesystem::path& folder) {
  // Directory iteration has no guaranteed order; the sorted set makes the manifest's order
  // repeatable.
  std::set<std::filesystem::path> files;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (extensionOf(file) == ".json") files.insert(file);
  }
  Manifest manifest;
  for (const auto& file : files) {
    const auto json = parseJson(readFile(file).value_or(""), file.string());
    if (!json) throw std::runtime_error("cannot read " + file.string());
    for (const auto& [key, entries] : json->items()) {
      for (const std::string& path : foldersOf(key)) {
        manifest.push_back({path, {}});
        for (const Json& entry : entries) {
          try {
            addAssets(entry, manifest.back().assets);
          } catch (const std::exception& error) {
            throw std::runtime_error(file.string() + ": bad entry " + toJsonText(entry) + ": " + error.what());
          }
        }
      }
    }
  }
  return manifest;
}

std::vector<std::string> findCollisions(const Manifest& manifest) {
  // A set, because the same problem is met more than once: a name listed twice is visited twice.
  // It also sorts the messages.
  std::set<std::string> problems;
  const auto shared = texturesOf(manifest, sharedFolder);
  for (const Folder& folder : manifest) {
    const auto textures = texturesOf(manifest, folder.path);
    for (const auto& [name, owner] : textures) {
      const std::string where = folder.path + ": \"" + name + "\" ";
      if (textures.count(name) > 1) problems.insert(where + "is listed twice");
      if (folder.path.starts_with("assets/") && folder.path != sharedFolder && shared.contains(name)) {
        problems.insert(where + "is hidden by the shared picture of that name");
      }
      for (const Asset& frames : folder.assets) {
        // Compares by prefix, so frames called "door" also clash with a picture "door_open". The
        // owner test spares an asset its own frames.
        if (frames.kind == Kind::Frames && owner != &frames && name.starts_with(frames.name)) {
          problems.insert(where + "would pass for a frame of \"" + frames.name + "\"");
        }
      }
    }
  }
  return {problems.begin(), problems.end()};
}

std::uint32_t hashOf(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  // Without the cast, bytes above 127 would be sign-extended where char is signed, and the hash
  // would differ between platforms. Unsigned overflow simply wraps.
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  hash = (hash ^ hash >> 15) * 0x85EBCA6Bu;  // names that differ in a last digit should look unalike
  return hash ^ hash >> 13;
}

}  // namespace assetpack
