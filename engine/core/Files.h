#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Bytes = std::string;
using ByteProgress = std::function<void(std::size_t loaded, std::size_t total)>;

// Larger files are refused: no picture, sound, table or save of the game comes near it.
inline constexpr std::size_t maxFileSize = 64u << 20;

// Why a read gave nothing.
enum class ReadFailure {
  System,    // the system refused to open or read it: no such file, no access, an I/O error
  NotAFile,  // a folder, a device, ...
  TooLarge,
};

// The whole file, or none with a log line; `failure`, when given, learns why.
std::optional<Bytes> readFile(const std::filesystem::path& path, const ByteProgress& progress = {},
                              ReadFailure* failure = nullptr);

// Replaces the file so that a crash or power cut leaves either the old or the new content. Makes the
// folder if needed. False, with a log line, on failure.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content);

// `stem` + `extension` in `folder`, with "-2", "-3", ... put between them while that name is taken.
std::filesystem::path unusedPath(const std::filesystem::path& folder, const std::string& stem,
                                 const std::string& extension);

// In lower case, with its dot.
std::string extensionOf(const std::filesystem::path& path);

}  // namespace engine
