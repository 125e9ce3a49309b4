/*
 * Drives the garden by touch and checks the panorama, the knowledge texts, the kite, the trees,
 * the flowers, the lion's peep and the music it starts. The fixture stops on the scene's first
 * frame, while the panorama still scrolls by itself; tests that need it at rest call settle, and
 * the others end the scroll with a touch. Many tap points depend on where the panorama stands, so
 * a pan of 3000 or -3000 first brings it to a known end. Sounds are judged from the recorded
 * plays, by name, number and volume. The last test needs no scene: it feeds the reader of flower
 * places good and malformed tables.
 */
#include <cstdlib>
#include <set>

#include "app/controllers/SoundManager.h"
#include "app/sound/SoundAssets.h"
#include "app/views/module4/scene44/Flower.h"
#include "engine/testing/LogCapture.h"
#include "engine/display/TextField.h"
#include "tests/app/Scene44.h"

namespace app {
namespace {

// Set GARDEN_SCREENSHOTS to a folder to keep the pictures.
void keepGardenShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("GARDEN_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// Gives the text of the first text field among the bubble's children, or an empty string if it has
// none.
std::string textOf(const Prompt& bubble) {
  for (const auto& child : bubble.children()) {
    if (const auto text = std::dynamic_pointer_cast<TextField>(child)) return text->text();
  }
  return "";
}

// The layer a bubble is in.
const DisplayObject* placeOf(const Prompt& bubble) { return static_cast<const DisplayObject&>(bubble).parent(); }

// Holds the scene from its first frame, so a test can watch the opening scroll from its start.
// `scene` stays null if the garden never comes, hence the assert that opens each test.
struct Garden44 : ::testing::Test {
  explicit Garden44(Json::object_t save = {{"lastScene", "44"}, {"firstCard", true}}) : game(std::move(save)) {
    // Up to the frame the scene comes on the stage.
    EXPECT_TRUE(game.advanceUntil([&] { return (scene = gardenScene()) != nullptr; }, 15)) << "no garden";
    if (scene)
      MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER,
                                                     unowned([this] { ++sceneOvers; }));
  }

  // Copies of the matching plays, oldest first. The list does not grow with later sounds, so two
  // calls can be compared.
  std::vector<engine::testing::RecordingBackend::Played> heard(const std::string& name) {
    std::vector<engine::testing::RecordingBackend::Played> found;
    for (const auto& entry : game.sounds().played()) {
      if (entry.name == name) found.push_back(entry);
    }
    return found;
  }
  // Past the start-up scroll, untouched.
  void settle() { ASSERT_TRUE(game.advanceUntil([&] { return !scene->outMove(); }, 3)); }
  // Counts the notes now on the stage: each comparison adds 1 or 0.
  int notes() {
    int count = 0;
    for (const auto& child : scene->children()) count += child->name() == "note";
    return count;
  }
  // The tail must be in view, so the panorama has to be at its left end before the call.
  void peep() {
    const Point tail = centreOf(*scene->tail());
    game.tap(tail.x, tail.y);
  }
  // One move straight to the end point, so the distance the scene sees is exactly the one given;
  // the tap threshold is tested with it.
  void press(Point at, Point to) {
    game.press(at);
    game.move(to);
    game.release(to);
  }

  Game game;
  Ref<Scene44> scene;
  int sceneOvers = 0;
};

TEST_F(Garden44, UntouchedThePanoramaScrollsSixtyOneFramesAndThenTheEmperorAsksForTheLion) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 12);
  EXPECT_EQ(scene->birdIndex(), -1);
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "44");
  EXPECT_EQ(scene->king()->position(), (Point{362, 508}));
  EXPECT_EQ(scene->flowers().size(), 15u);
  keepGardenShot(game, "garden-start.png");

  // The emperor's hint during the scroll leaves it running; the first line then replaces it.
  const Point king = centreOf(*scene->king());
  // A touch in the sky ends the scroll, as the next test shows, but one on the emperor must not.
  game.tap(king.x, king.y);
  game.advanceFrames(1);
  ASSERT_TRUE(scene->kingP());
  EXPECT_EQ(textOf(*scene->kingP()), Scene44::kingHint);
  EXPECT_TRUE(scene->outMove());

  // Steps one frame at a time and notes the foreground's place after each. The limit of 100 ends
  // the loop if the scroll never does.
  std::vector<double> fg;
  while (scene->outMove()) {
    ASSERT_LT(fg.size(), 100u);
    game.advanceFrames(1);
    fg.push_back(scene->fg()->x());
  }
  EXPECT_EQ(scene->count(), 61);
  EXPECT_EQ(scene->fg()->x(), -525);
  // The background moves 0.4 of the foreground's way, starting from -192: -192 - 0.4 * 525 = -402.
  // The right end fits as well: -192 - 0.4 * 640 = -448.
  EXPECT_EQ(scene->bg2()->x(), -402);
  for (std::size_t i = 1; i < fg.size(); ++i) EXPECT_EQ(fg[i] - fg[i - 1], -5) << "5 points a frame, " << i;
  ASSERT_TRUE(scene->kingP());
  EXPECT_EQ(textOf(*scene->kingP()), Scene44::firstLine);
  EXPECT_EQ(scene->kingP()->position(), Scene44::kingLineAt);
  game.advanceFrames(10);
  EXPECT_EQ(scene->fg()->x(), -525) << "the scroll is over";
}

