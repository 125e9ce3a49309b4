#include "app/models/SOKey.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// The opera module resumed at either scene: the hall's guests seated and its stage looked at, its Next to the
// stage, the hard mask game won, the next show, the rewards, the free stage played out; then the module's
// Next leads to the ending cut-scene.
TEST(OperaFlow, FromEitherSceneTheOperaPlaysThroughTheStageToTheEnding) {
  for (const char* code : {"51", "52"}) {
    SCOPED_TRACE(code);
    Game game(Json::object_t{{"lastScene", code}});
    game.start();
    const bool fromHall = std::string_view(code) == "51";
    ASSERT_EQ(game.place(), fromHall ? "module5 0" : "module5 1");
    if (fromHall) {
      game.finishScene();
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
      game.next();
      ASSERT_EQ(game.place(), "module5 1") << "the hall's Next leads to the stage";
      EXPECT_EQ(game.saved("userdata0", SOKey::lastScene), "52");
    }
    game.playModule();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(game.place(), "interlude");
    const auto earned = [&](const std::string& key) { return game.saved("userdata0", key) == true; };
    EXPECT_EQ(earned(SOKey::achieve(26)), fromHall);
    EXPECT_EQ(earned(SOKey::cardCollected("14")), fromHall);
    for (const int achievement : {27, 29}) EXPECT_TRUE(earned(SOKey::achieve(achievement))) << achievement;
    EXPECT_TRUE(earned(SOKey::cardCollected("11")));
    EXPECT_FALSE(earned(SOKey::achieve(28)));
    EXPECT_FALSE(earned(SOKey::cardCollected("10")));
  }
}

}  // namespace
}  // namespace app
