/*
 * Finds built-in resources by id, decodes them and remembers them, and takes up pictures whose
 * decoding was started at construction. An id becomes an address through `findFile`; `loadTexture`
 * then takes the started decode from `underWay_` or reads the file on the calling thread. The maps
 * of textures and sounds hold weak references, so a resource lives only as long as somebody else
 * keeps it and is read anew after that.
 */
#include "engine/assets/Assets.h"

#include <span>

#include "engine/assets/ImageCodec.h"

namespace engine {
namespace {

std::optional<std::string> findFile(const AppDirectory& directory, const std::string& stem,
                                    std::span<const std::string_view> extensions) {
  // The order of the extensions decides: with both "logo.png" and "logo.jpg" present, the first
  // wins.
  for (const auto extension : extensions) {
    std::string address = stem + std::string(extension);
    if (directory.exists(address)) return address;
  }
  return std::nullopt;
}

Ref<Texture> readTexture(const Ref<const AppDirectory>& directory, const std::string& address) {
  const auto bytes = directory->read(address);
  return bytes ? decodeTexture(directory, address, *bytes) : nullptr;
}

}  // namespace

Ref<Texture> decodeTexture(const Ref<const AppDirectory>& directory, const std::string& address,
                           std::string_view bytes) {
  auto pixels = decodeImage(bytes, address);
  if (!pixels) return nullptr;
  // The function owns its copies of the directory reference and the address, as it may run long
  // after this call has returned.
  return Texture::fromFile(std::move(*pixels), [directory, address]() -> std::optional<Pixels> {
    const auto again = directory->read(address);
    auto decoded = again ? decodeImage(*again, address) : std::nullopt;
    if (!decoded) logWarning(LogCategory::Assets, address, " cannot be read again and is no longer shown");
    return decoded;
  });
}

Assets::Assets(Ref<const AppDirectory> directory, const std::vector<std::string>& firstPictures)
    : directory_(std::move(directory)) {
  for (const std::string& stem : firstPictures) {
    if (const auto address = findFile(*directory_, stem, pictureExtensions)) {
      // The key is the full address with its extension, the form in which `loadTexture` looks it
      // up. A stem without a file is passed over.
      underWay_[*address] = std::async(std::launch::async, readTexture, directory_, *address);
    }
  }
}

Ref<Texture> Assets::embeddedTexture(const std::string& id) {
  auto texture = textures_[id].lock();
  // A living texture that has lost its pixels counts as absent and is replaced in the map.
  if (texture && texture->hasPixels()) return texture;
  const auto address = embeddedPictureAddress(id);
  // After a failure the entry holds an empty reference, so the next call tries the file again.
  textures_[id] = texture = address ? loadTexture(*address) : nullptr;
  if (!texture) recordMiss(id);
  return texture;
}

std::optional<std::string> Assets::embeddedPictureAddress(const std::string& id) const {
  return findFile(*directory_, "resources/pictures/" + id, pictureExtensions);
}

void Assets::keepEmbeddedTexture(const std::string& id, const Ref<Texture>& texture) {
  if (texture) textures_[id] = texture;
}

std::optional<std::string> Assets::embeddedSoundAddress(const std::string& id) const {
  return findFile(*directory_, "resources/sounds/" + id, soundExtensions);
}

void Assets::keepEmbeddedSound(const std::string& id, const Ref<Sound>& sound) {
  if (sound) sounds_[id] = sound;
}

Ref<Sound> Assets::embeddedSound(const std::string& id) {
  if (auto sound = sounds_[id].lock()) return sound;
  const auto address = embeddedSoundAddress(id);
  auto bytes = address ? directory_->read(*address) : std::nullopt;
  if (!bytes) {
    logWarning(LogCategory::Assets, "no built-in sound \"", id, "\"");
    return nullptr;
  }
  auto sound = std::make_shared<Sound>(id, std::move(*bytes));
  sounds_[id] = sound;
  return sound;
}

std::filesystem::path Assets::embeddedFont() const {
  return directory_->resolve("resources/font").value_or("");
}

Ref<Texture> Assets::loadTexture(const std::string& address) {
  // Taking the entry out makes sure that `get`, which a future allows once, is not called twice.
  // It waits if the decode is still running; a later call for the address reads the file.
  auto started = underWay_.extract(address);
  return started ? started.mapped().get() : readTexture(directory_, address);
}

void Assets::recordMiss(std::string_view name) {
  // The set lets each name be logged only the first time.
  if (misses_.emplace(name).second) logWarning(LogCategory::Assets, "no picture \"", name, "\"");
}

}  // namespace engine