TEST_F(Garden44, ATouchEndsTheScrollAndDraggingStopsAtEitherEnd) {
  ASSERT_TRUE(scene);
  game.advanceFrames(5);
  // The point lies in the sky, where no figure or tree takes the touch. The press alone ends the
  // scroll and brings the first line, before the finger moves.
  game.press({500, 200});
  EXPECT_FALSE(scene->outMove());
  ASSERT_TRUE(scene->kingP());
  EXPECT_EQ(textOf(*scene->kingP()), Scene44::firstLine);
  const double stopped = scene->fg()->x();
  game.advanceFrames(2);
  EXPECT_EQ(scene->fg()->x(), stopped);
  game.move({560, 200});
  EXPECT_EQ(scene->fg()->x(), stopped + 30) << "half of the finger's way";
  game.release({560, 200});

  // A drag of 3000 asks for 1500 points of foreground, more than the 640 there are, so each row
  // must stop exactly at an end. The last row returns to the left end from the right one.
  const struct {
    double dx, fg, bg;
  } ends[] = {{3000, 0, -192}, {-3000, -640, -448}, {3000, 0, -192}};
  for (const auto& end : ends) {
    panGarden(game, end.dx);
    EXPECT_EQ(scene->fg()->x(), end.fg);
    EXPECT_EQ(scene->bg2()->x(), end.bg);
  }
  EXPECT_EQ(sceneOvers, 0);
}

// A touch that moves less than 10 points is a knowledge tap; the rockery's text shows on the background.
TEST_F(Garden44, ATouchMovingUnderTenPointsIsAKnowledgeTap) {
  ASSERT_TRUE(scene);
  settle();
  const Point rockery{354, 290};
  // The last but one case, (6, 8), measures 10 in a straight line though neither part reaches 10,
  // so it tells the true distance from a check on each axis. Exactly 10 already counts as a drag.
  const struct {
    Point by;
    bool tap;
  } cases[] = {{{9.9, 0}, true}, {{10, 0}, false}, {{0, -9.9}, true}, {{6, 8}, false}, {{0, 0}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.by.x << ", " << c.by.y);
    // The text of the case before must be hidden and off the background first, or p() would say
    // nothing about this touch.
    if (const auto open = scene->p()) open->playHide();
    ASSERT_TRUE(game.advanceUntil([&] { return !scene->p() && !game.find("bg2/prompt"); }, 2));
    game.advanceSeconds(0.6);
    press(rockery, rockery + c.by);
    game.advanceFrames(1);
    EXPECT_EQ(scene->p() != nullptr, c.tap);
    if (!c.tap) continue;
    EXPECT_EQ(textOf(*scene->p()), Scene44::knowledge[2]);
    EXPECT_EQ(placeOf(*scene->p()), scene->bg2().get()) << "it moves with the background";
    EXPECT_EQ(scene->p()->position(), Scene44::areas[2].rect.center());
  }
}

