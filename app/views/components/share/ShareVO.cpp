/*
 * Builds share picture addresses from the runtime settings, read afresh on each call; "achieve/3"
 * ends in "n606_achieve/3.jpg".
 */
#include "app/views/components/share/ShareVO.h"

#include "engine/core/Json.h"
#include "engine/runtime/Runtime.h"

namespace app {

std::string ShareVO::imageHost() {
  return asText(fieldOf(fieldOf(Runtime::current().settings(), "share"), "imageHost"));
}

std::string ShareVO::getIMG2(const std::string& key) { return imageHost() + "n606_" + key + ".jpg"; }

}  // namespace app
