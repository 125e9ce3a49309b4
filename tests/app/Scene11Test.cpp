/*
 * Plays the rear hall by touch and checks what it shows, counts and saves. A scene first drifts
 * and tells its story lines, then takes taps on windows and places, and finding the bedroom leads
 * to the attendant and the Next button. The fixtures bring a hall as far as the search, so their
 * tests start with three hints already counted. Touches are in design points, and the helpers pan
 * the hall before they tap a point of its foreground. Waits follow the animations: about 1.1
 * seconds for a window's shake and 2.1 for the places beside them.
 */
#include "app/controllers/Zhuge.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/DurvanBird.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/global/TopBar.h"
#include "engine/display/TextField.h"
#include "tests/app/Scene11.h"

namespace app {
namespace {

// Seeds whose first draw of the rear hall makes window 0 and window 3 the bedroom.
constexpr std::uint64_t seedOfWindow0 = 1, seedOfWindow3 = 3;

// The achievements that analytics heard of, in grant order.
std::vector<int> achievementsReported(Game& game) {
  std::vector<int> ids;
  for (const auto& call : game.analytics().calls) {
    // Other things are reported as "collect" too, so the text is searched for its kind before it
    // is parsed.
    if (call.size() < 3 || call[1] != "collect" || call[2].find("\"achievement\"") == std::string::npos) continue;
    const auto json = Json::parse(call[2]);
    ids.push_back(json.at("value").get<int>());
  }
  return ids;
}

// The texts of the bubbles up in that part of the scene, such as "foreground".
std::vector<std::string> bubbleTexts(Game& game, const std::string& where) {
  std::vector<std::string> texts;
  const auto holder = game.find<Sprite>(where);
  // A part that is not on display gives an empty list, just as a part without bubbles does.
  if (!holder) return texts;
  for (const auto& child : holder->children()) {
    const auto bubble = std::dynamic_pointer_cast<Prompt>(child);
    if (!bubble || bubble->alpha() == 0) continue;
    // The words are the last child of a bubble; a bubble that ends in anything else counts as a
    // picture.
    const auto field = std::dynamic_pointer_cast<TextField>(bubble->getChildAt(bubble->numChildren() - 1));
    texts.push_back(field ? field->text() : "picture");
  }
  return texts;
}

// A hall in the search, with the bird caught long ago so that nothing flies across the taps.
struct SearchingHall : ::testing::Test {
  explicit SearchingHall(Json::object_t earned = {}) : game(withSave(std::move(earned))) {}
  static Json::object_t withSave(Json::object_t save) {
    // insert() leaves keys that are already there, so a value passed in by a derived fixture wins
    // over these defaults. With isFirstAchieve set, a banner goes by itself and needs no touch.
    save.insert({{"lastScene", "11"}, {"birdCatched0", true}, {"isFirstAchieve", true}});
    return save;
  }
  void SetUp() override {
    game.start();
    scene = rearHall();
    // A fatal failure in SetUp() keeps the test body from running, so the tests use the scene
    // without checking it again.
    ASSERT_TRUE(scene);
    waitForSearch(game, *scene);
  }

  // The window's hint, after its shake.
  void tapAndWait(int window) {
    tapWindow(game, *scene, window);
    game.advanceSeconds(1.1);
  }
  // The bedroom is window 0 or window 3, and this is the one it is not today.
  int otherCandidate() const { return scene->rightWindow() == 0 ? 3 : 0; }

