#pragma once

#include <string>

namespace app {

struct UserVO {
  std::string username;
  std::string birthday;  // as `SOService::dateToString` writes it
  int avatarIndex = 0;   // 0 to 3

  bool operator==(const UserVO&) const = default;
};

}  // namespace app