// Each area by its centre, at the end of the panorama where it shows; where the tall cypress of the
// foreground covers the rockery behind it, the foreground's text shows.
TEST_F(Garden44, EveryAreaShowsItsTextAndTheForegroundWinsWhereTheyOverlap) {
  ASSERT_TRUE(scene);
  settle();
  // `pan` is dragged before the tap, 0 meaning the place where the scroll stopped; that is why the
  // first x subtracts 525. `text` is an index into both knowledge and areas, with -1 for no text.
  // The last x turns a background point into a screen point at the left end: 705 + 73 - 192 = 586.
  const struct {
    double pan;
    Point at;
    int text;
  } taps[] = {{0, {1076.5 - 525, 600}, -1},  // the emperor stands on the path, and keeps the tap
              {-3000, {350, 600}, 0},
              {3000, {412, 140}, 1},
              {3000, {400, 230}, 1},
              {3000, {560, 300}, 2},
              {3000, {705 + 73 - 192, 37 + 52}, 3}};
  for (const auto& t : taps) {
    SCOPED_TRACE(::testing::Message() << t.at.x << ", " << t.at.y);
    if (const auto open = scene->p()) open->playHide();
    game.advanceSeconds(0.6);
    if (t.pan != 0) panGarden(game, t.pan);
    game.tap(t.at.x, t.at.y);
    game.advanceFrames(1);
    if (t.text < 0) {
      EXPECT_FALSE(scene->p());
      continue;
    }
    ASSERT_TRUE(scene->p());
    EXPECT_EQ(textOf(*scene->p()), Scene44::knowledge[t.text]);
    // A text belongs to the layer of its area, so that it moves at that layer's speed when the
    // panorama is dragged.
    EXPECT_EQ(placeOf(*scene->p()), (Scene44::areas[t.text].foreground ? scene->fg() : scene->bg2()).get());
  }
}

TEST_F(Garden44, TheKiteDriftsInItsBoxAndFliesOffForCardFifteenOnce) {
  ASSERT_TRUE(scene);
  settle();
  const auto kite = scene->kite();
  for (int frame = 0; frame < 300; ++frame) {
    game.advanceFrames(1);
    // Read anew in each frame instead of being kept, since the box is the scene's current one and
    // moves with the kite's flights.
    const Rect box = scene->kiteBounds();
    ASSERT_GE(kite->x(), box.x);
    ASSERT_LE(kite->x(), box.x + box.width);
    ASSERT_GE(kite->y(), box.y);
    ASSERT_LE(kite->y(), box.y + box.height);
    // The sideways wind may blow either way but never drops below 0.1, so the kite does not come
    // to a standstill.
    ASSERT_GE(std::abs(scene->wind().x), 0.1);
    ASSERT_LE(std::abs(scene->wind().x), 0.4);
    // The string reaches from its peg to the kite's tie.
    ASSERT_NEAR(scene->line()->width(), std::abs(kite->x() + 69 - 1180), 1e-6);
    // The peg is at (1180, 326) and the tie 69 right of and 56 below the kite's corner. With the
    // corner at (962, 60), the string spans 1180 - 1031 = 149 across and 326 - 116 = 210 down.
    ASSERT_NEAR(scene->line()->height(), std::abs(kite->y() + 56 - 326), 1e-6);
  }

  // The second round shows that the kite can be sent off again after its return, while the card
  // comes only once.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Taken just before the tap, because the flight goes 200 points left from wherever the drift
    // has brought the kite.
    const double from = kite->x();
    const Point at = centreOf(*kite);
    game.tap(at.x, at.y);
    EXPECT_TRUE(scene->isFree());
    EXPECT_FALSE(kite->touchable());
    game.advanceSeconds(Scene44::kiteFlight + 0.05);
    // isFree holds only during a flight. While the kite rests up there it is false again, but the
    // kite still takes no touch until it has flown back.
    EXPECT_FALSE(scene->isFree());
    EXPECT_NEAR(kite->x(), from - 200, 2) << "give or take its drift";
    EXPECT_NEAR(kite->y(), -30, 2);
    // The box goes along and lies 10 points left of and above the new place, so the kite has room
    // to drift on every side.
    EXPECT_NEAR(scene->kiteBounds().x, from - 210, 2);
    EXPECT_NEAR(scene->kiteBounds().y, -40, 2);
    takeRewards(game, 4);
    ASSERT_TRUE(game.advanceUntil([&] { return !game.find("cardPopUp"); }, 10));
    ASSERT_TRUE(game.advanceUntil([&] { return scene->isFree(); }, Scene44::kiteRest + 0.2));
    ASSERT_TRUE(game.advanceUntil([&] { return kite->touchable(); }, Scene44::kiteFlight + 0.2));
    EXPECT_FALSE(scene->isFree());
    EXPECT_EQ(scene->kiteBounds(), (Rect{962, 60, 20, 20}));
  }
  EXPECT_TRUE(asBool(game.saved("userdata0", "collection_card_15collected")));
  EXPECT_EQ(heard("getcard").size(), 1u) << "the card the first time only";
}

