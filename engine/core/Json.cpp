/*
 * Parses JSON text under limits on size and depth, prints it, and reads fields without throwing on
 * a wrong type. The readers are meant to be chained: fieldOf turns a missing key into a null
 * value, which the as... functions then turn into their fallback.
 */
#include "engine/core/Json.h"

#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::size_t maxTextSize = 8u << 20;
constexpr int maxDepth = 64;

// Copying and printing a value recurse, so depth is bounded before parsing.
bool nestedTooDeep(std::string_view text) {
  // Brackets inside strings do not count, and a backslash there skips the next character, so an
  // escaped quote does not end the string. Level 64 passes, level 65 is refused.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (inString) {
      if (c == '\\') ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string_view source) {
  if (text.size() > maxTextSize || nestedTooDeep(text)) {
    logWarning(LogCategory::Core, source, ": JSON too large or nested too deeply");
    return std::nullopt;
  }
  try {
    return std::optional<Json>(std::in_place, Json::parse(text));
  } catch (const Json::parse_error& error) {
    logWarning(LogCategory::Core, source, ": invalid JSON at byte ", error.byte);
  } catch (const Json::exception&) {
    logWarning(LogCategory::Core, source, ": invalid JSON, a number is out of range");
  }
  return std::nullopt;
}

std::string toJsonText(const Json& value) {
  // Without the replace handler, dump would throw on invalid UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Json& fieldOf(const Json& record, std::string_view key) {
  // Static because a reference to it is returned. The other result points into `record`, which
  // must outlive its use.
  static const Json none;
  // On a value that is not an object, find gives end(), so arrays and null are fine here.
  const auto found = record.find(key);
  return found == record.end() ? none : *found;
}

bool asBool(const Json& value, bool fallback) { return value.is_boolean() ? value.get<bool>() : fallback; }

int asInt(const Json& value, int fallback) {
  const double real = asReal(value, fallback);
  // Checked before the cast, which is undefined for values outside int. Fractions are cut off: 2.9
  // reads as 2, while 3e9 reads as the fallback.
  return std::abs(real) <= std::numeric_limits<int>::max() ? static_cast<int>(real) : fallback;
}

double asReal(const Json& value, double fallback) {
  return value.is_number() ? value.get<double>() : fallback;
}

std::string asText(const Json& value, std::string fallback) {
  return value.is_string() ? value.get<std::string>() : std::move(fallback);
}

}  // namespace engine
