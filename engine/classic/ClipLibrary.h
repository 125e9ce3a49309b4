#pragma once

#include "engine/assets/Texture.h"

namespace engine::classic {

// The library maps a class name to "clips/<name>.json" in the application directory:
//
//   {"atlas": "LionTalk",      the pair "clips/LionTalk.png" and ".xml"; its pictures in name order
//    "frameCount": 24,         optional, else one frame per picture; the pictures are spread evenly
//    "origin": [0, 0],         optional: the point of the pictures that stands at the clip's x, y
//    "labels": {"rest": 1}}    optional: frame numbers, from 1
struct ClipDefinition {
  std::vector<Ref<Texture>> pictures;
  int frameCount = 1;
  Point origin;
  std::map<std::string, int, std::less<>> labels;
};

// An unknown or damaged clip gives a log line and a definition of one empty frame. Clips of one class that
// are alive together share their definition.
Ref<const ClipDefinition> clipDefinition(const std::string& className);

}  // namespace engine::classic
