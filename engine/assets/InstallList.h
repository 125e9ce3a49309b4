#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The list of what an install put into the application directory, with each file's size and CRC-32, so
// that a damaged install can be told. One file a line: address, size and CRC-32 in hex, between tabs.
inline constexpr std::string_view installListName = ".generated";

struct InstalledFile {
  std::string address;
  std::uintmax_t size = 0;
  std::uint32_t crc = 0;
  bool checkable = true;  // false for a line of the older form, which names the file only
};

std::uint32_t crc32Of(std::string_view bytes);
std::string installListLine(const std::string& address, std::string_view bytes);
std::vector<InstalledFile> parseInstallList(std::string_view text);

}  // namespace engine
