#pragma once

#include "app/Tolvanar.h"
#include "app/controllers/MC.h"
#include "app/standins/Map.h"
#include "app/standins/Modules.h"
#include "engine/store/Stores.h"
#include "tests/Support.h"

namespace app {

// The whole app under the test driver. Touches are in design points, and a missing picture fails the test.
class Game : public Driver {
 public:
  // `save` is put into the first player's store before the app starts.
  explicit Game(const Json::object_t& save = {}, engine::testing::DriverOptions options = {})
      : Driver(std::move(options)) {
    for (const auto& [key, value] : save) Stores::current().open("userdata0")->set(key, value);
    failOnMissingPictures();
    root = Tolvanar::launch().get();
    setTouchSpace(root);
  }

  // Through the logo, the title and whatever loads after it; a cut-scene that plays then is skipped as soon
  // as its skip button shows.
  void start() {
    advanceSeconds(8.2);
    skipInterlude();
  }

  // Waits for the playing cut-scene's skip button and taps it; nothing when no cut-scene plays.
  void skipInterlude() {
    if (!find("interlude")) return;
    ASSERT_TRUE(advanceUntil([&] { return find("interlude/skip") && find("interlude/skip")->visible(); }, 9))
        << "the cut-scene offers no skip";
    tap("interlude/skip");
    advanceFrames(2);
  }

  // Taps the stand-in's button and waits for what that loads.
  void proceed(const std::string& view) {
    tap(view + "/continue");
    advanceFrames(2);
  }

  // On the ending screen: types the message, sends it and closes the results.
  void finishEnding(const std::string& message) {
    tap("endscene/message/input");
    type(message);
    tap("endscene/message/send");
    ASSERT_TRUE(advanceUntil([&] { return find("endscene/closeBtn") != nullptr; }, 5)) << "no results";
    advanceSeconds(0.6);  // the button takes no press at once
    tap("endscene/closeBtn");
    ASSERT_TRUE(advanceUntil([&] { return !find("endscene"); }, 5)) << "the ending screen stays";
  }

  // Where the player is, such as "module6 0" or "map 1>2".
  std::string place() {
    for (const char* name : {"logo", "title", "interlude", "guide", "endscene", "menu"}) {
      if (find(name)) return name;
    }
    if (const auto map = find<Map>("map"))
      return "map " + std::to_string(map->from) + ">" + std::to_string(map->to);
    const auto module = MC::instance().currentModule;
    return module ? module->moduleName() + " " + std::to_string(module->skipIndex) : "nowhere";
  }

  // A container on the content layer, above the module, where a scene would host what it shows.
  Ref<Container> host() {
    if (const auto found = find<Container>("host")) return found;
    const auto made = find<Sprite>("contentLayer")->addChild(make<Container>());
    made->setName("host");
    return made;
  }

  Tolvanar* root;
};

}  // namespace app
