#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace pugi {
class xml_document;
}

namespace engine {

struct SubTexture {
  std::string name;
  Rect region;                // in the atlas picture
  std::optional<Rect> frame;  // the untrimmed picture, relative to what was kept of it
  bool rotated = false;       // stored turned a quarter clockwise
  std::optional<Point> pivot;
};

struct AtlasDescription {
  std::string imageName;  // without folder and extension; empty when the file names none
  std::vector<SubTexture> subTextures;
};

// None, with a log line naming `source`, for malformed or oversized text.
std::shared_ptr<pugi::xml_document> parseXml(std::string_view text, std::string_view source);

// None when the document is not a `TextureAtlas`. Senseless entries are left out with a log line.
std::optional<AtlasDescription> readAtlas(const pugi::xml_document& document, std::string_view source);

}  // namespace engine
