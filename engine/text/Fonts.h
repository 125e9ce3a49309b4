#pragma once

#include <map>

#include "engine/core/Service.h"
#include "engine/text/Font.h"

namespace engine {

// The fonts by name.
class Fonts : public Service<Fonts> {
 public:
  // `fallback` serves for every name that is not registered, the system fonts among them.
  explicit Fonts(std::filesystem::path fallback) : fallback_(std::move(fallback)) {}

  void registerFont(const std::string& name, std::filesystem::path file) { files_[name] = std::move(file); }

  // Opened at first use. A file that is missing or no font gives way to the system's Chinese sans-serif
  // face, with a log line; none only when the system has no such face either: text then shows nothing.
  Font* find(const std::string& name);

 private:
  std::filesystem::path fallback_;
  std::map<std::string, std::filesystem::path> files_;
  std::map<std::filesystem::path, std::unique_ptr<Font>> opened_;
};

// The file and face that fontconfig gives for Chinese sans-serif text; none when no installed face has
// Chinese characters.
std::optional<std::pair<std::filesystem::path, int>> systemChineseFont();

}  // namespace engine
