/*
 * Turns queued addresses into named textures, JSON objects, XML documents and sounds while the
 * frame loop goes on. `loadQueue` makes one File for each address and gives it to a worker to
 * decode; once it is done, `reportProgress`, run by the frame subscription, counts it and hands
 * its picture to the uploader. Only when every step of a load is counted does `publish` fill the
 * maps that the getters search, so a half-finished load shows nothing. Cancelling takes the load
 * out of `loads_` and flags its files; a worker that still holds a File keeps it alive by its own
 * reference.
 */
#include "engine/assets/AssetStore.h"

#include <atomic>
#include <unordered_set>

#include "engine/assets/Assets.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Json.h"
#include "engine/core/WorkerPool.h"

namespace engine {
namespace {

template <class Map>
typename Map::mapped_type lookUp(const Map& map, std::string_view name) {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : found->second;
}

template <class Map, class Value>
void put(Map& map, const std::string& name, const Value& value, const std::string& address) {
  // A null value is passed over, so a file that failed or holds another kind of asset leaves this
  // map alone. For a name already there the later value wins.
  if (value && !map.insert_or_assign(name, value).second) {
    logWarning(LogCategory::Assets, address, " replaces an earlier \"", name, "\"");
  }
}

}  // namespace

// A worker fills a File in; the main thread reads it only once it is `done`.
struct AssetStore::File {
  std::string address;
  Duration readyAt{};
  std::atomic<bool> cancelled = false;
  bool done = false;
  bool uploaded = false;  // or nothing to upload

  // At most one of these five is set by `decode`. After a failure all stay empty, yet the file
  // still counts as a finished step.
  Ref<Texture> texture;
  std::optional<AtlasDescription> atlas;
  Ref<const Json> object;
  Ref<const pugi::xml_document> xml;
  Ref<Sound> sound;

  // Only the last extension goes: "ui/hero.idle.png" gives "hero.idle".
  std::string name() const { return std::filesystem::path(address).stem().string(); }

  // Runs on a worker, so it writes to this File alone and leaves the store's maps to `publish`.
  // The extension is judged before the read, so a file of unknown kind costs no disk access.
  void decode(const Ref<const AppDirectory>& directory) {
    const std::string extension = extensionOf(address);
    const bool isPicture = std::ranges::count(pictureExtensions, extension) > 0;
    const bool isSound = std::ranges::count(soundExtensions, extension) > 0;
    if (!isPicture && !isSound && extension != ".json" && extension != ".xml") {
      return logWarning(LogCategory::Assets, address, ": unknown kind of file, skipped");
    }
    auto bytes = directory->read(address);
    if (!bytes) return;
    if (bytes->empty()) return logWarning(LogCategory::Assets, address, ": empty file, skipped");

    if (isPicture) {
      texture = decodeTexture(directory, address, *bytes);
    } else if (isSound) {
      sound = std::make_shared<Sound>(name(), std::move(*bytes));
    } else if (extension == ".json") {
      if (auto json = parseJson(*bytes, address)) object = std::make_shared<const Json>(std::move(*json));
    } else if (auto document = parseXml(*bytes, address)) {
      // XML of any other root is kept as a plain document; of an atlas only the description stays.
      atlas = readAtlas(*document, address);
      if (!atlas) xml = std::move(document);
    }
  }
};

struct AssetStore::Load {
  std::vector<Ref<File>> files;
  Callback<double> onProgress;
  std::size_t reported = 0;
  // With a renderer that keeps copies, each file counts twice: read, then uploaded.
  bool uploads = false;

