/*
 * Converts between UTF-8 and UTF-32 and measures text in UTF-16 units. utf16Prefix decodes, cuts
 * between code points and encodes again, so bad bytes come back as an encoded U+FFFD.
 */
#include "engine/text/Unicode.h"

#include <bit>

namespace engine {

std::u32string decodeUtf8(std::string_view text) {
  // The smallest code that needs each sequence length. The bytes C0 80 decode to 0, below 0x80,
  // and so count as bad.
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  std::u32string result;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int length = std::countl_one(lead);
    if (length == 0) {
      result += lead;
      continue;
    }
    char32_t code = lead & (0x7F >> length);
    int seen = 1;
    // A byte that does not continue the sequence is left unread, so decoding resumes with it.
    for (; seen < length && i < text.size() && (text[i] & 0xC0) == 0x80; ++seen) {
      code = code << 6 | (text[i++] & 0x3F);
    }
    const bool valid = length >= 2 && length <= 4 && seen == length && code >= smallest[length] &&
                       code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    result += valid ? code : U'\uFFFD';
  }
  return result;
}

std::string encodeUtf8(std::u32string_view text) {
  static constexpr unsigned leads[] = {0, 0xC0, 0xE0, 0xF0};
  std::string result;
  for (const char32_t code : text) {
    // The number of bytes after the lead: U+4E2D has 2 and becomes E4 B8 AD.
    int tail = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    result += static_cast<char>(leads[tail] | code >> 6 * tail);
    while (tail-- > 0) result += static_cast<char>(0x80 | (code >> 6 * tail & 0x3F));
  }
  return result;
}

int utf16Length(std::u32string_view text) {
  int length = 0;
  for (const char32_t code : text) length += code > 0xFFFF ? 2 : 1;
  return length;
}

std::string utf16Prefix(std::string_view text, int units) {
  std::u32string kept = decodeUtf8(text);
  std::size_t fitting = 0;
  for (int room = units; fitting < kept.size(); ++fitting) {
    room -= kept[fitting] > 0xFFFF ? 2 : 1;
    if (room < 0) break;
  }
  kept.resize(fitting);
  return encodeUtf8(kept);
}

}  // namespace engine