// Trees wider than 400 points release two or three birds, toward the side the area's odds favour; one 400
// wide, or narrower, only shakes. A shaking tree ignores taps.
TEST_F(Garden44, WideTreesReleaseBirdsAndAShakingTreeIgnoresTaps) {
  ASSERT_TRUE(scene);
  settle();
  panGarden(game, -3000);
  const auto right = scene->tree("tree-1");
  const Point at{1100, 300};
  game.tap(at.x, at.y);
  // A reference to the layer's live list, not a copy: the later checks for emptiness see the birds
  // leave.
  const auto& birds = scene->birdLayer()->children();
  ASSERT_GE(birds.size(), 2u);
  ASSERT_LE(birds.size(), 3u);
  const auto sounds = heard("bird");
  ASSERT_EQ(sounds.size(), birds.size());
  // Sounds and birds are matched by index, as each bird adds one sound when it is released. The
  // scale is taken without its sign, which only mirrors the bird; a bird of scale 0.5 sounds at
  // half the effects volume.
  for (std::size_t i = 0; i < birds.size(); ++i) {
    const double scale = std::abs(birds[i]->scaleX());
    EXPECT_GE(scale, 0.2);
    EXPECT_LE(scale, 0.8);
    EXPECT_DOUBLE_EQ(sounds[i].volume, scale * SoundAssets::sfxVol()) << "small birds are quieter";
  }
  EXPECT_FALSE(right->touchable());
  // Half a second in, the tree is still shaking, so this tap must add no bird sound. After 1.1 s
  // in all it is still, upright and touchable again.
  game.advanceSeconds(0.5);
  game.tap(at.x, at.y);
  EXPECT_EQ(heard("bird").size(), sounds.size()) << "shaking";
  keepGardenShot(game, "garden-birds.png");
  game.advanceSeconds(0.6);
  EXPECT_TRUE(right->touchable());
  EXPECT_EQ(right->rotation(), 0);
  ASSERT_TRUE(game.advanceUntil([&] { return birds.empty(); }, 6.2)) << "the birds fly off and go";

  // Exactly 400 wide, and the narrow back tree: shaking, but no birds.
  right->setWidth(400);
  // The case rests on the width being exactly 400 after the change: birds need more than that.
  ASSERT_EQ(right->width(), 400);
  const Point narrowed = centreOf(*right);
  game.tap(narrowed.x, narrowed.y);
  EXPECT_FALSE(right->touchable());
  game.tap(650, 150);  // the back tree
  EXPECT_FALSE(scene->tree("treeb2")->touchable());
  game.advanceFrames(1);
  EXPECT_TRUE(birds.empty());
  // The same 1.1 s that were enough for the wide tree are too short here. The wait below brings
  // the total to 2.6 s, just past the 2.5 s shake.
  game.advanceSeconds(1.1);
  EXPECT_FALSE(right->touchable()) << "a tree not wider than 400 shakes for 2.5 s";
  EXPECT_FALSE(scene->tree("treeb2")->touchable());
  ASSERT_TRUE(game.advanceUntil([&] { return scene->tree("treeb2")->touchable() && right->touchable(); }, 1.5));
  EXPECT_EQ(heard("bird").size(), sounds.size());
}

TEST_F(Garden44, AFlowerOpensWithAClickAndClosesSilently) {
  ASSERT_TRUE(scene);
  settle();
  panGarden(game, 3000);
  // Names count from 1 and the list from 0, so index 2 holds "flowers3".
  const auto flower = scene->flowers()[2];  // "flowers3" at (439, 425)
  ASSERT_EQ(flower->name(), "flowers3");
  EXPECT_EQ(flower->position(), (Point{439, 425}));
  const Point at = centreOf(*flower);
  // Open, closed, open again: three taps but only two clicks, since closing makes no sound.
  for (const bool open : {true, false, true}) {
    game.tap(at.x, at.y);
    EXPECT_EQ(flower->isOpen(), open);
    EXPECT_EQ(flower->openPicture()->visible(), open);
  }
  EXPECT_EQ(heard("buttonclick").size(), 2u);
  game.advanceSeconds(0.4);
  EXPECT_EQ(flower->openPicture()->scaleX(), 1) << "the wobble ends where it began";
}

