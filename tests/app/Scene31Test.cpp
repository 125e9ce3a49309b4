#include <cstdlib>

#include "app/models/SOKey.h"
#include "app/views/components/Craw.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/Bubbles.h"
#include "tests/app/Scene31.h"

namespace app {
namespace {

// Set KITCHEN_SCREENSHOTS to a folder to keep the pictures.
void keepKitchenShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("KITCHEN_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

struct Kitchen : ::testing::Test {
  int played(const std::string& name) { return timesPlayed(game, name); }
  bool saved(const std::string& key) { return asBool(game.saved("userdata0", key)); }

  std::vector<ShownLine> bubbles() { return linesIn(*scene); }
  void ready() { waitForKitchen(game, *scene); }
  void quiet() { ASSERT_TRUE(game.advanceUntil([&] { return !game.find("scene31/prompt"); }, 10)); }
  // Taps and lets a bubble grow.
  std::vector<ShownLine> tapAndLook(Point at) {
    tapAt(game, at);
    game.advanceSeconds(0.6);
    return bubbles();
  }

  int sceneOvers = 0;
  Game game{{{"lastScene", "31"}, {"birdCatched6", true}, {"SFXVOL", 0.5}}};
  bool started = (game.start(), true);
  Ref<Scene31> scene = kitchenScene();
  bool counted = (MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER,
                                                                  unowned([this] { ++sceneOvers; })),
                  true);
};

// The emperor rises and speaks, the lion objects, and nothing answers a tap until the lion has gone.
TEST_F(Kitchen, TheOpeningTakesNoTapsUntilTheLionsLineHasGone) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 8);
  EXPECT_EQ(scene->birdIndex(), 6);
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "31");
  // Bottom to top.
  std::vector<std::string> layers;
  for (const auto& child : scene->children()) {
    layers.push_back(std::dynamic_pointer_cast<Craw>(child) ? "craw" : child->name());
  }
  EXPECT_EQ(layers, (std::vector<std::string>{"background", "cook", "foreground", "dishes", "king", "craw"}));
  EXPECT_EQ(scene->cook()->position(), Scene31::cookAt);
  EXPECT_FALSE(scene->cook()->isPlaying());

  bool lionSpoke = false;
  while (!scene->ready()) {
    ASSERT_LT(game.seconds(), 40) << "the kitchen never takes taps";
    for (const Rect& area : {Scene31::bookArea, Scene31::cookArea, Scene31::fact1Area, Scene31::fact2Area}) {
      tapAt(game, area.center());
    }
    game.advanceFrames(5);
    lionSpoke = lionSpoke || LionMC::instance().p().lock();
    if (scene->ready()) break;  // a touch that ends now counts
    EXPECT_FALSE(scene->book());
    EXPECT_FALSE(scene->cook()->isPlaying());
    for (const ShownLine& shown : bubbles()) EXPECT_EQ(shown, (ShownLine{Scene31::kingLine, Scene31::kingLineAt}));
  }
  EXPECT_TRUE(lionSpoke);
  EXPECT_EQ(scene->king()->position(), Scene31::kingAt);
  EXPECT_EQ(played("chefclick"), 0);
}

// The first area in the order of the table that holds the point answers; the book's rectangle lies over
// nothing else, the facts' bubbles stand by their spots.
TEST_F(Kitchen, EachTapShowsWhatTheFirstAreaHoldingItIs) {
  ready();
  const struct {
    Point tap;
    std::vector<ShownLine> shown;
  } cases[] = {
      {{931, 179}, {{Scene31::fact1Line, Scene31::fact1At}}},
      {{999, 280}, {{Scene31::fact1Line, Scene31::fact1At}}},
      {{1000, 200}, {}},  // just right of the first fact
      {{879, 311}, {{Scene31::fact2Line, Scene31::fact2At}}},
      {{1023, 495}, {{Scene31::fact2Line, Scene31::fact2At}}},
      {{878, 400}, {}},
      {{600, 600}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tap.x << ", " << c.tap.y);
    EXPECT_EQ(tapAndLook(c.tap), c.shown);
    quiet();
  }
  EXPECT_FALSE(scene->book());
  EXPECT_FALSE(scene->cook()->isPlaying());
}

