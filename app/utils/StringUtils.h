#pragma once

#include <string>

#include "app/Prelude.h"

namespace app {

struct StringUtils {
  // The unqualified class name in lower case: the identity of modules, scenes and games. For an object it is
  // that of its own class, even when asked from a base constructor.
  static std::string getClassName(const std::type_info& cls);
  static std::string getClassName(const Object& object) { return getClassName(object.type()); }
};

}  // namespace app
