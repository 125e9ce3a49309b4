#include <cstdlib>

#include "app/views/components/DurvanStars.h"
#include "tests/app/Scene61.h"

namespace app {
namespace {

// Set GALLERY_SCREENSHOTS to a folder to keep the pictures.
void keepGalleryShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("GALLERY_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

int bursts() {
  const auto& children = MC::instance().main->children();
  return static_cast<int>(std::ranges::count_if(
      children, [](const auto& child) { return std::dynamic_pointer_cast<DurvanStars>(child) != nullptr; }));
}

struct Gallery61 : ::testing::Test {
  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }
  bool saved(const std::string& key) { return asBool(game.saved("userdata0", key)); }
  int arrowsInQuiver() { return scene->quiver()->numChildren() - 1; }  // all but the bag
  bool anyGameOpen() {
    for (int painting = 0; painting < Scene61::PAINTINGS; ++painting) {
      if (scene->game(painting)) return true;
    }
    return false;
  }
  void ready() {
    waitForGallery(game, *scene);
    if (::testing::Test::HasFatalFailure()) return;
  }

  // The bird is caught before: it would cross the taps of a long test.
  Game game{{{"lastScene", "61"}, {"birdCatched2", true}}};
  bool started = (game.start(), true);
  Ref<Scene61> scene = galleryScene();
};

TEST_F(Gallery61, ThePanoramaStartsCentredAndPansWithinItsEnds) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 4);
  EXPECT_EQ(scene->panorama()->x(), -338) << "(1024 - 1700) / 2";
  EXPECT_EQ(scene->king()->position(), (Point{362, 308}));
  EXPECT_EQ(game.find("scene61/quiver/bag")->position(), (Point{492, 595}));

  // Before the lion's task line has ended the panorama neither pans nor opens.
  panGallery(game, 100);
  game.tap(512, 200);
  EXPECT_EQ(scene->panorama()->x(), -338);
  EXPECT_FALSE(anyGameOpen());

  ready();
  panGallery(game, 100);
  EXPECT_EQ(scene->panorama()->x(), -238);
  panGallery(game, 300);
  EXPECT_EQ(scene->panorama()->x(), 0);
  panGallery(game, -500, 800);
  panGallery(game, -500, 800);
  EXPECT_EQ(scene->panorama()->x(), -676);
  EXPECT_FALSE(anyGameOpen()) << "pans open nothing, wherever they end";
}

// A touch whose end lies nearer than 10 points to its start is a tap, wherever it moved between; it still pans.
TEST_F(Gallery61, ATouchIsATapOnlyWhenItEndsNearerThanTenPointsToItsStart) {
  ready();
  const struct {
    Point by;
    bool opens;
  } cases[] = {{{9.9, 0}, true}, {{10, 0}, false}, {{0, -9.9}, true}, {{6, -8}, false}, {{-9.9, 0}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.by.x << ", " << c.by.y);
    const double before = scene->panorama()->x();
    const Point start{512, 200};
    game.drag({start, start + c.by});
    EXPECT_DOUBLE_EQ(scene->panorama()->x(), before + c.by.x);
    EXPECT_EQ(scene->game(1) != nullptr, c.opens);
    if (scene->game(1)) {
      closeGalleryGame(game, *scene->game(1));
      ASSERT_TRUE(game.advanceUntil([&] { return scene->touchable(); }, 3));
    }
    panGallery(game, -338 - scene->panorama()->x(), 300);
  }
}

TEST_F(Gallery61, ATapOutsideThePaintingsOrOnTheEmperorOpensNothing) {
  ready();
  game.tap(250, 200);  // between the first two
  game.tap(512, 560);  // the emperor, over the middle painting
  game.tap(512, 60);   // above the paintings
  EXPECT_FALSE(anyGameOpen());
  game.advanceFrames(2);
  const auto bubble = game.find<Prompt>("scene61/prompt");
  ASSERT_TRUE(bubble) << "the emperor asks again";
  EXPECT_EQ(bubble->position(), Scene61::bubbleAt);
}

// The first closing of each game brings its arrow, won or not; a win brings stars and the card, but never a
// second arrow; the Next button comes with the third different painting.
TEST_F(Gallery61, EachPaintingGivesOneArrowPerVisitAndTheThirdEndsTheScene) {
  ready();
  playPainting(game, *scene, 0, false);
  EXPECT_TRUE(scene->arrowGiven(0));
  EXPECT_EQ(arrowsInQuiver(), 1);
  EXPECT_EQ(bursts(), 0);
  EXPECT_FALSE(saved(SOKey::cardCollected("17")));

  playPainting(game, *scene, 0, true);
  EXPECT_TRUE(saved(SOKey::cardCollected("17")));
  EXPECT_EQ(played("getcard"), 1);
  EXPECT_EQ(arrowsInQuiver(), 1) << "no second arrow";
  EXPECT_FALSE(game.find("module6/next"));

  playPainting(game, *scene, 1, false);
  EXPECT_EQ(arrowsInQuiver(), 2);
  EXPECT_FALSE(game.find("module6/next")) << "only two different paintings so far";

  playPainting(game, *scene, 2, true);
  EXPECT_TRUE(saved(SOKey::cardCollected("16")));
  EXPECT_FALSE(saved(SOKey::cardCollected("18")));
  EXPECT_EQ(arrowsInQuiver(), 3);
  EXPECT_TRUE(game.find("module6/next"));
  for (int painting = 0; painting < Scene61::PAINTINGS; ++painting) {
    const auto arrow = game.find("scene61/quiver/arrow" + std::to_string(painting));
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->position(), scene->king()->position() + Scene61::arrowPosArr[painting]) << painting;
    EXPECT_DOUBLE_EQ(arrow->scaleX(), 1);
  }
  EXPECT_EQ(scene->quiver()->getChildIndex(game.find("scene61/quiver/bag")), 3) << "the bag covers the arrows";
}

TEST_F(Gallery61, AWonGameBurstsIntoStarsOverItsPaintingAndTheSceneTakesNoTouchWhileTheArrowFlies) {
  ready();
  openPainting(game, *scene, 2);
  const auto cutOuts = std::dynamic_pointer_cast<PicGame3>(scene->game(2));
  ASSERT_TRUE(cutOuts);
  winGalleryGame(game, *scene, 2);
  closeGalleryGame(game, *cutOuts);
  EXPECT_TRUE(cutOuts->disposed());
  EXPECT_EQ(bursts(), 1);
  EXPECT_FALSE(scene->touchable());

  // It grows on its way to the way point, then flies on to its slot.
  const auto arrow = game.find("scene61/quiver/arrow2");
  ASSERT_TRUE(arrow);
  EXPECT_LT(arrow->scaleX(), 1);
  EXPECT_TRUE(game.advanceUntil([&] { return arrow->scaleX() == 1; }, 1.1));
  EXPECT_LT(arrow->x(), 50) << "near the way point";
  game.advanceSeconds(0.3);
  keepGalleryShot(game, "gallery-arrow.png");
  const Point painting = scene->areaCentre(1);
  game.tap(painting.x, 200);
  EXPECT_FALSE(anyGameOpen()) << "a tap while the arrow flies";

  EXPECT_TRUE(game.advanceUntil([&] { return scene->touchable(); }, 1));
  EXPECT_EQ(arrow->position(), scene->king()->position() + Scene61::arrowPosArr[2]);
  game.tap(painting.x, 200);
  EXPECT_TRUE(scene->game(1)) << "a tap once it is in";
}

}  // namespace
}  // namespace app
