#include <cstdlib>
#include <filesystem>

#include "app/models/SOKey.h"
#include "tests/app/Scene51.h"

namespace app {
namespace {

// Set OPERA_SCREENSHOTS to a folder to keep the pictures.
void keepHallShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("OPERA_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

struct Hall : ::testing::Test {
  bool saved(const std::string& key) { return asBool(game.saved("userdata0", key)); }
  int bubbles() {
    return static_cast<int>(std::ranges::count_if(scene->children(), [](const auto& child) {
      return std::dynamic_pointer_cast<Prompt>(child) != nullptr;
    }));
  }

  // The bird is caught before, and the first card's ribbon seen: neither would cross the taps.
  Game game{{{"lastScene", "51"}, {SOKey::birdCatched(Scene51::BIRD), true}, {SOKey::firstCard, true}}};
  bool started = (game.start(), true);
  Ref<Scene51> scene = operaHall();
};

TEST_F(Hall, AGuestAnswersOnlyOnceTheTaskIsGivenAndThenOnlyOnce) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 13);
  EXPECT_EQ(scene->guest(2)->position(), (Point{624, 517}));
  EXPECT_EQ(scene->label(2)->position(), (Point{818, 560}));
  EXPECT_FALSE(scene->label(0)->touchable());
  EXPECT_EQ(scene->birdIndex(), -1);

  // While the lion gives the task a tap changes nothing, and the guest stays available.
  tapGuest(game, *scene, 0);
  game.advanceFrames(2);
  EXPECT_FALSE(scene->answered(0));
  EXPECT_EQ(timesPlayed(game, "cough"), 0);

  waitForHall(game, *scene);
  EXPECT_EQ(scene->birdIndex(), Scene51::BIRD);
  // A touch that began on the guest counts wherever it ends.
  const Point from = centreOf(*scene->guest(0));
  game.drag({from, {from.x + 200, from.y - 300}});
  EXPECT_TRUE(scene->answered(0));
  EXPECT_EQ(timesPlayed(game, "cough"), 1);
  EXPECT_EQ(bubbles(), 1);
  keepHallShot(game, "hall-guest.png");
  tapGuest(game, *scene, 0);
  game.advanceFrames(2);
  EXPECT_EQ(timesPlayed(game, "cough"), 1);
  EXPECT_EQ(bubbles(), 1);
  EXPECT_FALSE(scene->answered(1));
}

// Tapped one after another, each guest speaks, moves and fades on its own; the achievement comes with the
// last one's fade, and with it the end.
TEST_F(Hall, TheAchievementComesAsTheLastGuestStartsToFadeAndEndsTheScene) {
  waitForHall(game, *scene);
  int scenesOver = 0;
  scene->addEventListener(DurvanScene::SCENE_OVER, counting(scenesOver));
  for (int guest = 0; guest < Scene51::GUESTS; ++guest) {
    tapGuest(game, *scene, guest);
    game.advanceSeconds(0.2);
  }
  for (const char* sound : {"cough", "sigh", "taihou"}) EXPECT_EQ(timesPlayed(game, sound), 1) << sound;
  // Each sits when its own bubble has gone, so the order of the taps need not be theirs.
  const auto seatedCount = [&] {
    int count = 0;
    for (int guest = 0; guest < Scene51::GUESTS; ++guest) count += scene->seated(guest);
    return count;
  };
  for (int frames = 0; seatedCount() < Scene51::GUESTS; ++frames) {
    ASSERT_LT(frames, 60 * 10) << "the guests never sit";
    EXPECT_FALSE(saved(SOKey::achieve(Scene51::SEATED_ACHIEVEMENT)));
    game.advanceFrames(1);
  }
  EXPECT_TRUE(saved(SOKey::achieve(Scene51::SEATED_ACHIEVEMENT)));
  int fading = 0;
  for (int guest = 0; guest < Scene51::GUESTS; ++guest) {
    const Scene51::Guest& at = Scene51::guestArr[static_cast<std::size_t>(guest)];
    EXPECT_EQ(scene->guest(guest)->position(), (Point{at.at.x + at.move.x, at.at.y + at.move.y})) << guest;
    fading += scene->guest(guest)->alpha() > 0.9;
  }
  EXPECT_EQ(fading, 1) << "the last one starts to fade now";
  for (int steps = 0; !game.find("module5/next"); ++steps) {
    ASSERT_LT(steps, 40) << "no end";
    takeRewards(game, 0.25);
  }
  EXPECT_EQ(scenesOver, 1);
  for (int guest = 0; guest < Scene51::GUESTS; ++guest) {
    EXPECT_EQ(scene->guest(guest)->alpha(), 0);
    EXPECT_EQ(scene->label(guest)->alpha(), 0);
  }
}

// The introduction opens on a touch that begins in the stage's area, wherever it ends; its first closing
// grants the card, later ones nothing; the seating goes on by the guests alone.
TEST_F(Hall, TheStageOpensItsIntroductionOnATouchThatBeganOnItAndItsCardComesOnce) {
  waitForHall(game, *scene);
  const Point inside = hallStage(), outside{150, 200};
  const struct {
    Point from, to;
    bool opens;
  } touches[] = {{outside, inside, false}, {inside, {900, 100}, true}, {inside, inside, true}};
  int closings = 0;
  for (const auto& touch : touches) {
    SCOPED_TRACE(touch.opens ? "opens" : "opens nothing");
    game.drag({touch.from, touch.to});
    game.advanceFrames(1);
    ASSERT_EQ(scene->intro() != nullptr, touch.opens);
    if (!touch.opens) continue;
    EXPECT_EQ(timesPlayed(game, "popup"), closings + 1);
    // Modal: a guest under it takes no tap.
    tapGuest(game, *scene, 1);
    EXPECT_FALSE(scene->answered(1));
    if (closings == 0) keepHallShot(game, "hall-intro.png");
    closeHallIntro(game, *scene);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(scene->intro());
    EXPECT_EQ(game.find("cardPopUp") != nullptr, closings == 0) << "the card comes on the first closing only";
    EXPECT_TRUE(saved(SOKey::cardCollected(Scene51::CARD)));
    takeRewards(game, 3);
    ++closings;
  }
  EXPECT_FALSE(game.find("module5/next"));
}

// An achievement earned on an earlier pass calls back at once: the scene ends when the third guest sits.
TEST(HallAgain, AnEarnedAchievementEndsTheSceneAsTheLastGuestSits) {
  Game game{{{"lastScene", "51"},
             {SOKey::birdCatched(Scene51::BIRD), true},
             {SOKey::achieve(Scene51::SEATED_ACHIEVEMENT), true}}};
  game.start();
  const auto scene = operaHall();
  ASSERT_TRUE(scene);
  waitForHall(game, *scene);
  for (int guest = 0; guest < Scene51::GUESTS; ++guest) tapGuest(game, *scene, guest);
  ASSERT_TRUE(game.advanceUntil([&] { return scene->seated(0) && scene->seated(1) && scene->seated(2); }, 10));
  EXPECT_TRUE(game.advanceUntil([&] { return game.find("module5/next") != nullptr; }, 0.5))
      << "the end waits for nothing";
  EXPECT_FALSE(game.find("firstAchieveCover"));
}

}  // namespace
}  // namespace app
