// Ten module changes in one game, each to the rising module's loading page and on to its first scene: what
// the first change left alive is all that the tenth leaves.
#include "bench/frames/Flow.h"
#include "engine/assets/AssetStore.h"

namespace frames {
namespace {

// Counts of what is alive at one moment; two of them, taken at the same point of the same scene,
// can be compared field by field.
struct Live {
  std::int64_t textures = 0, displayObjects = 0, tweens = 0, stores = 0;
  bool operator==(const Live&) const = default;
};

Live live(engine::Runtime& runtime) {
  static const std::set<std::string> display = engine::displayClasses();
  const engine::Counters counters = runtime.counters();
  // Pending delayed calls are added to the tweens, so a call left waiting shows up in the same
  // count.
  Live now{.textures = counters.textures.textures, .tweens = counters.tweens + counters.delayedCalls};
  for (const auto& [name, count] : counters.objects) {
    if (display.contains(name)) now.displayObjects += count;
    if (name == "engine::AssetStore") now.stores += count;
  }
  return now;
}

void changeModule(app::Game& game) {
  app::MC::instance().gotoModule(0);
  // From the second change on, the game already stands at "module1 0", so without this wait for
  // the loading page the place check below could pass on the old scene.
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("module1/next") != nullptr; }, 30))
      << "no loading page";
  game.next();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 0"; }, 30)) << "no first scene";
}

void changeTenTimes(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module6 0"; }, 30));
  changeModule(game);
  game.advanceSeconds(1);
  play.sceneStarts();
  // The baseline comes after change 1, which leaves module6; changes 2 to 10 each go from module1
  // to itself.
  const Live first = live(game.runtime());
  for (int change = 2; change <= 10; ++change) {
    changeModule(game);
    // A failed ASSERT returns only from changeModule, so the loop has to stop itself.
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The same one-second wait as before the first count, so both see the scene equally far along.
  game.advanceSeconds(1);
  const Live last = live(game.runtime());
  EXPECT_EQ(last.textures, first.textures);
  EXPECT_EQ(last.displayObjects, first.displayObjects);
  EXPECT_EQ(last.tweens, first.tweens);
  EXPECT_EQ(last.stores, first.stores);
}

const Registration modulechanges{
    {.name = "modulechanges", .save = {{"lastScene", "61"}}, .play = changeTenTimes}};

}  // namespace
}  // namespace frames
