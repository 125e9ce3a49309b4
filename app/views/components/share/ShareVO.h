#pragma once

#include <string>

#include "app/Prelude.h"

namespace app {

// What a share is made of: the platforms of the bar and the address of a share picture.
struct ShareVO {
  struct Platform {
    const char* typeName;
    int id;  // the extension's
    double x, y;
  };
  static constexpr Platform platforms[] = {
      {"sina", 1, 358, 629},
      {"wxsession", 22, 479, 629},
      {"wxtimeline", 23, 600, 629},
  };
  static constexpr int SHARE_TYPE_WEBPAGE = 2;

  // The picture host's base address, the setting "share" / "imageHost" (ending in "/"); empty when unset.
  static std::string imageHost();
  // The address of a share picture: the host, "n606_", the key and ".jpg". Keys are "game/" + game name,
  // "collect/" + card id or "achieve/" + the achievement's place in the list, from 1.
  static std::string getIMG2(const std::string& key);
};

}  // namespace app