// A second tap while the cook plays changes nothing; once he is done a tap starts him again. The bubble
// follows each round; achievement 15 comes once, when the first bubble has gone.
TEST_F(Kitchen, TheCookPlaysOnceATimeAndHisBubbleGrantsAchievement15Once) {
  ready();
  const auto& cook = scene->cook();
  tapAt(game, Scene31::cookArea.center());
  game.advanceFrames(3);
  tapAt(game, {Scene31::cookArea.x + 5, Scene31::cookArea.y + 5});
  EXPECT_TRUE(cook->isPlaying());
  EXPECT_EQ(played("chefclick"), 1);
  EXPECT_EQ(played("chef2"), 1);
  for (const auto& entry : game.sounds().played()) {
    if (entry.name == "chefclick" || entry.name == "chef2") {
      EXPECT_DOUBLE_EQ(entry.volume, 0.5) << entry.name;
    }
  }
  EXPECT_FALSE(scene->book()) << "the cook's area is not the shelf's";

  ASSERT_TRUE(game.advanceUntil([&] { return !cook->isPlaying(); }, 3));
  EXPECT_EQ(cook->currentFrame(), 0) << "back on his first frame";
  game.advanceSeconds(0.6);
  EXPECT_EQ(bubbles(), (std::vector<ShownLine>{{Scene31::cookLine, Scene31::cookLineAt}}));
  EXPECT_FALSE(saved(SOKey::achieve(15))) << "not before the bubble has gone";

  tapAt(game, Scene31::cookArea.center());
  EXPECT_TRUE(cook->isPlaying()) << "a tap after the clip plays him again";
  EXPECT_EQ(played("chefclick"), 2);

  ASSERT_TRUE(game.advanceUntil([&] { return saved(SOKey::achieve(15)); }, 10));
  takeRewards(game, 10);
  EXPECT_EQ(played("getachieve"), 1);
  tapAt(game, Scene31::cookArea.center());
  ASSERT_TRUE(game.advanceUntil([&] { return !cook->isPlaying(); }, 3));
  takeRewards(game, 8);
  EXPECT_EQ(played("getachieve"), 1) << "once per player";
  EXPECT_FALSE(saved(SOKey::achieve(14)));
  EXPECT_EQ(sceneOvers, 0) << "only the book leads out";
}

// The book opens over a veil; its close shrinks it onto the shelf, grants achievement 14, and a second later
// the emperor is dragged out, protesting, and the scene ends.
TEST_F(Kitchen, ClosingTheBookGrantsAchievement14AndLeadsToTheDragOut) {
  ready();
  openKitchenBook(game, *scene);
  const Ref<Sprite> book = scene->book();
  EXPECT_TRUE(PopUpManager::current().isPopUp(book.get()));
  EXPECT_EQ(book->position(), Scene31::bookAt);
  EXPECT_EQ(played("popup"), 1);
  game.advanceSeconds(1);
  keepKitchenShot(game, "kitchen-book.png");
  EXPECT_FALSE(saved(SOKey::achieve(14)));

  game.advanceSeconds(0.6);
  tapAt(game, centreOf(*game.find("book/closeBtn")));
  ASSERT_TRUE(game.advanceUntil([&] { return !game.find("book/closeBtn"); }, 2));
  EXPECT_TRUE(book->parent()) << "shrinking";
  EXPECT_FALSE(saved(SOKey::achieve(14)));
  ASSERT_TRUE(game.advanceUntil([&] { return !book->parent(); }, 2));
  EXPECT_NEAR(book->x(), Scene31::bookShelfAt.x, 1);
  EXPECT_NEAR(book->scaleX(), Scene31::bookShelfScale, 0.01);
  EXPECT_TRUE(saved(SOKey::achieve(14)));
  EXPECT_TRUE(scene->dragOutStarted());

  const Ref<MovieClip> king = scene->king();
  game.advanceSeconds(0.9);
  EXPECT_FALSE(king->isPlaying()) << "a second after the shrink";
  ASSERT_TRUE(game.advanceUntil([&] { return king->isPlaying(); }, 0.3));
  EXPECT_FALSE(TailBar::instance().touchable());
  EXPECT_EQ(played("kingdragged"), 0);
  game.advanceSeconds(1.6);
  EXPECT_EQ(played("kingdragged"), 1);
  EXPECT_EQ(bubbles(), (std::vector<ShownLine>{{Scene31::protestLine, Scene31::protestAt}}));
  keepKitchenShot(game, "kitchen-dragout.png");
  EXPECT_EQ(sceneOvers, 0);
  waitForKitchenNext(game);
  EXPECT_FALSE(king->parent()) << "gone once played";
  EXPECT_FALSE(scene->king());
  EXPECT_EQ(sceneOvers, 1);
}

