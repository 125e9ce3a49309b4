#include "engine/classic/ClipLibrary.h"

#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/PerRun.h"

namespace engine::classic {
namespace {

PerRun<std::map<std::string, std::weak_ptr<const ClipDefinition>>> loaded;

std::vector<Ref<Texture>> loadPictures(const std::string& base) {
  Assets& assets = Assets::current();
  const auto text = assets.directory()->read(base + ".xml");
  const auto document = text ? parseXml(*text, base) : nullptr;
  const auto atlas = document ? readAtlas(*document, base) : std::nullopt;
  const auto picture = atlas ? assets.loadTexture(base + ".png") : nullptr;
  return picture ? texturesWithPrefix(cutAtlas(*picture, *atlas, base), "") : std::vector<Ref<Texture>>{};
}

ClipDefinition load(const std::string& className) {
  const std::string address = "clips/" + className + ".json";
  const auto text = Assets::current().directory()->read(address);
  const auto json = text ? parseJson(*text, address) : std::nullopt;

  ClipDefinition clip;
  if (json) clip.pictures = loadPictures("clips/" + asText(fieldOf(*json, "atlas"), className));
  if (clip.pictures.empty()) {
    logWarning(LogCategory::Assets, "the library has no timeline clip \"", className, "\"; it stays empty");
    Assets::current().recordMiss(className);
    return clip;
  }
  clip.frameCount = std::max(1, asInt(fieldOf(*json, "frameCount"), static_cast<int>(clip.pictures.size())));
  if (const Json& origin = fieldOf(*json, "origin"); origin.is_array() && origin.size() == 2) {
    clip.origin = {asReal(origin[0]), asReal(origin[1])};
  }
  for (const auto& [label, frame] : fieldOf(*json, "labels").items()) clip.labels[label] = asInt(frame, 1);
  return clip;
}

}  // namespace

Ref<const ClipDefinition> clipDefinition(const std::string& className) {
  auto definition = (*loaded)[className].lock();
  if (!definition)
    (*loaded)[className] = definition = std::make_shared<const ClipDefinition>(load(className));
  return definition;
}

}  // namespace engine::classic
