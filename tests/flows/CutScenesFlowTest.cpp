#include "app/views/Interlude.h"
#include "engine/core/FrameLoop.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// A new player: the logo, the title, the intro, during which `main` takes no touch, then the guide and the
// map, and the map on to the first module.
TEST(CutScenes, ANewPlayerSeesTheLogoTheTitleAndTheIntroBeforeTheGuide) {
  Game game;
  EXPECT_EQ(game.place(), "logo");
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "title"; }, 4));
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "interlude"; }, 6));
  const auto intro = game.find<Interlude>("interlude");
  EXPECT_EQ(intro->index(), 0);
  EXPECT_EQ(intro->parent(), game.root);
  EXPECT_FALSE(MC::instance().main->stage()->touchable());
  int touches = 0;
  MC::instance().main->addEventListener(TouchEvent::TOUCH, counting(touches));
  game.tap(300, 300);
  game.advanceSeconds(8);
  game.tap(300, 300);
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(game.place(), "interlude");

  game.skipInterlude();
  EXPECT_EQ(game.place(), "guide");
  EXPECT_TRUE(MC::instance().main->stage()->touchable());
  game.playGuide();
  EXPECT_EQ(game.place(), "map -1>0");
  game.playMap();
  EXPECT_EQ(game.place(), "module1 -1");
}

// The last module's Next: the ending cut-scene, the ending screen, and from there the module menu.
TEST(CutScenes, TheEndingRoadRunsTheEndingCutSceneThenTheEndingScreenThenTheMenu) {
  Game game(Json::object_t{{"lastScene", "52"}});
  game.start();
  ASSERT_EQ(game.place(), "module5 1");
  ASSERT_EQ(MC::instance().moduleIndex(), 5);
  game.playModule();
  const auto ending = game.find<Interlude>("interlude");
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->index(), 1);
  EXPECT_EQ(FrameLoop::current().frameRate(), 24);
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() != "interlude"; }, 40));
  EXPECT_EQ(game.place(), "endscene");
  EXPECT_EQ(game.saved("userdata0", "finished"), true);
  game.finishEnding("谢谢小狮子");
  EXPECT_EQ(game.place(), "menu");
}

}  // namespace
}  // namespace app
