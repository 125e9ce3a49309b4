#include "app/models/SOService.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// A day resumed on its first map: the task's place, its tip, the rising module's loading page, its first
// scene.
TEST(MapFlow, TheFirstMapLeadsToTheRisingModulesFirstScene) {
  Game game(Json::object_t{{"lastScene", "11map"}});
  game.start();
  ASSERT_EQ(game.place(), "map -1>0");
  const auto map = game.find<Map>("map");
  ASSERT_TRUE(game.advanceUntil([&] { return map->touchable(); }, 20));
  game.advanceSeconds(5.5);
  const auto& bedroom = map->data().rects[0];
  ASSERT_TRUE(bedroom);
  const Point at = MC::instance().main->globalToLocal(map->content()->localToGlobal(bedroom->center()));
  game.tap(at.x, at.y);
  const auto tip = game.find<Prompt>("map/content/prompt");
  ASSERT_TRUE(tip) << "no tip";
  EXPECT_EQ(game.place(), "map -1>0");
  ASSERT_TRUE(game.advanceUntil([&] { return !tip->DisplayObject::parent(); }, 15)) << "the tip stays";
  game.advanceFrames(2);
  EXPECT_EQ(game.place(), "module1 -1");
  EXPECT_TRUE(game.find("module1/next"));
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "11");
  game.next();
  EXPECT_EQ(game.place(), "module1 0");
  EXPECT_EQ(MC::instance().currentModule->crtScene->name(), "scene11");
}

// The study's last Next: the trip from the study to breakfast, whose place opens the breakfast module.
TEST(MapFlow, AfterTheStudyTheMapRunsTheTripToBreakfast) {
  Game game(Json::object_t{{"lastScene", "22"}});
  game.start();
  ASSERT_EQ(game.place(), "module2 1");
  game.playModule();
  ASSERT_EQ(game.place(), "map 2>3");
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "31map");
  EXPECT_EQ(MC::instance().moduleIndex(), 2);
  game.playMap();
  EXPECT_EQ(game.place(), "module3 -1");
  EXPECT_EQ(MC::instance().moduleIndex(), 3);
}

}  // namespace
}  // namespace app
