/*
 * Writes and reads the install list, in which each line holds an address, a size and a checksum,
 * parted by tabs. `parseInstallList` keeps lines it cannot fully read, marked as not checkable.
 */
#include "engine/assets/InstallList.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>

namespace engine {

std::uint32_t crc32Of(std::string_view bytes) {
  uLong crc = crc32(0, nullptr, 0);
  // zlib takes at most a uInt at a time.
  for (std::size_t done = 0; done < bytes.size();) {
    // Pieces of at most 1 GiB: 2.5 GiB take three rounds, each continuing from the last checksum.
    const auto part = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), part);
    done += part;
  }
  return static_cast<std::uint32_t>(crc);
}

std::string installListLine(const std::string& address, std::string_view bytes) {
  // Eight hex digits and the terminating zero.
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", crc32Of(bytes));
  return address + '\t' + std::to_string(bytes.size()) + '\t' + crc + '\n';
}

std::vector<InstalledFile> parseInstallList(std::string_view text) {
  std::vector<InstalledFile> files;
  while (!text.empty()) {
    // A last line without a newline ends at the end of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;

    InstalledFile file;
    const std::size_t crcTab = line.rfind('\t');
    // Searching from the right lets an address contain tabs itself. A tab at 0 is ruled out first,
    // as 0 - 1 would wrap round and search the whole line.
    const std::size_t sizeTab = crcTab == line.npos || crcTab == 0 ? line.npos : line.rfind('\t', crcTab - 1);
    if (sizeTab != line.npos) {
      const std::string_view size = line.substr(sizeTab + 1, crcTab - sizeTab - 1),
                             crc = line.substr(crcTab + 1);
      const auto sizeRead = std::from_chars(size.data(), size.data() + size.size(), file.size);
      const auto crcRead = std::from_chars(crc.data(), crc.data() + crc.size(), file.crc, 16);
      // Both numbers must fill their fields: "12x" stops at the x and fails.
      file.checkable = sizeRead.ec == std::errc() && sizeRead.ptr == size.data() + size.size() &&
                       crcRead.ec == std::errc() && crcRead.ptr == crc.data() + crc.size();
    } else {
      file.checkable = false;
    }
    file.address = line.substr(0, file.checkable ? sizeTab : line.size());
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace engine