  Game game;
  Ref<Scene11> scene;
};

TEST(RearHall, StartUpOpensItAndBothBedroomsPlayThroughTheAttendantToTheDressingRoom) {
  for (const auto& [seed, right] : {std::pair{seedOfWindow0, 0}, {seedOfWindow3, 3}}) {
    SCOPED_TRACE(right);
    Zhuge::supportedForTests = true;
    Game game({{"lastScene", "11"}}, {.seed = seed});
    game.start();
    ASSERT_EQ(game.place(), "module1 0");
    const auto scene = rearHall();
    ASSERT_TRUE(scene);
    // The rest depends on the seed's draw: with another bedroom, the taps meant to be wrong would
    // end the search.
    ASSERT_EQ(scene->rightWindow(), right);
    EXPECT_EQ(*SoundAssets::crtBGM, "s11bgm");
    waitForSearch(game, *scene);
    letTheBirdGo(game);

    // Every wrong window and place, then the bedroom; the eighth line or hint shown earns exploring.
    const int other = right == 0 ? 3 : 0;
    // Three story lines are counted already, so these windows make six hints and the places below
    // make nine. The eighth comes with the second place, at 825, and brings the banner. After the
    // other places dismissFirstAchievement() finds no cover within a second and returns.
    for (const int window : {1, 2, other}) {
      tapWindow(game, *scene, window);
      game.advanceSeconds(1.1);
    }
    for (const Point at : {Point{118, 285}, Point{825, 285}, Point{1545, 285}}) {
      tapForeground(game, *scene, at);
      game.advanceSeconds(2.1);
      dismissFirstAchievement(game);
    }
    EXPECT_EQ(scene->hintCount(), 9u);
    EXPECT_EQ(game.saved("userdata0", "0_achieve"), true);
    (void)game.advanceUntil([&] { return !game.find("scene11/cover"); }, 4);

    tapWindow(game, *scene, right);
    ASSERT_TRUE(scene->found());
    // The bedroom's glow and the pan begin once the banner has gone up again.
    ASSERT_TRUE(game.advanceUntil([&] { return game.find("scene11/okEffect") != nullptr; }, 4));
    ASSERT_TRUE(game.advanceUntil([&] { return scene->scaleX() == 1.2; }, 3)) << "no zoom";
    const double background = scene->getImage("background11")->width();
    // The pan stops at an end of the hall: for window 0 at its left end, and for window 3 where
    // the background's right edge meets the screen's.
    EXPECT_EQ(scene->foreground()->x(), right == 0 ? 0 : 1024 - background);
    const Point window = onScreen(*scene, {Scene11::WINDOW_X[right], Scene11::WINDOW_Y});
    // Even at the end of the pan and zoomed in, the window must lie more than 75 points inside
    // both sides of the screen.
    EXPECT_TRUE(window.x > 75 && window.x < 1024 - 75) << window.x;

    ASSERT_TRUE(game.advanceUntil([&] { return scene->eunuch() != nullptr; }, 8)) << "no attendant";
    const auto eunuch = scene->eunuch();
    // The attendant is a child of the shared layer and not of the scene, so the end of the scene
    // does not by itself take him off the display; the check after the Next button covers that.
    EXPECT_EQ(eunuch->parent(), MC::instance().mcLayer.get());
    // He starts at the right edge of the screen and has walked to 780 by the time the Next button
    // is up.
    EXPECT_EQ(eunuch->position(), (Point{1024, 350}));
    EXPECT_EQ(scene->scaleX(), 1);
    EXPECT_EQ(game.find("scene11/king")->alpha(), 0);
    ASSERT_TRUE(game.advanceUntil([&] { return game.find("module1/next") != nullptr; }, 6));
    EXPECT_EQ(eunuch->x(), 780);
    EXPECT_THAT(bubbleTexts(game, "scene11"), ::testing::ElementsAre(::testing::HasSubstr("新的一天")));
    game.advanceSeconds(5);
    EXPECT_EQ(eunuch->currentFrame(), eunuch->totalFrames());
    EXPECT_FALSE(eunuch->isPlaying());
    // Once its line has gone, a click on the attendant brings it back.
    ASSERT_TRUE(game.advanceUntil([&] { return bubbleTexts(game, "scene11").empty(); }, 5));
    // This point is 110 to the right of and 100 below the attendant's position, so it falls on
    // him.
    game.tap(890, 450);
    game.advanceFrames(2);
    EXPECT_THAT(bubbleTexts(game, "scene11"), ::testing::SizeIs(1));

    // Exploring is granted first, with the eighth hint, and the bedroom's own achievement follows
    // when it is found.
    EXPECT_THAT(achievementsReported(game), ::testing::ElementsAre(0, 1));
    EXPECT_EQ(game.saved("userdata0", "1_achieve"), true);
    // Finishing the scene does not move the resume code; the Next button does, to "12".
    EXPECT_EQ(game.saved("userdata0", "lastScene"), "11");

    game.next();
    EXPECT_EQ(game.place(), "module1 1");
    EXPECT_EQ(MC::instance().mcLayer->numChildren(), 0) << "the attendant has gone";
    EXPECT_TRUE(scene->disposed());
    EXPECT_EQ(game.saved("userdata0", "lastScene"), "12");
  }
}

TEST(RearHall, TheBirdComesASecondAfterTheTaskAndCanBeCaughtUnlessItWasBefore) {
  for (const bool caught : {false, true}) {
    SCOPED_TRACE(caught);
    // A saved false must count the same as a bird never caught.
    Game game({{"lastScene", "11"}, {"birdCatched0", caught}});
    game.start();
    const auto scene = rearHall();
    waitForSearch(game, *scene);
    const double t0 = game.seconds();
    const bool flew = game.advanceUntil([&] { return game.find("scene11/bird") != nullptr; }, 3);
    EXPECT_EQ(flew, !caught);
    if (caught) continue;
    EXPECT_NEAR(game.seconds() - t0, 1, 0.1);
    const auto bird = game.find<DurvanBird>("scene11/bird");
    game.advanceFrames(15);
    // The bird is flying, so its place is measured in the screen's points right before the tap.
    const Rect clip = bird->bird->getBounds(MC::instance().main.get());
    game.tap(clip.center().x, clip.center().y);
    // The catch is saved with the tap itself, before the card is closed.
    EXPECT_EQ(game.saved("userdata0", "birdCatched0"), true);
    // The card needs time to open before a tap can close it, and the bird is disposed with it.
    game.advanceSeconds(1.5);
    game.tap(950, 140);
    EXPECT_TRUE(game.advanceUntil([&] { return bird->disposed(); }, 2)) << "the card does not close";
  }
}

TEST_F(SearchingHall, DragsPanTheLayersApartWithinTheForegroundAndShortMovesAreTaps) {
  const auto& foreground = *scene->foreground();
  const auto layer = [&](const char* name) { return game.find(std::string("scene11/") + name)->x(); };
  const double width = scene->getImage("frontground11")->width();
  // Far right, further right, and back a little.
  panTo(game, *scene, -2000);
  // No point lies at -2000, so panTo() goes on until a stroke moves nothing, which is the hall's
  // left end.
  EXPECT_EQ(foreground.x(), 0);
  const double background = layer("background"), middle = layer("middleground"), king = layer("king");
  game.drag({{870, 740}, {940, 740}, {1010, 740}});
  EXPECT_EQ(std::tuple(foreground.x(), layer("background"), layer("middleground"), layer("king")),
            std::tuple(0.0, background, middle, king));
  // The finger goes back 120 points and the foreground follows at half that, 60. The layers behind
  // it move less: the background and the emperor 24, the middle ground 40. The difference gives
  // the hall its depth.
  game.drag({{1010, 740}, {950, 740}, {890, 740}});
  EXPECT_EQ(foreground.x(), -60);
  EXPECT_DOUBLE_EQ(layer("background") - background, -24);
  EXPECT_DOUBLE_EQ(layer("middleground") - middle, -40);
  EXPECT_DOUBLE_EQ(layer("king") - king, -24);
  panTo(game, *scene, 4000);
  EXPECT_EQ(foreground.x(), 1024 - width);

  // A finger that moves 15 points between its ends drags; 14 points is still a tap.
  panTo(game, *scene, Scene11::WINDOW_X[1]);
  const Point at = onScreen(*scene, {Scene11::WINDOW_X[1], Scene11::WINDOW_Y + 35});
  // The finger moves straight down, so the hall stays where it is and the window's shake alone
  // tells a tap from a drag. The drag comes first because the tap leaves the window turning.
  for (const auto& [moved, tapped] : {std::pair{15.0, false}, {14.0, true}}) {
    SCOPED_TRACE(moved);
    game.press(at);
    game.move({at.x, at.y + moved / 2});
    game.release({at.x, at.y + moved});
    game.advanceFrames(1);
    EXPECT_EQ(game.find("scene11/window1")->rotation() != 0, tapped);
  }
}

TEST(RearHall, ATouchDuringTheDriftStopsItAndTheEmperorSpeaksAtOnce) {
  Game game(Json::object_t{{"lastScene", "11"}, {"birdCatched0", true}});
  game.start();
  const auto scene = rearHall();
  // ready() comes before touchReady(): the intro is over and the hall drifts, but windows and
  // places take no taps yet.
  ASSERT_TRUE(game.advanceUntil([&] { return scene->ready(); }, 10));
  EXPECT_FALSE(game.find("scene11/gallery"));
  const double start = scene->foreground()->x();
  game.advanceSeconds(1);
  const double drifted = scene->foreground()->x();
  EXPECT_LT(drifted, start - 60) << "it drifts left, fast at first";
  EXPECT_THAT(bubbleTexts(game, "scene11/king"), ::testing::IsEmpty());
  // The press alone must stop the drift and bring the line, so it is checked before the finger is
  // lifted.
  game.press({950, 740});
  EXPECT_THAT(bubbleTexts(game, "scene11/king"), ::testing::ElementsAre(::testing::HasSubstr("睡")));
  game.release({950, 740});
  game.advanceSeconds(2);
  EXPECT_EQ(scene->foreground()->x(), drifted);
  game.drag({{950, 740}, {900, 740}});
  // Drags work from now on, at half the finger's 50 points.
  EXPECT_EQ(scene->foreground()->x(), drifted - 25);
}

TEST(RearHall, WithoutTouchesTheDriftCoversAboutAQuarterOfAScreen) {
  Game game(Json::object_t{{"lastScene", "11"}, {"birdCatched0", true}});
  game.start();
  const auto scene = rearHall();
  ASSERT_TRUE(game.advanceUntil([&] { return scene->ready(); }, 10));
  const double start = scene->foreground()->x();
  // The drift has run its course by now; 250 points are about a quarter of the screen's 1024.
  game.advanceSeconds(5.2);
  EXPECT_NEAR(start - scene->foreground()->x(), 250, 10);
  EXPECT_FALSE(scene->touchReady()) << "the story lines come first";
  waitForSearch(game, *scene);
  // The story lines count as hints, which is why the counts in the other tests start from three.
  EXPECT_EQ(scene->hintCount(), 3u);
}

TEST_F(SearchingHall, WrongWindowsShakeThenHintAndTheOtherBedroomSaysItIsNotToday) {
  for (const int window : {1, 2, otherCandidate()}) {
    SCOPED_TRACE(window);
    tapWindow(game, *scene, window);
    const auto sprite = game.find("scene11/window" + std::to_string(window));
    EXPECT_FALSE(sprite->touchable());
    // The second tap comes in the middle of the shake. Had it been heard, the shake would have
    // begun again and the window would not be at rest 1.1 seconds after the first tap.
    game.advanceSeconds(0.5);
    // Still shaking: a second tap does nothing.
    tapWindow(game, *scene, window);
    game.advanceSeconds(0.6);
    EXPECT_TRUE(sprite->touchable());
    EXPECT_EQ(sprite->rotation(), 0);
    game.advanceSeconds(0.5);  // the earlier hint shrinks away
    const auto shown = bubbleTexts(game, "scene11/foreground");
    ASSERT_EQ(shown.size(), 1u);
    if (window == 1 || window == 2) {
      EXPECT_EQ(shown[0], "picture");
    } else {
      EXPECT_THAT(shown[0], ::testing::HasSubstr("另一间"));
    }
  }
  // Three story lines and one hint for each of the three windows.
  EXPECT_EQ(scene->hintCount(), 6u);
  EXPECT_FALSE(scene->found());
}

TEST_F(SearchingHall, TheLitWindowTogglesOnlyWhenIdleAndSpeaksOnlyWhenLit) {
  const Point zone{118, 285};
  const auto lit = [&] {
    return std::pair(game.find("scene11/window0-light")->alpha(), game.find("scene11/window0-shadow")->alpha());
  };
  // Switching takes about two seconds. The tap half a second later must be ignored, or the window
  // would not end up lit.
  tapForeground(game, *scene, zone);
  game.advanceSeconds(0.5);
  tapForeground(game, *scene, zone);  // busy
  game.advanceSeconds(1.6);
  EXPECT_EQ(lit(), std::pair(1.0, 1.0));
  EXPECT_THAT(bubbleTexts(game, "scene11/foreground"), ::testing::ElementsAre(::testing::HasSubstr("不是")));
  EXPECT_EQ(scene->hintCount(), 4u);
  // This leaves the line time to go, so that a bubble seen after switching off would be a new one.
  game.advanceSeconds(4.5);
  tapForeground(game, *scene, zone);
  game.advanceSeconds(1);
  tapForeground(game, *scene, zone);  // busy
  game.advanceSeconds(1.1);
  EXPECT_EQ(lit(), std::pair(0.0, 0.0));
  EXPECT_THAT(bubbleTexts(game, "scene11/foreground"), ::testing::IsEmpty()) << "off, without a line";
  EXPECT_EQ(scene->hintCount(), 4u);
  tapForeground(game, *scene, zone);
  game.advanceSeconds(2.1);
  EXPECT_THAT(bubbleTexts(game, "scene11/foreground"), ::testing::SizeIs(1)) << "on again";
  // Hints are counted by what is said and where, so lighting the window again adds nothing to the
  // four.
  EXPECT_EQ(scene->hintCount(), 4u) << "the same line at the same place";
}

TEST_F(SearchingHall, ExploringIsEarnedWithTheEighthDistinctHintAndNothingShowsOnceTheBedroomIsFound) {
  // The same hint twice counts once.
  for (const Point at : {Point{Scene11::WINDOW_X[1], 285}, Point{Scene11::WINDOW_X[1], 285}, Point{825, 285},
                         Point{1545, 285}, Point{Scene11::WINDOW_X[2], 285}}) {
    // From three, window 1 makes four, its repeat adds nothing, the two places make six and window
    // 2 makes seven.
    tapForeground(game, *scene, at);
    game.advanceSeconds(1.2);
  }
  EXPECT_EQ(scene->hintCount(), 7u);
  EXPECT_TRUE(game.saved("userdata0", "0_achieve").is_null()) << "not with the seventh";
  tapForeground(game, *scene, {Scene11::WINDOW_X[otherCandidate()], 285});
  game.advanceSeconds(1.2);
  EXPECT_EQ(scene->hintCount(), 8u);
  EXPECT_EQ(game.saved("userdata0", "0_achieve"), true);
  EXPECT_TRUE(game.find("scene11/achieveBanner"));
  // The banner must be gone before the bedroom is tapped, as the scene takes no touch while it is
  // up.
  game.advanceSeconds(3.5);

  tapWindow(game, *scene, scene->rightWindow());
  ASSERT_TRUE(scene->found());
  // Finding the bedroom brings a banner of its own; once that has gone too, a tap on the emperor
  // must still bring no line and no hint.
  game.advanceSeconds(3.5);
  game.tap(600, 700);  // the emperor, now in the bedroom's way
  game.advanceFrames(2);
  EXPECT_EQ(scene->hintCount(), 8u);
  EXPECT_THAT(bubbleTexts(game, "scene11/king"), ::testing::IsEmpty());
}

struct ReturningHall : SearchingHall {
  // Both achievements go into the save before the game starts, so nothing in this hall is earned
  // for the first time.
  ReturningHall() : SearchingHall({{"0_achieve", true}, {"1_achieve", true}}) {}
};

TEST_F(ReturningHall, EarnedAchievementsOpenTheBedroomAtOnceAndGrantNothing) {
  for (const Point at : {Point{118, 285}, Point{825, 285}, Point{1545, 285}}) {
    tapForeground(game, *scene, at);
    game.advanceSeconds(2.1);
  }
  for (const int window : {1, 2, otherCandidate()}) {
    tapWindow(game, *scene, window);
    game.advanceSeconds(1.1);
  }
  // The count passes eight as before, but an achievement already held raises no banner.
  EXPECT_EQ(scene->hintCount(), 9u);
  EXPECT_FALSE(game.find("scene11/achieveBanner"));
  tapWindow(game, *scene, scene->rightWindow());
  // One frame is enough here, while a hall that grants the achievement shows the glow after its
  // banner has gone.
  game.advanceFrames(1);
  EXPECT_TRUE(game.find("scene11/okEffect")) << "no banner to wait for";
}

// Set SCENE11_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("SCENE11_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

TEST(RearHall, AsThePlayerSeesItAtItsStartAndInTheSearch) {
  Game game({{"lastScene", "11"}, {"birdCatched0", true}, {"isFirstAchieve", true}}, {.seed = seedOfWindow3});
  game.start();
  const auto scene = rearHall();
  // At this moment the intro picture is still zooming in.
  game.advanceSeconds(1.5);
  Pixels shot = game.screenshot();
  keep(game, "scene11-start.png");
  // The whole hall fills the screen while it zooms in; the emperor stands in front of it.
  const Rgba hall = shot.at(512, 60), king = shot.at(387, 700);
  // The colours are given as wide ranges, so small differences in drawing do not matter.
  EXPECT_TRUE(hall.r > 200 && hall.g > 170 && hall.b < 170) << "the intro picture";
  EXPECT_TRUE(king.r > 200 && king.g > 160 && king.b < 100) << "the emperor";

  waitForSearch(game, *scene);
  // The lit window is switched on and window 1 gives its hint, so the second picture shows the
  // search with both in use.
  tapForeground(game, *scene, {118, 285});
  game.advanceSeconds(2.1);
  tapWindow(game, *scene, 1);
  game.advanceSeconds(1.3);
  shot = game.screenshot();
  keep(game, "scene11-search.png");
  const Rgba sky = shot.at(512, 5), wall = shot.at(960, 740);
  EXPECT_TRUE(sky.b > sky.r) << "the sky above the hall";
  EXPECT_TRUE(wall.r > 120 && wall.g < 110) << "the hall's wall";
}

}  // namespace
}  // namespace app
