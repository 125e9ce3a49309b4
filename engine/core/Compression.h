#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Files.h"

namespace engine {

// zlib's format. Both are safe on any thread.
Bytes compress(std::string_view data);
// None, with a log line, for data that is damaged or would grow beyond `limit`.
std::optional<Bytes> uncompress(std::string_view data, std::size_t limit = maxFileSize);

}  // namespace engine
