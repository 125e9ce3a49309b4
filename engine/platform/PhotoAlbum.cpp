/*
 * Saves pictures as PNG files named after the local time, on a worker, and passes the result to
 * the caller's callback.
 */
#include "engine/platform/PhotoAlbum.h"

#include "engine/assets/ImageCodec.h"
#include "engine/core/LocalTime.h"
#include "engine/core/WorkerPool.h"

namespace engine {

bool PhotoAlbum::canAddPictures() const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  return !error;
}

void PhotoAlbum::addPicture(Pixels picture, Callback<bool> done) {
  char stem[48];
  const std::tm now = localTime();
  std::strftime(stem, sizeof stem, "photo-%Y%m%d-%H%M%S", &now);
  // Shared by the two callbacks: the worker writes the result, and the completion reads it
  // afterwards.
  auto saved = std::make_shared<bool>(false);
  WorkerPool::current().run(
      [folder = folder_, stem = std::string(stem), picture = std::move(picture), saved] {
        static std::mutex naming;  // two photos of one second must not pick the same name
        // Held through the save too, so one photo's file is written before the next picks its
        // name.
        const std::lock_guard lock(naming);
        *saved = savePng(picture, unusedPath(folder, stem, ".png"));
      },
      unowned([done = std::move(done), saved] { done(*saved); }));
}

}  // namespace engine
