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

  // Opened at first use. None when the file is missing: text then shows nothing.
  Font* find(const std::string& name) {
    const auto registered = files_.find(name);
    const auto& file = registered == files_.end() ? fallback_ : registered->second;
    const auto [entry, isNew] = opened_.try_emplace(file);
    if (isNew) entry->second = Font::open(file);
    return entry->second.get();
  }

 private:
  std::filesystem::path fallback_;
  std::map<std::string, std::filesystem::path> files_;
  std::map<std::filesystem::path, std::unique_ptr<Font>> opened_;
};

}  // namespace engine
