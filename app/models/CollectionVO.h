#pragma once

#include <string>

namespace app {

// One collection card of "json/collection.json".
struct CollectionVO {
  std::string id;       // its index in the table, "0" to "18"
  std::string content;  // the text on its back
  std::string name;
  std::string explain;  // how to earn it
  bool isCollected = false;
};

}  // namespace app
