/*
 * Parses the input as an atlas, cuts it from a blank 256 by 128 texture and aborts if a piece has
 * no area or maps outside the unit square. Input that does not parse is passed over.
 */
#include <cstdlib>

#include "engine/assets/Texture.h"
#include "fuzz/Quiet.h"

// Whatever the XML says, no sub-texture may reach outside its picture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine;
  const auto document = parseXml({reinterpret_cast<const char*>(data), size}, "fuzz");
  const auto atlas = document ? readAtlas(*document, "fuzz") : std::nullopt;
  if (!atlas) return 0;
  for (const auto& entry : cutAtlas(*Texture::blank({256, 128}), *atlas, "fuzz")) {
    const Texture& texture = *entry.second;
    const Rect uv = texture.sourceMapping().apply(Rect{0, 0, 1, 1});
    // The margin absorbs rounding in the mapping.
    const bool inside = uv.x > -1e-9 && uv.y > -1e-9 && uv.right() < 1 + 1e-9 && uv.bottom() < 1 + 1e-9;
    if (!inside || !(texture.width() > 0 && texture.height() > 0)) std::abort();
  }
  return 0;
}
