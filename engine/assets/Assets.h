#pragma once

#include <future>
#include <set>

#include "engine/assets/AppDirectory.h"
#include "engine/assets/Texture.h"
#include "engine/assets/TextureUploader.h"
#include "engine/core/Service.h"
#include "engine/sound/Sound.h"

namespace engine {

// What all asset stores share: the application directory, the resources built into the program, and the
// record of pictures that were asked for and not found.
class Assets : public Service<Assets> {
 public:
  // Starts to decode `firstPictures` (addresses without extension) in the background.
  Assets(Ref<const AppDirectory> directory, const std::vector<std::string>& firstPictures);

  const Ref<const AppDirectory>& directory() const { return directory_; }

  // Built-in resources lie under "resources", which no store enqueues, and are there at once. An id is the
  // file's name without extension, in "resources/pictures" or "resources/sounds". None when absent.
  Ref<Texture> embeddedTexture(const std::string& id);
  // Where the built-in picture of that id lies, if there is one.
  std::optional<std::string> embeddedPictureAddress(const std::string& id) const;
  // Makes `texture`, decoded ahead of need from the picture's address, what `embeddedTexture(id)` gives from
  // now on while it is alive.
  void keepEmbeddedTexture(const std::string& id, const Ref<Texture>& texture);
  Ref<Sound> embeddedSound(const std::string& id);
  // Where the built-in sound of that id lies, if there is one.
  std::optional<std::string> embeddedSoundAddress(const std::string& id) const;
  // Makes `sound`, read ahead of need from the sound's address, what `embeddedSound(id)` gives from now on
  // while it is alive.
  void keepEmbeddedSound(const std::string& id, const Ref<Sound>& sound);
  std::filesystem::path embeddedFont() const;

  // Reads and decodes a picture right now.
  Ref<Texture> loadTexture(const std::string& address);

  // What puts a store's pictures on the renderer while it loads; none without a renderer that keeps
  // copies of its own, and then they wait for their first draw.
  TextureUploader* uploader() const { return uploader_; }
  void setUploader(TextureUploader* uploader) { uploader_ = uploader; }

  void recordMiss(std::string_view name);
  const std::set<std::string>& misses() const { return misses_; }

 private:
  Ref<const AppDirectory> directory_;
  std::map<std::string, std::weak_ptr<Texture>> textures_;
  std::map<std::string, std::weak_ptr<Sound>> sounds_;
  std::map<std::string, std::future<Ref<Texture>>> underWay_;
  std::set<std::string> misses_;
  TextureUploader* uploader_ = nullptr;
};

// A picture decoded from the bytes of an asset file, which reads the file again for pixels it has let go.
// None, with a log line, when it cannot be decoded.
Ref<Texture> decodeTexture(const Ref<const AppDirectory>& directory, const std::string& address,
                           std::string_view bytes);

inline constexpr std::string_view pictureExtensions[] = {".png", ".jpg", ".jpeg"};
inline constexpr std::string_view soundExtensions[] = {".wav", ".ogg", ".mp3"};

}  // namespace engine
