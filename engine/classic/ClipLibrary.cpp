/*
 * Turns class names into clip definitions, either at once for a caller that needs one or ahead of
 * need through workers. Both ways take the same two steps: readClip reads and decodes the files
 * without shared state, then define cuts the atlas and fills the definition on the main thread.
 * They meet in `loaded`, where a definition found alive is used again. A Preparation queues its
 * reads when constructed, gathers the results in deliver, and becomes ready in upload, which runs
 * in the frame loop.
 */
#include "engine/classic/ClipLibrary.h"

#include <atomic>

#include "engine/assets/Assets.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Json.h"
#include "engine/core/PerRun.h"
#include "engine/core/WorkerPool.h"

namespace engine::classic {
namespace {

// Weak, so that the map keeps no definition alive: once its last holder is gone, the entry locks
// to null and the clip is read anew.
PerRun<std::map<std::string, std::weak_ptr<const ClipDefinition>>> loaded;

// What a clip's files hold, read and decoded without touching anything of the main thread's.
struct ClipFiles {
  std::optional<Json> json;
  std::optional<AtlasDescription> atlas;
  // Set only when `json` and `atlas` both hold a value; define relies on this when it dereferences
  // them.
  Ref<Texture> picture;
  std::string atlasAddress;
};

// Stops at the first thing missing and leaves the later fields empty. `decode` is passed in
// because the main thread loads through Assets, while a worker may use only the directory.
ClipFiles readClip(const AppDirectory& directory, const std::string& className,
                   const std::function<Ref<Texture>(const std::string&)>& decode) {
  ClipFiles files;
  const std::string address = "clips/" + className + ".json";
  const auto text = directory.read(address);
  files.json = text ? parseJson(*text, address) : std::nullopt;
  if (!files.json) return files;
  // With "atlas": "LionTalk" the pair is "clips/LionTalk.xml" and ".png"; without the field the
  // class name takes its place.
  const std::string base = "clips/" + asText(fieldOf(*files.json, "atlas"), className);
  files.atlasAddress = base + ".xml";
  const auto description = directory.read(files.atlasAddress);
  const auto document = description ? parseXml(*description, base) : nullptr;
  files.atlas = document ? readAtlas(*document, base) : std::nullopt;
  if (files.atlas) files.picture = decode(base + ".png");
  return files;
}

// On the main thread.
ClipDefinition define(const std::string& className, const ClipFiles& files) {
  ClipDefinition clip;
  if (files.picture)
    clip.pictures = texturesWithPrefix(cutAtlas(*files.picture, *files.atlas, files.atlasAddress), "");
  // Covers each failure of readClip as well as an atlas without pictures. `json` may be empty
  // here, so this return must come before it is read below.
  if (clip.pictures.empty()) {
    logWarning(LogCategory::Assets, "the library has no timeline clip \"", className, "\"; it stays empty");
    Assets::current().recordMiss(className);
    return clip;
  }
  const Json& json = *files.json;
  // Twelve pictures and no field give 12 frames; a field of 0 or less gives 1.
  clip.frameCount = std::max(1, asInt(fieldOf(json, "frameCount"), static_cast<int>(clip.pictures.size())));
  if (const Json& origin = fieldOf(json, "origin"); origin.is_array() && origin.size() == 2) {
    clip.origin = {asReal(origin[0]), asReal(origin[1])};
  }
  for (const auto& [label, frame] : fieldOf(json, "labels").items()) clip.labels[label] = asInt(frame, 1);
  return clip;
}

}  // namespace

// For the main thread, as the map has no lock. A failed clip is kept like a good one, so while its
// definition is held the files are not tried again.
Ref<const ClipDefinition> clipDefinition(const std::string& className) {
  auto definition = (*loaded)[className].lock();
  if (!definition) {
    Assets& assets = Assets::current();
    const ClipFiles files = readClip(*assets.directory(), className,
                                     [&](const std::string& address) { return assets.loadTexture(address); });
    (*loaded)[className] = definition = std::make_shared<const ClipDefinition>(define(className, files));
  }
  return definition;
}

// A worker fills it in; the main thread reads it only once it is handed back.
struct Preparation::Read {
  enum class Kind { Clip, Picture, Sound } kind = Kind::Clip;
  std::string name;
  std::string address;  // of a built-in picture or sound
  ClipFiles files;
  Ref<Sound> sound;
  // The earliest time, on the frame loop's clock, at which this read may count as done, however
  // soon the worker finishes.
  Duration readyAt{};
  // Atomic because the main thread sets it while a worker may be reading it.
  std::atomic<bool> cancelled = false;
};

Preparation::Preparation(Prepared what, Action done) : done_(std::move(done)) {
  Assets& assets = Assets::current();
  const Ref<const AppDirectory> directory = assets.directory();
  // Taken once, so that all latencies run side by side: reads of 50 and 200 ms are due after 200
  // ms, not 250.
  const Duration now = FrameLoop::current().now();
  const auto add = [&](Read::Kind kind, std::string name, std::string address) {
    auto read = reads_.emplace_back(std::make_shared<Read>());
    read->kind = kind;
    read->name = std::move(name);
    read->address = std::move(address);
    read->readyAt = now + directory->latency(read->address);
  };
  for (auto& name : what.clips) {
    if ((*loaded)[name].lock()) continue;  // made already: nothing to read
    // Built before the name is moved away in the next call.
    std::string address = "clips/" + name + ".json";
    add(Read::Kind::Clip, std::move(name), std::move(address));
  }
  // One that is missing is recorded when it is asked for.
  for (auto& id : what.pictures) {
    if (auto address = assets.embeddedPictureAddress(id))
      add(Read::Kind::Picture, std::move(id), std::move(*address));
  }
  for (auto& id : what.sounds) {
    if (auto address = assets.embeddedSoundAddress(id))
      add(Read::Kind::Sound, std::move(id), std::move(*address));
  }
  // The list is complete from here on, so its size is the total that `delivered_` has to reach.
  // The job holds the read and the directory itself and not `this`, so it can run on after the
  // preparation is gone.
  for (const auto& read : reads_) {
    WorkerPool::current().run(
        [read, directory] {
          // Looked at once, before any work; a read already under way runs to its end.
          if (read->cancelled) return;
          const auto decode = [&](const std::string& address) -> Ref<Texture> {
            const auto bytes = directory->read(address);
            return bytes ? decodeTexture(directory, address, *bytes) : nullptr;
          };
          switch (read->kind) {
            case Read::Kind::Clip: read->files = readClip(*directory, read->name, decode); break;
            case Read::Kind::Picture: read->files.picture = decode(read->address); break;
            case Read::Kind::Sound:
              if (auto bytes = directory->read(read->address)) {
                read->sound = std::make_shared<Sound>(read->name, std::move(*bytes));
              }
              break;
          }
        },
        {this, [this, read] { deliver(read); }});
  }
  // Started even with nothing to read, so that `done` still comes from the frame loop and not from
  // inside the constructor.
  uploads_.start();
}

Preparation::~Preparation() {
  for (const auto& read : reads_) read->cancelled = true;
}

void Preparation::deliver(const Ref<Read>& read) {
  // Counted before the result is looked at, so that a file that could not be read does not hold
  // back readiness.
  ++delivered_;
  Assets& assets = Assets::current();
  switch (read->kind) {
    case Read::Kind::Clip: {
      auto& kept = (*loaded)[read->name];
      auto definition = kept.lock();  // made at once meanwhile: that one stays
      if (!definition)
        kept = definition = std::make_shared<const ClipDefinition>(define(read->name, read->files));
      clips_.push_back(definition);
      if (!definition->pictures.empty()) uploading_.push_back(definition->pictures.front());
      break;
    }
    case Read::Kind::Picture:
      if (read->files.picture) {
        assets.keepEmbeddedTexture(read->name, read->files.picture);
        pictures_.push_back(read->files.picture);
        uploading_.push_back(read->files.picture);
      }
      break;
    case Read::Kind::Sound:
      if (read->sound) {
        assets.keepEmbeddedSound(read->name, read->sound);
        sounds_.push_back(read->sound);
      }
      break;
  }
  // The read stays in `reads_` for its `readyAt`; what it decoded is let go here, leaving the
  // lists above to hold what was made.
  read->files = {};
  read->sound = nullptr;
}

// The pictures of one clip share their atlas: one upload puts them all on the renderer.
void Preparation::upload() {
  if (ready_) return uploads_.stop();
  const Duration now = FrameLoop::current().now();
  for (const auto& read : reads_) {
    if (delivered_ < reads_.size() || read->readyAt > now) return;
  }
  if (TextureUploader* uploader = Assets::current().uploader()) {
    // Taken from the back, one by one. When the uploader refuses one, it and the rest wait for the
    // next frame; with no uploader the list is simply dropped.
    while (!uploading_.empty() && uploader->uploadWithinBudget(uploading_.back()->source()))
      uploading_.pop_back();
    if (!uploading_.empty()) return;
  }
  uploading_.clear();
  ready_ = true;
  uploads_.stop();
  // Moved out first, so that it can run only once, and called last, since it may drop this
  // preparation: no member is touched afterwards.
  if (const Action done = std::exchange(done_, {})) done();
}

}  // namespace engine::classic
