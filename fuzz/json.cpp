#include <cstdlib>

#include "engine/core/Json.h"
#include "fuzz/Quiet.h"

// What parses must be safe to read as any type and must survive being saved and read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine;
  const auto value = parseJson({reinterpret_cast<const char*>(data), size}, "fuzz");
  if (!value) return 0;
  for (const Json& item : *value) asBool(item), asInt(item), asReal(item), asText(fieldOf(item, "name"));
  const auto again = parseJson(toJsonText(*value), "fuzz");
  if (!again || *again != *value) std::abort();
  return 0;
}