  // The picture beside an atlas's XML that has the XML's own name or the one that it gives.
  File* pictureOf(const File& description) const {
    const auto folder = std::filesystem::path(description.address).parent_path();
    // The XML's own name is tried first: "hero.xml" that names "sheet.png" takes a picture "hero"
    // if there is one, else "sheet". Only this load's files are searched, so an atlas and its
    // picture must be queued together.
    for (const std::string& name : {description.name(), description.atlas->imageName}) {
      for (const auto& file : files) {
        if (file->texture && file->name() == name &&
            std::filesystem::path(file->address).parent_path() == folder) {
          return file.get();
        }
      }
    }
    return nullptr;
  }
};

namespace {
// Main thread only, as stores are. Not per run: a store may outlive its runtime.
std::unordered_set<const AssetStore*>& liveStores() {
  static std::unordered_set<const AssetStore*> stores;
  return stores;
}
}  // namespace

AssetStore::AssetStore() { liveStores().insert(this); }

AssetStore::~AssetStore() {
  cancelLoads();
  // The set holds plain pointers, so a store must leave it before its memory goes; otherwise
  // `loadsUnderWay` would read a dead one.
  liveStores().erase(this);
}

int AssetStore::loadsUnderWay() {
  std::size_t loads = 0;
  for (const AssetStore* store : liveStores()) loads += store->loads_.size();
  return static_cast<int>(loads);
}

void AssetStore::enqueue(std::string_view address) {
  for (auto& file : Assets::current().directory()->list(address)) {
    // A folder and a file inside it, both enqueued, give that file once. Only the queue is
    // compared: an address already loading or loaded is queued again.
    if (std::ranges::find(queue_, file) == queue_.end()) queue_.push_back(std::move(file));
  }
}

void AssetStore::enqueueAtlas(const std::string& base) {
  enqueue(base + ".png");
  enqueue(base + ".xml");
}

void AssetStore::loadQueue(Callback<double> onProgress) {
  if (disposed()) return;
  if (queue_.empty()) return onProgress(1);

  const auto& directory = Assets::current().directory();
  auto load = std::make_shared<Load>();
  load->onProgress = std::move(onProgress);
  load->uploads = Assets::current().uploader() != nullptr;
  // The largest start first: one left until last would keep all other workers waiting.
  std::multimap<std::uintmax_t, Ref<File>, std::greater<>> bySize;
  // The queue is emptied first, so whatever is enqueued from here on belongs to the next load.
  for (auto& address : std::exchange(queue_, {})) {
    auto file = load->files.emplace_back(std::make_shared<File>());
    // The latency has to be asked before the next line moves `address` away. It holds the file
    // back in `reportProgress` even if decoding ends sooner.
    file->readyAt = FrameLoop::current().now() + directory->latency(address);
    file->address = std::move(address);
    bySize.emplace(directory->sizeOf(file->address), file);
  }
  for (const auto& entry : bySize) {
    const Ref<File>& file = entry.second;
    WorkerPool::current().run(
        [file, directory] {
          // The flag is looked at once, before the work; a decode that has begun runs to its end
          // and its result is dropped with the File.
          if (!file->cancelled) file->decode(directory);
        },
        unowned([file] { file->done = true; }));
  }
  loads_.push_back(std::move(load));
  progress_.start();
}

void AssetStore::reportProgress() {
  const auto self = Weak<AssetStore>(this);
  const Duration now = FrameLoop::current().now();
  if (loads_.empty()) progress_.stop();

  // A callback may purge this store, load into it again or drop it.
  for (const auto& load : std::vector(loads_)) {
    // The order matters: `loads_` may be touched only while the store is alive. A load that an
    // earlier callback cancelled is no longer in `loads_` and is passed over.
    if (!self.lock() || std::ranges::find(loads_, load) == loads_.end()) continue;
    std::size_t steps = 0;
    for (const auto& file : load->files) {
      if (!file->done || file->readyAt > now) continue;
      ++steps;
      // With uploads, three files make six steps: all read and one uploaded gives 4 / 6. A file
      // without a picture earns its second step at once.
      if (load->uploads) steps += upload(*file);
    }
    const std::size_t total = load->files.size() * (load->uploads ? 2 : 1);
    // The callback runs only when the count has changed. No step is ever taken back, which is why
    // the ratio cannot fall.
    if (steps == std::exchange(load->reported, steps)) continue;
    if (steps == total) {
      // Both come before the callback, so that it finds the assets by name and no longer counts
      // this load as under way. The copied vector keeps `load` alive meanwhile.
      std::erase(loads_, load);
      publish(*load);
    }
    load->onProgress(static_cast<double>(steps) / static_cast<double>(total));
  }
}

bool AssetStore::upload(File& file) {
  if (!file.uploaded) {
    TextureUploader* uploader = Assets::current().uploader();
    // When the budget is used up this stays false, and the next frame's `reportProgress` tries
    // again. Once true it is not asked again.
    file.uploaded = !file.texture || !uploader || uploader->uploadWithinBudget(file.texture->source());
  }
  return file.uploaded;
}

void AssetStore::publish(Load& load) {
  // An atlas's own picture gets no name: it would pass for a frame of a sequence of the same name.
  std::set<const File*> sheets;
  // A pass of its own, since a picture may stand before its XML in the list, as `enqueueAtlas`
  // queues them.
  for (const auto& file : load.files) {
    if (file->atlas) sheets.insert(load.pictureOf(*file));
  }
  for (const auto& file : load.files) {
    const std::string name = file->name();
    if (!sheets.contains(file.get())) put(textures_, name, file->texture, file->address);
    put(objects_, name, file->object, file->address);
    put(xmls_, name, file->xml, file->address);
    put(sounds_, name, file->sound, file->address);
    if (!file->atlas) continue;
    if (const File* picture = load.pictureOf(*file)) {
      for (const auto& [subName, texture] : cutAtlas(*picture->texture, *file->atlas, file->address)) {
        put(textures_, subName, texture, file->address);
      }
    } else {
      logWarning(LogCategory::Assets, file->address, ": the atlas's picture is missing, skipped");
    }
  }
}

void AssetStore::cancelLoads() {
  // Out of `loads_`, a load can neither be published nor report again.
  for (const auto& load : std::exchange(loads_, {})) {
    for (const auto& file : load->files) file->cancelled = true;
  }
}

void AssetStore::purge() {
  cancelLoads();
  queue_.clear();
  for (const auto& [name, texture] : std::exchange(textures_, {})) texture->dispose();
  objects_.clear();
  xmls_.clear();
  sounds_.clear();
}

void AssetStore::removeTexture(std::string_view name) {
  const auto found = textures_.find(name);
  if (found == textures_.end()) return;
  // Keeps the texture alive past the erase, which drops the map's reference.
  const Ref<Texture> texture = found->second;
  textures_.erase(found);
  // With "a" and "b" cut from one sheet, removing "a" only forgets it; removing "b" then finds no
  // other user of the pixels and disposes.
  const bool shared = std::ranges::any_of(
      textures_, [&](const auto& entry) { return entry.second->sourceRef() == texture->sourceRef(); });
  if (!shared) texture->dispose();
}

void AssetStore::onDispose() {
  purge();
  Object::onDispose();
}

Ref<Texture> AssetStore::getTexture(std::initializer_list<const AssetStore*> stores, std::string_view name) {
  for (const AssetStore* store : stores) {
    if (auto texture = store ? lookUp(store->textures_, name) : nullptr) return texture;
  }
  Assets::current().recordMiss(name);
  return nullptr;
}

std::vector<Ref<Texture>> AssetStore::getTextures(std::string_view prefix) const {
  auto textures = texturesWithPrefix(textures_, prefix);
  if (textures.empty()) Assets::current().recordMiss(prefix);
  return textures;
}

Ref<const Json> AssetStore::getObject(std::string_view name) const { return lookUp(objects_, name); }

Ref<const pugi::xml_document> AssetStore::getXml(std::string_view name) const { return lookUp(xmls_, name); }

Ref<Sound> AssetStore::getSound(std::string_view name) const { return lookUp(sounds_, name); }

}  // namespace engine
