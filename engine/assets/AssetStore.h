#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Texture.h"
#include "engine/core/Callback.h"
#include "engine/core/FrameSubscription.h"
#include "engine/sound/Sound.h"

namespace engine {

// Loads files of the application directory in the background and gives them out by name: the file name
// without folder and extension, or for the pictures of an atlas their names in its XML.
class AssetStore : public Object {
 public:
  AssetStore();
  ~AssetStore() override;

  // A file, or a folder with everything below it.
  void enqueue(std::string_view address);
  // `base` + ".png" and `base` + ".xml".
  void enqueueAtlas(const std::string& base);

  // Loads what is queued. The ratio only rises and is exactly 1 once, when everything can be asked for and
  // every picture is on the renderer (uploaded a few a frame); files that fail are skipped. With an empty
  // queue that happens before this returns.
  void loadQueue(Callback<double> onProgress);

  // Of all stores: loads that have not yet reached 1.
  static int loadsUnderWay();

  // Disposes every texture, forgets everything and cancels loads under way, whose callbacks never run.
  void purge();
  // Forgets the texture of that name and disposes it, unless another of this store's shares its pixels
  // (a picture of the same atlas). Loads under way go on; nothing when there is none of that name.
  void removeTexture(std::string_view name);

  // None when absent, which is recorded as a miss.
  Ref<Texture> getTexture(std::string_view name) const { return getTexture({this}, name); }
  // The texture of the first store that has it; a miss only when none has. Null stores are passed over.
  static Ref<Texture> getTexture(std::initializer_list<const AssetStore*> stores, std::string_view name);
  // Records nothing.
  bool hasTexture(std::string_view name) const { return textures_.contains(name); }
  // In name order. Finding none is a miss.
  std::vector<Ref<Texture>> getTextures(std::string_view prefix) const;

  // None when absent.
  Ref<const nlohmann::json> getObject(std::string_view name) const;
  Ref<const pugi::xml_document> getXml(std::string_view name) const;
  Ref<Sound> getSound(std::string_view name) const;

 protected:
  void onDispose() override;

 private:
  struct File;
  struct Load;
  template <class T>
  using ByName = std::map<std::string, Ref<T>, std::less<>>;

  void reportProgress();
  // Whether the file's picture, if it has one, is on the renderer.
  static bool upload(File& file);
  void publish(Load& load);
  void cancelLoads();

  std::vector<std::string> queue_;
  std::vector<Ref<Load>> loads_;
  TextureMap textures_;
  ByName<const nlohmann::json> objects_;
  ByName<const pugi::xml_document> xmls_;
  ByName<Sound> sounds_;
  FrameSubscription progress_{Phase::Completions, {this, &AssetStore::reportProgress}};
};

}  // namespace engine