TEST_F(Garden44, ThePeepEndsTheTaskAndTheNotesFloatInUntilTheSceneGoes) {
  ASSERT_TRUE(scene);
  settle();
  panGarden(game, 3000);
  peep();
  // For the length of the peep the clip stands in for the tail; the two change back by the time
  // the scene ends.
  EXPECT_FALSE(scene->tail()->visible());
  EXPECT_TRUE(scene->lionMC()->visible());
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 2));
  EXPECT_TRUE(scene->tail()->visible());
  EXPECT_FALSE(scene->lionMC()->visible());
  EXPECT_TRUE(game.find("module4/next"));
  EXPECT_FALSE(scene->king()->touchable());
  EXPECT_EQ(scene->king()->position(), (Point{362, 508}));
  EXPECT_TRUE(SoundManager::instance().isPlaying("gamebg52"));
  ASSERT_EQ(heard("gamebg52").size(), 1u);
  // The opera takes the smaller of 0.5 and the music volume: 0.6 gives 0.5, and the softer setting
  // of 0.3 in a later test gives 0.3.
  EXPECT_DOUBLE_EQ(heard("gamebg52")[0].volume, 0.5) << "the music at its default 0.6";

  // Notes start no closer than 0.2 s apart: one chain. A second peep starts no second one.
  std::vector<double> starts;
  std::set<const DisplayObject*> seen;
  // Runs after each frame and notes a note's time when its address is first seen. It refers to
  // local variables, so it must be taken off again before the test returns.
  game.setAfterFrame([&] {
    for (const auto& child : scene->children()) {
      if (child->name() == "note" && seen.insert(child.get()).second) starts.push_back(game.seconds());
    }
  });
  game.advanceSeconds(1.5);
  // Tapped while the notes are already coming. A second chain would put starts less than 0.2 s
  // apart, and the checks below would catch it.
  peep();
  game.advanceSeconds(3);
  keepGardenShot(game, "garden-notes.png");
  game.advanceSeconds(4);
  game.setAfterFrame({});
  ASSERT_GT(starts.size(), 8u);
  // The tiny allowance covers rounding in the difference of two clock readings.
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 0.2 - 1e-9) << i;
  EXPECT_EQ(sceneOvers, 1);
  EXPECT_EQ(heard("gamebg52").size(), 1u);
  EXPECT_LE(notes(), 25);

  game.next();
  EXPECT_EQ(game.place(), "map 4>5");
  EXPECT_FALSE(SoundManager::instance().isPlaying("gamebg52"));
}

// Off mid-flight: the kite up, birds in the air, the lion peeping and the notes coming.
TEST_F(Garden44, LeavingMidFlightStopsTheClipTheMusicAndTheNotes) {
  ASSERT_TRUE(scene);
  settle();
  panGarden(game, 3000);
  peep();
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 2));
  // Everything is set going within the same second, so that the scene is left with each of these
  // movements unfinished.
  game.tap(200, 300);  // the big tree on the left
  peep();
  const Point kite = centreOf(*scene->kite());
  game.tap(kite.x, kite.y);
  game.advanceSeconds(1);
  ASSERT_FALSE(scene->birdLayer()->children().empty());
  ASSERT_GT(notes(), 0);
  // The fixture's strong reference is dropped below, so only the game can keep the scene alive.
  // The clip is held on purpose, to ask it afterwards whether it still plays.
  const Weak<Scene44> gone = scene;
  const auto clip = scene->lionMC();
  scene.reset();
  MC::instance().gotoModule(3, -1);
  game.advanceFrames(1);
  EXPECT_FALSE(SoundManager::instance().isPlaying("gamebg52"));
  EXPECT_FALSE(clip->isPlaying());
  // Counted one frame after leaving. Eight more seconds give any timer or chain left behind the
  // time to sound, and the number must not change.
  const std::size_t sounds = game.sounds().played().size();
  game.advanceSeconds(8);
  EXPECT_EQ(game.sounds().played().size(), sounds) << "nothing of the garden sounds again";
  EXPECT_FALSE(gone.lock() && gone.lock()->parent());
}

// Only the effects volume is 0; the music keeps its default, so the opera must still play at 0.5.
struct Garden44Quiet : Garden44 {
  Garden44Quiet() : Garden44({{"lastScene", "44"}, {"SFXVOL", 0}}) {}
};