// A second closing, while the emperor's clip plays or after he has gone, grants nothing and starts no second
// drag-out; the scene ends once. A player who earned the book's achievement before gets no banner, whose veil
// would keep the shelf from a tap while the drag-out waits.
TEST(KitchenBook, ASecondClosingOfTheBookGrantsNothingAndEndsNothingAgain) {
  const struct {
    bool earnedBefore;
    double after;  // from the first shrink to the tap that opens the book again
    int banners;
  } cases[] = {{true, 0, 0}, {false, 3.5, 1}, {true, 8, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.earnedBefore << " " << c.after);
    Game game{{{"lastScene", "31"}, {"birdCatched6", true}, {"isFirstAchieve", true}, {"14_achieve", c.earnedBefore}}};
    game.start();
    const auto kitchen = kitchenScene();
    ASSERT_TRUE(kitchen);
    int overs = 0;
    MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER, unowned([&] { ++overs; }));
    waitForKitchen(game, *kitchen);
    openKitchenBook(game, *kitchen);
    closeKitchenBook(game, *kitchen);
    game.advanceSeconds(c.after);
    openKitchenBook(game, *kitchen);
    ASSERT_FALSE(HasFatalFailure());
    closeKitchenBook(game, *kitchen);
    game.advanceSeconds(12);
    EXPECT_EQ(timesPlayed(game, "getachieve"), c.banners);
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(game.find("module3/next"));
    EXPECT_FALSE(kitchen->king());
  }
}

// The bird comes about 10 s after the scene was built; an achievement banner holds it back while it shows. A
// player who taps the opening's lines away catches it once the kitchen answers taps.
TEST(KitchenBird, Bird6FliesThroughAndABannerPausesItsTimer) {
  for (const bool banner : {false, true}) {
    SCOPED_TRACE(banner);
    Game game{{{"lastScene", "31"}, {"isFirstAchieve", true}}};
    game.start();
    const auto scene = kitchenScene();
    ASSERT_TRUE(scene);
    const double built = game.seconds() - 0.2;
    if (banner) scene->showAchievement(14);
    ASSERT_TRUE(game.advanceUntil([&] { return game.find("scene31/bird") != nullptr; }, 20));
    const double came = game.seconds() - built;
    if (banner) {
      EXPECT_GT(came, 12.5) << "held back while the banner showed";
      EXPECT_LT(came, 14.5);
    } else {
      EXPECT_NEAR(came, 10, 0.7);
    }
    tapThroughKitchenOpening(game, *scene);
    catchBirdIfComing(game, *scene);
    EXPECT_TRUE(asBool(game.saved("userdata0", "birdCatched6")));
  }
}

TEST(KitchenBar, TheTopBarHidesOnAScreenOfTheDesignSizeOnlyOutsideADebuggingRuntime) {
  for (const auto& [size, debug, shown] : {std::tuple{Size{1024, 768}, false, false},
                                           {Size{1280, 800}, false, true},
                                           {Size{1024, 768}, true, true}}) {
    Game game({{"lastScene", "41"}}, {.size = size, .debugRuntime = debug});
    game.start();
    if (debug) game.playGuide();
    MC::instance().gotoModule(3, 0);
    ASSERT_TRUE(game.advanceUntil([] { return kitchenScene() != nullptr; }, 5));
    game.advanceFrames(2);
    EXPECT_EQ(TopBar::instance().visible(), shown) << size.width << " " << debug;
  }
}

// From the dining hall's predecessor to its Next, and from the walk's Next into the kitchen.
TEST(KitchenFlow, TheWalksNextLeadsIntoTheKitchenAndItsPlayEndsIt) {
  Game game{{{"lastScene", "34"}}};
  game.start();
  ASSERT_EQ(game.place(), "module3 0");
  game.finishScene();
  game.next();
  ASSERT_EQ(game.place(), "module3 1");
  ASSERT_TRUE(kitchenScene());
  game.finishScene();
  EXPECT_TRUE(game.find("module3/next"));
  EXPECT_TRUE(asBool(game.saved("userdata0", SOKey::achieve(14))));
  EXPECT_TRUE(asBool(game.saved("userdata0", "birdCatched6")));
  game.next();
  EXPECT_EQ(game.place(), "module3 2");
}

}  // namespace
}  // namespace app
