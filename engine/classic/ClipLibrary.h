#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Callback.h"
#include "engine/core/FrameSubscription.h"
#include "engine/sound/Sound.h"

namespace engine::classic {

// The library maps a class name to "clips/<name>.json" in the application directory:
//
//   {"atlas": "LionTalk",      the pair "clips/LionTalk.png" and ".xml"; its pictures in name order
//    "frameCount": 24,         optional, else one frame per picture; the pictures are spread evenly
//    "origin": [0, 0],         optional: the point of the pictures that stands at the clip's x, y
//    "labels": {"rest": 1}}    optional: frame numbers, from 1
struct ClipDefinition {
  std::vector<Ref<Texture>> pictures;
  int frameCount = 1;
  Point origin;
  std::map<std::string, int, std::less<>> labels;
};

// An unknown or damaged clip gives a log line and a definition of one empty frame. Clips of one class that
// are alive together share their definition. One not made ready beforehand is read and decoded at once.
Ref<const ClipDefinition> clipDefinition(const std::string& className);

// What a `Preparation` makes ready.
struct Prepared {
  std::vector<std::string> clips;     // classes
  std::vector<std::string> pictures;  // ids of built-in pictures
  std::vector<std::string> sounds;    // ids of built-in sounds
};

// Makes ready ahead of need what the first clip of a class, or the first use of a built-in picture or sound
// (`Assets::embeddedTexture`, `embeddedSound`), would otherwise read and decode in the frame that needs it:
// the files are read and decoded on workers, and the pictures then put on the renderer within the frames'
// upload budget, as a store's loads are. While it is held, what it made stays loaded, so that such a clip,
// picture or sound costs its frame nothing. `done` runs once, in the frame loop, when everything is ready
// (also what could not be read); never once the preparation is dropped.
class Preparation : public Object {
 public:
  explicit Preparation(Prepared what, Action done = {});
  ~Preparation() override;

  bool ready() const { return ready_; }

 private:
  struct Read;

  void deliver(const Ref<Read>& read);
  void upload();

  std::vector<Ref<Read>> reads_;
  std::size_t delivered_ = 0;
  std::vector<Ref<const ClipDefinition>> clips_;
  std::vector<Ref<Texture>> pictures_, uploading_;
  std::vector<Ref<Sound>> sounds_;
  Action done_;
  bool ready_ = false;
  FrameSubscription uploads_{Phase::Completions, {this, &Preparation::upload}};
};

}  // namespace engine::classic
