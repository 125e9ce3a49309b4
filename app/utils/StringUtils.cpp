/*
 * Turns a type's mangled name into a short lower-case one.
 */
#include "app/utils/StringUtils.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>

namespace app {

std::string StringUtils::getClassName(const std::type_info& cls) {
  char* readable = abi::__cxa_demangle(cls.name(), nullptr, nullptr, nullptr);
  std::string name = readable ? readable : cls.name();
  std::free(readable);
  // Without a colon rfind gives npos, and npos + 1 wraps to 0, erasing nothing.
  name.erase(0, name.rfind(':') + 1);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace app
