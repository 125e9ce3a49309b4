/*
 * Parses XML text and turns a `TextureAtlas` document into a checked list of regions. `readAtlas`
 * drops a bad entry and goes on, so one mistake does not cost the whole atlas.
 */
#include "engine/assets/AtlasXml.h"

#include <filesystem>
#include <pugixml.hpp>

#include "engine/assets/Pixels.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<pugi::xml_document> parseXml(std::string_view text, std::string_view source) {
  // The limit is 8 * 1048576 = 8388608 bytes, tested before the parser allocates anything.
  if (text.size() > 8u << 20) {
    logWarning(LogCategory::Assets, source, ": XML too large");
    return nullptr;
  }
  auto document = std::make_shared<pugi::xml_document>();
  const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
  if (result) return document;
  logWarning(LogCategory::Assets, source, ": invalid XML at byte ", result.offset, ": ",
             result.description());
  return nullptr;
}

std::optional<AtlasDescription> readAtlas(const pugi::xml_document& document, std::string_view source) {
  const pugi::xml_node root = document.child("TextureAtlas");
  if (!root) return std::nullopt;
  AtlasDescription atlas;
  // "img/sheet.png" becomes "sheet", the form in which file names are compared.
  atlas.imageName = std::filesystem::path(root.attribute("imagePath").value()).stem().string();

  for (const pugi::xml_node node : root.children("SubTexture")) {
    bool inRange = true;
    // A missing attribute reads as 0. One value out of range marks the whole entry, whichever call
    // meets it; NaN fails the comparison too.
    const auto number = [&](const char* name) {
      const double value = node.attribute(name).as_double();
      inRange = inRange && std::abs(value) <= Pixels::maxSide;
      return value;
    };
    SubTexture entry;
    entry.name = node.attribute("name").value();
    entry.region = {number("x"), number("y"), number("width"), number("height")};
    entry.rotated = node.attribute("rotated").as_bool();
    const Rect frame{number("frameX"), number("frameY"), number("frameWidth"), number("frameHeight")};
    if (!frame.empty()) entry.frame = frame;
    if (node.attribute("pivotX") || node.attribute("pivotY")) {
      entry.pivot = Point{number("pivotX"), number("pivotY")};
    }
    // A blank frame of an animation is trimmed to nothing but keeps its frame.
    const bool hasSize =
        entry.frame ? entry.region.width >= 0 && entry.region.height >= 0 : !entry.region.empty();
    // A 0 by 0 region with a 64 by 64 frame passes; without the frame it is skipped. Negative
    // positions are refused here because the range test looks only at the absolute value.
    if (entry.name.empty() || !inRange || !hasSize || entry.region.x < 0 || entry.region.y < 0) {
      logWarning(LogCategory::Assets, source, ": bad sub-texture \"", entry.name, "\" skipped");
      continue;
    }
    atlas.subTextures.push_back(std::move(entry));
  }
  return atlas;
}

}  // namespace engine
