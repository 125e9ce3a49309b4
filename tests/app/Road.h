#pragma once

// A stretch of the day played as one player plays it: a table of stops, each a map or a scene with its resume
// code and what it earns, played in order through the maps' tasks and the modules' Next buttons, with a watch
// on every frame. The run-throughs share it.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "app/controllers/DC.h"
#include "app/models/PosVO.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/global/TopBar.h"
#include "tests/app/Game.h"

namespace app::road {

// What the player's store holds of rewards: achievements, cards, birds, and the keys of game records.
struct Rewards {
  std::set<int> achievements, cards, birds;
  std::set<std::string> records;
  bool operator==(const Rewards&) const = default;

  Rewards& operator+=(const Rewards& more) {
    achievements.insert(more.achievements.begin(), more.achievements.end());
    cards.insert(more.cards.begin(), more.cards.end());
    birds.insert(more.birds.begin(), more.birds.end());
    records.insert(more.records.begin(), more.records.end());
    return *this;
  }
};

inline void PrintTo(const Rewards& rewards, std::ostream* out) {
  const auto list = [&](const char* what, const auto& set) {
    *out << what << " {";
    for (const auto& item : set) *out << " " << item;
    *out << " } ";
  };
  list("achievements", rewards.achievements);
  list("cards", rewards.cards);
  list("birds", rewards.birds);
  list("records", rewards.records);
}

inline KeyValueStore& playerStore() { return *Stores::current().open("userdata0"); }

inline Rewards rewardsNow() {
  const KeyValueStore& store = playerStore();
  const auto earned = [&](const std::string& key) { return store.get(key) == true; };
  Rewards now;
  for (int n = 0; n <= 33; ++n) {
    if (earned(std::to_string(n) + "_achieve")) now.achievements.insert(n);
  }
  for (int id = 0; id <= 18; ++id) {
    if (earned("collection_card_" + std::to_string(id) + "collected")) now.cards.insert(id);
  }
  for (int n = 0; n <= 12; ++n) {
    if (earned("birdCatched" + std::to_string(n))) now.birds.insert(n);
  }
  for (const std::string game : DC::gameNames) {
    for (const std::string& key : {game + "NumStars", game + "gameresult0", game + "gameresult1"}) {
      if (!store.get(key).is_null()) now.records.insert(key);
    }
  }
  return now;
}

template <class T>
std::set<T> minus(const std::set<T>& after, const std::set<T>& before) {
  std::set<T> left;
  std::ranges::set_difference(after, before, std::inserter(left, left.end()));
  return left;
}

inline Rewards added(const Rewards& before, const Rewards& after) {
  return {minus(after.achievements, before.achievements), minus(after.cards, before.cards),
          minus(after.birds, before.birds), minus(after.records, before.records)};
}

// One stop of the road: where the player is, the resume code saved there, what it earns, and the completed
// modules once it is over. A map is over when the lion has given its task; a scene when its Next button is
// up.
struct Stop {
  const char* place;
  const char* code;
  Rewards adds;
  Json completed;
  // The scene starts with the top bar hidden on a screen of the design's own size.
  bool barHiddenAtDesignSize = false;
};

// Watches every frame: the Next button must not show before its scene has sent "sceneover", and each resume
// code is kept, with a copy of the saves, as it is first written.
struct Watch {
  explicit Watch(Game& game) : game(game) {
    game.setAfterFrame([this] { look(); });
  }
  ~Watch() { game.setAfterFrame({}); }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  void look() {
    const auto& module = MC::instance().currentModule;
    if (module != watched.lock()) {
      watched = module;
      if (module) module->addEventListener(DurvanScene::SCENE_OVER, counting(overs));
    }
    const Ref<DurvanScene> scene = module ? module->crtScene : nullptr;
    if (scene != current.lock()) {
      current = scene;
      overs = 0;
    }
    if (scene && overs == 0) {
      const auto next = game.find(module->name() + "/next");
      if (next && next->visible()) early.insert(scene->name());
    }
    const Json code = playerStore().get("lastScene");
    if (code.is_string() && !saves.contains(code)) {
      codes.push_back(code);
      auto& copy = saves[code];
      copy = std::make_unique<TempFolder>();
      std::filesystem::copy(game.dataDir(), copy->path(), std::filesystem::copy_options::recursive);
    }
  }

