#pragma once

#include <string>
#include <string_view>

namespace engine {

// Bad bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// The game counts characters in UTF-16 units: 1 for a Chinese character, 2 for an emoji.
int utf16Length(std::u32string_view text);
inline int utf16Length(std::string_view text) { return utf16Length(decodeUtf8(text)); }
// The longest beginning of the text that takes at most `units` UTF-16 units, of whole characters only: a
// character of two units that would not fit whole is left out.
std::string utf16Prefix(std::string_view text, int units);

}  // namespace engine
