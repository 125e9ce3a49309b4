#pragma once

#include <filesystem>

#include "engine/assets/Pixels.h"
#include "engine/core/Callback.h"
#include "engine/core/Service.h"

namespace engine {

// The device's photo album: a folder of PNG files.
class PhotoAlbum : public Service<PhotoAlbum> {
 public:
  explicit PhotoAlbum(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Whether the folder is there or can be made.
  bool canAddPictures() const;
  // Saves in the background; `done` hears in a later frame whether the picture is on disk.
  void addPicture(Pixels picture, Callback<bool> done = {});

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
