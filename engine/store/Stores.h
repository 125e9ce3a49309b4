#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Service.h"

namespace engine {

class KeyValueStore;

// The named stores of the save folder, one file each.
class Stores : public Service<Stores> {
 public:
  explicit Stores(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The same object each time. None, with a log line, unless the name is 1 to 64 letters and digits.
  std::shared_ptr<KeyValueStore> open(const std::string& name);

  // The save folder, where the app may keep files of its own beside the stores.
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<KeyValueStore>> opened_;
};

}  // namespace engine
