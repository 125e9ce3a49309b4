#include "tests/app/Scene61.h"
#include "tests/app/Scene62.h"

namespace app {
namespace {

int timesHeard(Game& game, const std::string& sound) {
  int count = 0;
  for (const auto& entry : game.sounds().played()) count += entry.name == sound;
  return count;
}

// The archery module from its resume code, as a player plays it: the gallery panned, two of its games won and
// the third closed unwon, the archery ground's bow and a ride, and on to the map bound for the study.
TEST(ArcheryModule, FromTheGalleryThroughTheArcheryGroundToTheMapBoundForTheStudy) {
  Game game{{{"lastScene", "61"}}};
  game.start();
  ASSERT_EQ(game.place(), "module6 0");
  const auto gallery = galleryScene();
  ASSERT_TRUE(gallery);
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "61");

  playScene61(game, {2});
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(asBool(game.saved("userdata0", SOKey::birdCatched(2))));
  EXPECT_NE(gallery->panorama()->x(), -338) << "panned to the paintings at the ends";
  for (int painting = 0; painting < Scene61::PAINTINGS; ++painting) EXPECT_TRUE(gallery->arrowGiven(painting));
  EXPECT_EQ(gallery->quiver()->numChildren(), 4) << "three arrows and the bag";
  EXPECT_TRUE(asBool(game.saved("userdata0", SOKey::cardCollected("17"))));
  EXPECT_TRUE(asBool(game.saved("userdata0", SOKey::cardCollected("18"))));
  EXPECT_FALSE(asBool(game.saved("userdata0", SOKey::cardCollected("16"))));
  EXPECT_EQ(timesHeard(game, "getcard"), 2);

  game.next();
  ASSERT_EQ(game.place(), "module6 1");
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "62");
  const auto ground = archeryGround();
  ASSERT_TRUE(ground);
  playScene62(game);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(asBool(game.saved("userdata0", SOKey::birdCatched(3))));
  EXPECT_TRUE(asBool(game.saved("userdata0", SOKey::achieve(4))));
  EXPECT_EQ(timesHeard(game, "getachieve"), 1);

  game.next();
  EXPECT_EQ(game.place(), "map 1>2");
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "21map");
}

}  // namespace
}  // namespace app