TEST_F(Garden44Quiet, WithTheEffectsOffBirdsAndFlowersAreSilentAndTheOperaStillPlays) {
  ASSERT_TRUE(scene);
  settle();
  panGarden(game, 3000);
  game.tap(200, 300);
  const Point flower = centreOf(*scene->flowers()[0]);
  game.tap(flower.x, flower.y);
  peep();
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 2));
  // Silent birds are still recorded as played, so the loop below has volumes to look at.
  ASSERT_FALSE(heard("bird").empty());
  for (const auto& sound : heard("bird")) EXPECT_EQ(sound.volume, 0);
  for (const auto& sound : heard("buttonclick")) EXPECT_EQ(sound.volume, 0);
  ASSERT_EQ(heard("gamebg52").size(), 1u);
  EXPECT_DOUBLE_EQ(heard("gamebg52")[0].volume, 0.5);
}

// TEST_F builds a fixture without arguments, so the two small types below each fix one music
// volume for this one.
struct Garden44Soft : Garden44 {
  explicit Garden44Soft(double music) : Garden44({{"lastScene", "44"}, {"BGMVOL", music}}) {}
};
struct Garden44Soft03 : Garden44Soft {
  Garden44Soft03() : Garden44Soft(0.3) {}
};
struct Garden44MusicOff : Garden44Soft {
  Garden44MusicOff() : Garden44Soft(0) {}
};

// The opera never plays louder than the music is set, and not at all with the music off.
TEST_F(Garden44Soft03, TheOperaFollowsASofterMusicVolume) {
  ASSERT_TRUE(scene);
  // No settle is needed first: the drag itself ends the opening scroll.
  panGarden(game, 3000);
  peep();
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 2));
  ASSERT_EQ(heard("gamebg52").size(), 1u);
  EXPECT_DOUBLE_EQ(heard("gamebg52")[0].volume, 0.3);
}
TEST_F(Garden44MusicOff, TheOperaIsSilentWithTheMusicOff) {
  ASSERT_TRUE(scene);
  panGarden(game, 3000);
  peep();
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 2));
  for (const auto& sound : heard("gamebg52")) EXPECT_EQ(sound.volume, 0);
}

// Follows the real road, so the garden is entered through the walk's Next button instead of from a
// save that names it.
TEST(Garden44Flow, FromTheWalksNextIntoTheGardenAndThroughItToTheMap) {
  Game game{{{"lastScene", "43"}}};
  ASSERT_TRUE(game.advanceUntil([] { return walkScene() != nullptr; }, 15));
  playScene43(game);
  game.next();
  ASSERT_TRUE(gardenScene());
  EXPECT_EQ(game.place(), "module4 3");
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "44");
  game.advanceSeconds(1.2);
  playGarden(game);
  if (::testing::Test::HasFatalFailure()) return;
  game.next();
  EXPECT_EQ(game.place(), "map 4>5");
}

// Counts how often "flowerPos:" occurs in the captured log, which gives one for each complaint.
int warnings(const engine::testing::LogCapture& log) {
  int count = 0;
  const std::string text = log.text();
  for (auto at = text.find("flowerPos:"); at != std::string::npos; at = text.find("flowerPos:", at + 1)) ++count;
  return count;
}

TEST(FlowerPlaces, AFlowerWhosePlaceIsMissingOrMalformedIsLeftOutWithALogLine) {
  // With a count of 2 the names looked up are flowers1 and flowers2. Each missing or malformed
  // place costs one log line and only its own flower: the second row loses flowers1 and keeps
  // flowers2. A table that is not an object gives a single line in all. Strings, nulls and
  // booleans do not pass as numbers.
  const struct {
    const char* table;
    std::vector<FlowerPlace> places;
    int warnings;
  } cases[] = {
      {R"({"flowers1": [321, 627], "flowers2": [517.5, 456]})", {{"flowers1", {321, 627}}, {"flowers2", {517.5, 456}}}, 0},
      {R"({"flowers2": [1, 2]})", {{"flowers2", {1, 2}}}, 1},
      {R"({"flowers1": "321, 627", "flowers2": {"x": 1}})", {}, 2},
      {R"({"flowers1": [321], "flowers2": [1, "2"]})", {}, 2},
      {R"({"flowers1": [null, 3], "flowers2": [true, false]})", {}, 2},
      {R"([[321, 627]])", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // A new capture for each case, so the counts do not add up from row to row.
    engine::testing::LogCapture log;
    const Json table = Json::parse(c.table);
    EXPECT_EQ(flowerPlaces(&table, 2), c.places);
    EXPECT_EQ(warnings(log), c.warnings);
  }
  engine::testing::LogCapture log;
  // No table at all gives one line, not one for each of the 15 flowers.
  EXPECT_TRUE(flowerPlaces(nullptr, 15).empty());
  EXPECT_EQ(warnings(log), 1);
}

}  // namespace
}  // namespace app
