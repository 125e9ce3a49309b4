#pragma once

#include "engine/assets/Pixels.h"
#include "engine/core/Files.h"

namespace engine {

// All of these are safe on any thread.

// A PNG or JPEG, ready for smooth drawing. None, with a log line naming `source`, when it is damaged or too
// large.
std::optional<Pixels> decodeImage(std::string_view bytes, std::string_view source);

// Empty on failure.
Bytes encodePng(const Pixels& pixels);
Bytes encodeJpeg(const Pixels& pixels);

// False, with a log line, on failure.
bool savePng(const Pixels& pixels, const std::filesystem::path& file);

}  // namespace engine