  Game& game;
  Weak<DurvanModule> watched;
  Weak<DurvanScene> current;
  int overs = 0;
  std::set<std::string> early;
  std::vector<std::string> codes;
  std::map<std::string, std::unique_ptr<TempFolder>> saves;
};

// Set RUN_THROUGH_SCREENSHOTS to a folder to keep a picture of the end of every scene.
inline void keepShot(Game& game, const std::string& name) {
  if (const char* folder = std::getenv("RUN_THROUGH_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / (name + ".png"));
}

// Until the module's Next button is up, on its loading page once its first scene's folder has loaded.
inline void waitForNext(Game& game) {
  const auto& module = MC::instance().currentModule;
  ASSERT_TRUE(module) << "no module";
  const std::string next = module->name() + "/next";
  ASSERT_TRUE(game.advanceUntil([&] { return game.find(next) != nullptr; }, 30)) << "no Next button comes";
}

// What a run of the road found.
struct Road {
  Rewards earned;
  std::vector<std::string> places;
  // By scene, once it has started; a closing book shows the bar again later.
  std::map<std::string, bool> barShown;
  // What the seed drew, by what it was drawn for.
  std::map<std::string, int> draws;
};

// How a road's scenes are played besides their play helpers, by scene name.
struct Plays {
  // What a player does in a scene before its play helper takes over, or on a map (by its place, such as
  // "map 1>2") before its task is followed.
  std::map<std::string, Game::ScenePlay> before;
  // Scenes played otherwise than by their play helper.
  std::map<std::string, Game::ScenePlay> instead;
  // Looks at a scene as it starts, to note what the seed drew.
  std::function<void(Road&)> look;
  // Checks a scene's own rewards once it is over.
  std::function<void(const std::string& scene)> after;
};

// Plays the road from where the player is, which is its first stop, checking every stop against its row. The
// run stops at the last stop, once it is checked.
inline Road playRoad(Game& game, const std::vector<Stop>& stops, const Plays& plays = {}) {
  Road run;
  Rewards before = rewardsNow();
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.place);
    const std::string place = game.place();
    run.places.push_back(place);
    EXPECT_EQ(place, stop.place);
    if (place != stop.place) break;
    const bool onMap = place.starts_with("map");
    std::string scene;
    if (!onMap) {
      scene = MC::instance().currentModule->crtScene->name();
      run.barShown[scene] = TopBar::instance().visible();
      if (const auto first = plays.before.find(scene); first != plays.before.end()) first->second(game);
      if (::testing::Test::HasFatalFailure()) return run;
      if (plays.look) plays.look(run);
      if (const auto own = plays.instead.find(scene); own != plays.instead.end()) {
        own->second(game);
      } else {
        game.finishScene();
      }
      if (::testing::Test::HasFatalFailure()) return run;
      const auto module = MC::instance().currentModule;
      EXPECT_TRUE(game.find(module->name() + "/next")) << "no Next button at the end";
      keepShot(game, scene);
    }
    EXPECT_EQ(playerStore().get("lastScene"), stop.code);
    const Rewards now = rewardsNow();
    EXPECT_EQ(added(before, now), stop.adds);
    before = now;
    EXPECT_EQ(playerStore().get("completedModules"), stop.completed);
    if (stop.barHiddenAtDesignSize) {
      EXPECT_EQ(run.barShown[scene], PosVO::scale() != 1) << "the top bar as " << scene << " starts";
    }
    if (!onMap && plays.after) plays.after(scene);
    if (&stop == &stops.back()) break;
    if (onMap) {
      if (const auto first = plays.before.find(place); first != plays.before.end()) first->second(game);
      if (::testing::Test::HasFatalFailure()) return run;
      game.playMap();
      if (::testing::Test::HasFatalFailure()) return run;
      // The module the map led to, at its loading page.
      const std::string bound = (&stop + 1)->place;
      EXPECT_EQ(game.place(), bound.substr(0, bound.find(' ')) + " -1");
      waitForNext(game);
      if (::testing::Test::HasFatalFailure()) return run;
    }
    game.next();
    if (::testing::Test::HasFatalFailure()) return run;
  }
  run.earned = rewardsNow();
  return run;
}

// The road played under the watch, which must have seen no Next button before its scene was over.
inline Road playRoad(Game& game, Watch& watch, const std::vector<Stop>& stops, const Plays& plays = {}) {
  Road run = playRoad(game, stops, plays);
  EXPECT_THAT(watch.early, IsEmpty()) << "a Next button showed before its scene was over";
  return run;
}

// What the road's stops add up to.
inline Rewards expectedOf(const std::vector<Stop>& stops) {
  Rewards expected;
  for (const Stop& stop : stops) expected += stop.adds;
  return expected;
}

// For each resume code the run kept, a new app on a copy of the saves at that moment opens where the code
// says.
inline void expectEachCodeResumes(const std::map<std::string, std::unique_ptr<TempFolder>>& saves,
                                  const std::map<std::string, std::string>& opens, Size size) {
  for (const auto& [code, folder] : saves) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(opens.contains(code)) << "a code no stop expects";
    Game game({}, {.size = size, .dataDir = folder->path()});
    game.start();
    EXPECT_EQ(game.place(), opens.at(code));
  }
}

}  // namespace app::road
