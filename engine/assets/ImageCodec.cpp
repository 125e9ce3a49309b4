/*
 * Decodes PNG and JPEG bytes into RGBA pixels and encodes pixels back, through SDL_image.
 * `decodeImage` first reads the claimed size from the raw header, so that a damaged or oversized
 * picture is refused before the library allocates for it. The encoders share `encode`, which
 * collects the output in memory through a small write stream; `savePng` puts the result into a
 * file.
 */
#include "engine/assets/ImageCodec.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// SDL_image would otherwise set its codecs up at first use, unguarded.
void startCodecs() { [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

// Bytes 00 00 01 00 give 256. Callers make sure that `at` lies within the bytes. A value of four
// bytes above 0x7FFFFFFF comes out negative, which `decodeImage` refuses.
int bigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  // Without the cast to unsigned, a byte such as 0xFF could be sign-extended and overwrite the
  // higher bits.
  for (const char byte : bytes.substr(at, count)) value = value << 8 | static_cast<unsigned char>(byte);
  return static_cast<int>(value);
}

// The size a file claims, read before decoding allocates for it. None if it is not a whole PNG or JPEG.
std::optional<Size> claimedSize(std::string_view bytes) {
  if (bytes.size() >= 24 && bytes.starts_with("\x89PNG") && bytes.substr(12, 4) == "IHDR") {
    return Size{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
  }
  if (!bytes.starts_with("\xFF\xD8")) return std::nullopt;
  std::optional<Size> size;
  // Nine bytes from the marker reach the end of the height and width fields read below.
  for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xFF';) {
    const int marker = bigEndian(bytes, at + 1, 1);
    // The decoder would fill a cut-off scan with grey and call it a success.
    if (marker == 0xDA) return bytes.find("\xFF\xD9", at) == bytes.npos ? std::nullopt : size;
    // C4, C8 and CC lie in the range of frame headers but are none. The height comes before the
    // width.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && !size) {
      size = Size{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
    }
    // A second FF is only padding. Otherwise the length counts its own two bytes but not the
    // marker's: a length of 16 moves on by 18.
    at += marker == 0xFF ? 1 : 2 + bigEndian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

Surface surfaceOver(const Pixels& pixels) {
  // The surface borrows the pixels instead of copying them, so they must outlive it; freeing it
  // leaves them alone.
  return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels.data.data()), pixels.width,
                                             pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32),
          SDL_FreeSurface};
}

template <class Save>
Bytes encode(const Pixels& pixels, Save save) {
  if (pixels.empty()) return {};
  startCodecs();
  Bytes bytes;
  SDL_RWops stream{};
  stream.hidden.unknown.data1 = &bytes;
  // The stream can only grow, so whatever position is asked for, the answer is the current length.
  stream.seek = [](SDL_RWops* self, Sint64, int) {
    return static_cast<Sint64>(static_cast<Bytes*>(self->hidden.unknown.data1)->size());
  };
  stream.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
    static_cast<Bytes*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  const Surface surface = surfaceOver(pixels);
  // Whatever was written before a failure is thrown away, so that an empty result is the sign of
  // failure.
  if (!surface || save(surface.get(), &stream) != 0) bytes.clear();
  return bytes;
}

}  // namespace

std::optional<Pixels> decodeImage(std::string_view bytes, std::string_view source) {
  const auto fail = [&](const char* why) {
    logWarning(LogCategory::Assets, source, ": ", why);
    return std::nullopt;
  };
  const auto size = claimedSize(bytes);
  if (!size) return fail("not a complete PNG or JPEG picture");
  if (std::min(size->width, size->height) <= 0 || std::max(size->width, size->height) > Pixels::maxSide) {
    return fail("picture size out of range");
  }
  startCodecs();
  // The 1 makes SDL_image close the stream, also when decoding fails.
  Surface surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
                  SDL_FreeSurface);
  if (!surface) return fail(IMG_GetError());
  // Has to be settled before the conversion below, which gives every surface an alpha mask.
  const bool opaque = !surface->format->Amask && !surface->format->palette && !SDL_HasColorKey(surface.get());
  // The two usual layouts are copied straight; converting the surface first would double the memory touched.
  const bool rgb = opaque && surface->format->format == SDL_PIXELFORMAT_RGB24;
  if (!rgb && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return fail(SDL_GetError());
  }
  Pixels pixels(surface->w, surface->h);
  for (int y = 0; y < pixels.height; ++y) {
    // Rows may be padded, so each starts at a multiple of the pitch, not of the width.
    const auto* from = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    Rgba* to = &pixels.at(0, y);
    if (rgb) {
      for (int x = 0; x < pixels.width; ++x, from += 3) to[x] = {from[0], from[1], from[2], 255};
    } else {
      std::memcpy(to, from, pixels.width * sizeof(Rgba));
    }
  }
  if (!opaque) pixels.bleedEdges();
  return pixels;
}

Bytes encodePng(const Pixels& pixels) {
  // The 0 leaves the stream open: it is a local of `encode`, not SDL's to free.
  return encode(pixels, [](SDL_Surface* surface, SDL_RWops* to) { return IMG_SavePNG_RW(surface, to, 0); });
}

Bytes encodeJpeg(const Pixels& pixels) {
  return encode(pixels,
                [](SDL_Surface* surface, SDL_RWops* to) { return IMG_SaveJPG_RW(surface, to, 0, 88); });
}

bool savePng(const Pixels& pixels, const std::filesystem::path& file) {
  const Bytes png = encodePng(pixels);
  if (png.empty()) logWarning(LogCategory::Assets, "cannot write ", file.string(), ": no picture to encode");
  return !png.empty() && writeFileAtomically(file, png);
}

}  // namespace engine
