#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// Allows a leading byte-order mark. Gives none for bad, oversized or absurdly nested text, with a log line
// that names `source` but never quotes the text, which may hold secrets.
std::optional<Json> parseJson(std::string_view text, std::string_view source);

// One line; bytes that are not UTF-8 are replaced.
std::string toJsonText(const Json& value);

// Lenient readers for data from disk: anything absent or of another type reads as the fallback.
const Json& fieldOf(const Json& record, std::string_view key);
bool asBool(const Json& value, bool fallback = false);
int asInt(const Json& value, int fallback = 0);
double asReal(const Json& value, double fallback = 0);
std::string asText(const Json& value, std::string fallback = {});

}  // namespace engine
