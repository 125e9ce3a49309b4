/*
 * Plays the library scene through taps, drags and waits, and checks its books, shelves, hints,
 * find game and rewards. The LibraryScene fixture starts a game saved at scene 21 and takes the
 * scene from the current module; the helpers of Library.h then act on it as a player would. Most
 * checks rest on where the left shelf stands: it travels from -300, pushed away, to 0, fully out,
 * and counts as open beyond -100. Results are read from the scene, from the saved user data and
 * from the list of played sounds. The top bar test stands apart and builds its own game for each
 * screen.
 */
#include "app/models/SOKey.h"
#include "app/views/global/TopBar.h"
#include "engine/core/Random.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/Library.h"

namespace app {
namespace {

struct LibraryScene : ::testing::Test {
  int played(const std::string& name) { return timesPlayed(game, name); }
  // Each grant sounds once.
  int grants() { return played("getachieve"); }
  bool saved(const std::string& key) { return asBool(game.saved("userdata0", key)); }
  // Worked out anew at every call, because the books move with their shelves.
  Point at(int shelf, int slot) { return centreOf(*scene->book(shelf, slot)); }
  void tapBook(int shelf, int slot) {
    const Point point = at(shelf, slot);
    game.tap(point.x, point.y);
  }
  // The name of the face now shown, which is the first child of the face sprite. The king's face
  // has to be on the stage and hold a child, as neither is checked.
  std::string face() { return std::dynamic_pointer_cast<Sprite>(game.find("scene21/king/face"))->getChildAt(0)->name(); }
  // Ready, with the shelves pulled fully out.
  void openShelves() {
    waitForTask(game, *scene);
    // 20 points more than the whole travel of 300; the shelf stops at 0.
    pullShelves(game, 320);
    ASSERT_TRUE(scene->shelfOpen());
  }

  Game game{{{"lastScene", "21"}}};
  // The comma runs start() while the members are being initialised, so it must stay between game
  // and scene: libraryScene() finds the scene only in a started game.
  bool started = (game.start(), true);
  Ref<Scene21> scene = libraryScene();
};

// One long run in which each stage builds on the one before: the bird, the books, the find game,
// then the way to the next scene. Rewards are settled between stages so that no pop-up lies over
// the next tap.
TEST_F(LibraryScene, ThePlayerFindsBothBooksWinsTheFindGameCatchesTheBirdAndGoesOnToTheStudy) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(game.place(), "module2 0");
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "21");
  const auto kingFace = game.find<MovieClip>("scene21/king/face/KingHappy");
  ASSERT_TRUE(kingFace) << "the faces come with the scene";
  EXPECT_EQ(kingFace->numFrames(), 6);
  EXPECT_EQ(scene->crtKnowledgeIndex, 6);

  waitForTask(game, *scene);
  catchLibraryBird(game);
  EXPECT_TRUE(saved(SOKey::birdCatched(4)));

  // A wrong book: a face and its entry in a bubble.
  pullShelves(game, 320);
  EXPECT_EQ(scene->leftShelf()->x(), 0);
  EXPECT_EQ(scene->rightShelf()->x(), 567);
  EXPECT_EQ(played("shelfout"), 1);
  // Fixes the random draw, so that the face that answers the wrong book is known to be kingLook.
  Random::current().queue({0.5});
  tapBook(0, 1);
  ASSERT_TRUE(scene->p());
  EXPECT_EQ(face(), "kingLook");
  EXPECT_EQ(played("kinglook"), 1);
  game.advanceSeconds(0.6);
  keepLibraryShot(game, "library-shelves-bubble.png");

  // Both of the emperor's books, the first twice: one grant.
  readBook(game, *scene, 0, 0);
  readBook(game, *scene, 0, 0);
  game.advanceSeconds(0.6);
  // One of the two books read twice is not enough for the achievement; it takes both.
  EXPECT_FALSE(saved(SOKey::achieve(6)));
  readBook(game, *scene, 1, 6);
  game.advanceSeconds(0.6);
  EXPECT_TRUE(saved(SOKey::achieve(6)));
  EXPECT_EQ(grants(), 1);
  // Three readings but two flights: the second reading of the first book makes no such sound.
  EXPECT_EQ(played("21bookfly"), 2);
  settleRewards(game);
  // Reading a book again after the grant must not grant a second time, so the count stays at 1.
  readBook(game, *scene, 1, 6);
  game.advanceSeconds(1);
  EXPECT_EQ(grants(), 1);
  EXPECT_TRUE(game.find(std::string("module2/next")));

  // The find game: card 3, and once the card has gone, achievement 7.
  game.tap(90, 700);
  ASSERT_TRUE(scene->findGame());
  EXPECT_TRUE(scene->inGame());
  EXPECT_EQ(played("scrollout"), 1);
  game.advanceSeconds(0.5);
  winFindGame(game, *scene->findGame());
  game.advanceSeconds(1);
  keepLibraryShot(game, "library-findgame-won.png");
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->findGame(); }, 3));
  EXPECT_FALSE(scene->inGame());
  EXPECT_TRUE(saved(SOKey::cardCollected("3")));
  // The player's first card waits for a tap on its ribbon.
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("cardPopUp/ribbon") != nullptr; }, 5));
  EXPECT_FALSE(saved(SOKey::achieve(7))) << "the achievement waits for the card";
  game.tap("cardPopUp/ribbon");
  ASSERT_TRUE(game.advanceUntil([&] { return saved(SOKey::achieve(7)); }, 15)) << "no achievement 7";
  EXPECT_TRUE(saved(SOKey::cardCollected("3")));
  settleRewards(game);

  game.next();
  EXPECT_EQ(game.place(), "module2 1");
  EXPECT_TRUE(scene->disposed());
}

TEST_F(LibraryScene, TheShelvesMoveMirroredWithinTheirTravelAndReportOpeningAndAPull) {
  // Before the lion's task too: the shelves move from the start.
  EXPECT_FALSE(scene->ready());
  pullShelves(game, 40);
  // From -300 by 40 points, far short of opening; the pull back restores the start for the steps
  // below.
  EXPECT_EQ(scene->leftShelf()->x(), -260);
  pullShelves(game, -40);
  waitForTask(game, *scene);

  // by is the finger's way since the step before, not since the press; the other fields are what
  // is expected after it.
  struct Step {
    double by;
    double left;
    bool open, moved;
  };
  game.press({100, 400});
  double x = 100;
  // The edges are tried from both sides. The shelf is not open at -100 and is open at -99. A pull
  // counts as moved after 101 points but not after 99, and stays so even when the shelf is back at
  // -300. The 200 from -99 stops at 0, and the 60 after it changes nothing. That surplus is
  // dropped: the next -250 lands on -250 at once, and the last -100 stops at -300.
  for (const Step& step : {Step{50, -250, false, false},
                           {49, -201, false, false},
                           {2, -199, false, true},
                           {99, -100, false, true},
                           {1, -99, true, true},
                           {200, 0, true, true},
                           {60, 0, true, true},
                           {-250, -250, false, true},
                           {-100, -300, false, true}}) {
    x += step.by;
    game.move({x, 400});
    EXPECT_DOUBLE_EQ(scene->leftShelf()->x(), step.left) << step.by;
    // The right shelf mirrors the left around 567, so with the left at -300 it stands at 867.
    EXPECT_DOUBLE_EQ(scene->rightShelf()->x(), 567 - step.left) << step.by;
    EXPECT_EQ(scene->shelfOpen(), step.open) << step.by;
    EXPECT_EQ(scene->isMoved(), step.moved) << step.by;
  }
  game.release({x, 400});
  // The whole drag opened the shelves once and shut them once; moving on while they are open makes
  // no further sound.
  EXPECT_EQ(played("shelfout"), 1);
  EXPECT_EQ(played("shelfin"), 1);

  // The right shelf, dragged leftward, brings both in.
  const Point right{897, 300};
  game.drag({right, {right.x - 150, right.y}, {right.x - 300, right.y}});
  EXPECT_DOUBLE_EQ(scene->leftShelf()->x(), 0);
  EXPECT_DOUBLE_EQ(scene->rightShelf()->x(), 567);
  EXPECT_EQ(played("shelfout"), 2);
}

TEST_F(LibraryScene, BooksTakeTheirTouchesAndAnswerOnlyWhenOpenAndReady) {
  // Left slot 2 shows at the edge while the shelves are pushed away.
  const Point edgeBook = at(0, 2);
  // Guards the taps below: the book has to stand at the left edge while the shelves are away.
  ASSERT_LT(edgeBook.x, 100);
  game.tap(edgeBook.x, edgeBook.y);
  EXPECT_FALSE(scene->p()) << "not ready";
  waitForTask(game, *scene);
  // The finger travels 300 points, enough to open the shelves fully had it started on the shelf's
  // picture.
  game.drag({edgeBook, {edgeBook.x + 150, edgeBook.y}, {edgeBook.x + 300, edgeBook.y}});
  EXPECT_DOUBLE_EQ(scene->leftShelf()->x(), -300) << "a drag from a book moves nothing";
  EXPECT_FALSE(scene->p());

  pullShelves(game, 199);  // left shelf at -101
  EXPECT_FALSE(scene->shelfOpen());
  tapBook(0, 2);
  EXPECT_FALSE(scene->p()) << "the shelves are not open";
  // From -101 to -99, just over the edge at -100.
  pullShelves(game, 2);
  ASSERT_TRUE(scene->shelfOpen());

  // A touch that leaves the book's picture before it ends does nothing.
  game.drag({at(0, 2), {at(0, 2).x, at(0, 2).y + 80}});
  EXPECT_FALSE(scene->p());
  tapBook(0, 2);
  // This reference keeps the bubble reachable after the scene has let go of it, so that its
  // disposal can be checked.
  const auto bubble = scene->p();
  ASSERT_TRUE(bubble);
  EXPECT_NE(std::string(Scene21::nameArr[2]).find("《孟子》"), std::string::npos);

  // Pushed back, the shelves close the bubble and sound shut.
  pullShelves(game, -100);
  // From -99 to -199, shut again but not all the way back.
  EXPECT_FALSE(scene->shelfOpen());
  game.advanceSeconds(0.6);
  EXPECT_FALSE(scene->p());
  EXPECT_TRUE(bubble->disposed());
  EXPECT_EQ(played("shelfin"), 1);
}

TEST_F(LibraryScene, BubblesStandBesideTheirBooksNoHigherThan150AndInertBooksGiveNothing) {
  openShelves();
  // lowered means that the book's centre lies above 150 and the bubble is held at that height;
  // mirrored means that the bubble is flipped to the other side.
  struct Case {
    int shelf, slot;
    bool lowered, mirrored;
  };
  for (const Case& book : {Case{1, 0, true, false},
                           {1, 1, true, true},
                           {0, 3, false, false},
                           {0, 7, false, true},
                           {1, 10, false, true}}) {
    tapBook(book.shelf, book.slot);
    const auto bubble = scene->p();
    ASSERT_TRUE(bubble) << book.shelf << " " << book.slot;
    const Point centre = at(book.shelf, book.slot);
    EXPECT_DOUBLE_EQ(bubble->x(), centre.x);
    EXPECT_DOUBLE_EQ(bubble->y(), book.lowered ? 150 : centre.y);
    // The flip may sit on the bubble or on its first child; either one counts.
    EXPECT_EQ(bubble->scaleX() < 0 || bubble->getChildAt(0)->scaleX() < 0, book.mirrored)
        << book.shelf << " " << book.slot;
    // The bubble goes by itself. Waiting for that makes sure the next case sees its own bubble and
    // not this one.
    ASSERT_TRUE(game.advanceUntil([&] { return !scene->p(); }, 10));
  }

  tapBook(0, 1);
  const auto before = scene->p();
  const std::string shownFace = face();
  const int sounds = static_cast<int>(game.sounds().played().size());
  // Neither book has an answer, so the bubble, the face and the number of sounds must all be as
  // the tap on slot 1 left them.
  for (const auto& [shelf, slot] : {std::pair{0, 8}, {1, 4}}) tapBook(shelf, slot);
  EXPECT_EQ(scene->p(), before) << "no bubble, and the last one stays";
  EXPECT_EQ(face(), shownFace);
  EXPECT_EQ(static_cast<int>(game.sounds().played().size()), sounds);
}

TEST_F(LibraryScene, TheBookHintsComeEightSecondsAfterTheFirstOpeningSaveForABookTappedBefore) {
  openShelves();
  // Taken once the shelves are open, the moment from which the hints are counted.
  const double openedAt = game.seconds();
  readBook(game, *scene, 0, 0);  // "实录", before the 8 s
  pullShelves(game, -320);
  pullShelves(game, 320);  // a second opening schedules nothing
  // Goes to 7.5 s after the opening, whatever the reading and pulling took: had they taken 4 s,
  // this would advance 3.5 s. The hint then has 0.6 s to appear. A schedule restarted by the
  // second opening would come too late for that.
  game.advanceSeconds(openedAt + Scene21::BOOK_HINT_DELAY - 0.5 - game.seconds());
  EXPECT_FALSE(game.find("scene21/rightShelf/bookhint2"));
  Ref<Image> hint;
  ASSERT_TRUE(game.advanceUntil([&] { return (hint = game.find<Image>("scene21/rightShelf/bookhint2")) != nullptr; },
                                0.6));
  // The left book was read before its hint was due, so that hint is left out while the right one
  // still comes.
  EXPECT_FALSE(game.find("scene21/leftShelf/bookhint1"));
  EXPECT_EQ(hint->position(), (Point{138, 343}));
  EXPECT_FALSE(hint->touchable());
  // Starts with the value at the moment the hint was found, which may already be a step or so up
  // from 0.
  std::vector<double> alphas{hint->alpha()};
  for (int frame = 0; frame < 100; ++frame) {
    game.advanceFrames();
    alphas.push_back(hint->alpha());
  }
  // Up from 0 by 0.02 a frame to 1, and down again.
  EXPECT_DOUBLE_EQ(*std::ranges::max_element(alphas), 1);
  const auto top = std::ranges::max_element(alphas) - alphas.begin();
  // 25 frames of 0.02 make 0.5, so on both sides of the peak the hint is half visible.
  EXPECT_NEAR(alphas[top - 25], 0.5, 1e-6);
  EXPECT_NEAR(alphas[top + 25], 0.5, 1e-6);
  // The rise takes 50 frames; the range leaves room for the frames before the hint was found.
  EXPECT_GE(top, 45);
  EXPECT_LE(top, 51);

  readBook(game, *scene, 1, 6);
  // The hint goes as soon as its book is read, though it would otherwise still be on show.
  EXPECT_TRUE(hint->disposed());
  EXPECT_FALSE(game.find("scene21/rightShelf/bookhint2"));
}

TEST_F(LibraryScene, TheShelfHintCountsOnlyOutsideTheFindGameAndGoesWithAPull) {
  waitForTask(game, *scene);
  game.advanceFrames(50);
  const int counted = scene->shelfHintFrames();
  EXPECT_GT(counted, 40);
  game.tap(90, 700);
  ASSERT_TRUE(scene->inGame());
  game.advanceFrames(200);
  // The count was read before the tap, so a frame or two may still have been added before the game
  // opened.
  EXPECT_LE(scene->shelfHintFrames(), counted + 2) << "frozen during the game";
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->inGame(); }, 3));
  EXPECT_FALSE(saved(SOKey::cardCollected("3"))) << "an early close wins nothing";

  ASSERT_TRUE(game.advanceUntil([&] { return game.find("scene21/shelfHint") != nullptr; }, 10));
  // The count stands exactly at its limit when the hint appears.
  EXPECT_EQ(scene->shelfHintFrames(), Scene21::SHELF_HINT_AFTER);
  const auto hint = game.find<Sprite>("scene21/shelfHint");
  // Directly above the left shelf in the drawing order, and untouchable, so a pull still reaches
  // the shelf beneath it.
  EXPECT_EQ(scene->getChildIndex(hint), scene->getChildIndex(scene->leftShelf()) + 1);
  EXPECT_FALSE(hint->touchable());
  // Between 65 and 165, 5 a frame: smaller on the way right.
  const auto finger = hint->getChildAt(1);
  std::vector<double> xs;
  // There and back is 200 points, or 40 frames, so 41 frames meet both ends wherever the finger
  // begins.
  for (int frame = 0; frame < 41; ++frame) {
    const double x = finger->x();
    game.advanceFrames();
    xs.push_back(finger->x());
    EXPECT_DOUBLE_EQ(std::abs(finger->x() - x), 5) << frame;
    // The scale follows the direction of the step just taken: 0.8 to the right, 1 to the left.
    EXPECT_DOUBLE_EQ(finger->scaleX(), finger->x() > x ? 0.8 : 1) << frame;
  }
  EXPECT_DOUBLE_EQ(*std::ranges::min_element(xs), 65);
  EXPECT_DOUBLE_EQ(*std::ranges::max_element(xs), 165);

  // The can stays active: a second visit opens a new game.
  game.tap(90, 700);
  EXPECT_TRUE(scene->inGame());
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->inGame(); }, 3));

  // One point more than the 100 after which a pull counts as moved.
  pullShelves(game, 101);
  game.advanceFrames();
  EXPECT_FALSE(game.find("scene21/shelfHint"));
  EXPECT_TRUE(hint->disposed());
}

TEST_F(LibraryScene, AFingerStillOnABookWhenItsBigBookOpensOpensNoSecondAndTheSceneStillEnds) {
  // The bird's call would lie over the second book.
  waitForTask(game, *scene);
  catchLibraryBird(game);
  openShelves();
  // Counts the pop-ups themselves, since scene->bigBook() gives one book and could not show a
  // second.
  const auto bigBooks = [] {
    return std::ranges::count_if(MC::instance().main->children(),
                                 [](const auto& child) { return child->name() == "bigBook"; });
  };
  const struct {
    const char* what;
    int secondShelf, secondSlot;  // where the second finger goes down
  } cases[] = {{"two fingers on one book, lifted apart", 0, 0}, {"a book held while the other is tapped", 1, 6}};
  int overs = 0;
  // Set before the cases, so that an end of the scene reported twice would be counted too.
  scene->addEventListener(DurvanScene::SCENE_OVER, counting(overs));
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    // Finger 0 rests on the first book while finger 1 goes down and lifts, which opens the big
    // book. Finger 0 then lifts over its own book and must not open another.
    game.press(at(0, 0), 0);
    game.press(at(each.secondShelf, each.secondSlot), 1);
    game.release(at(each.secondShelf, each.secondSlot), 1);
    game.advanceFrames();
    game.release(at(0, 0), 0);
    EXPECT_EQ(bigBooks(), 1);
    game.advanceSeconds(1.1);
    // Closes the big book before the next case, which needs the books within reach again.
    game.tap(800, 200);
    ASSERT_TRUE(game.advanceUntil([&] { return bigBooks() == 0; }, 3)) << "a big book stays";
  }
  game.advanceSeconds(0.6);
  // "实录" from the first, "圣训" (lifted first) from the second.
  EXPECT_TRUE(scene->book1Found() && scene->book2Found());
  settleRewards(game);
  EXPECT_EQ(overs, 1);
}

TEST_F(LibraryScene, RemovedWhileItsHintsAndBigBookWaitNothingOfItRunsOn) {
  openShelves();
  // At about 5 s the book hints, due 8 s after the opening, are still waiting when the scene is
  // removed.
  game.advanceSeconds(5);
  tapBook(1, 6);
  const auto big = scene->bigBook();
  ASSERT_TRUE(big);
  ASSERT_TRUE(PopUpManager::current().isPopUp(big.get()));
  // Held on to, so that the shelf's children can still be read after the scene has gone.
  const auto shelves = scene->leftShelf();
  const int treeNodes = static_cast<int>(game.runtime().counters().treeNodes);
  scene->removeFromParent(true);
  EXPECT_FALSE(PopUpManager::current().isPopUp(big.get())) << "the big book goes with the scene";
  EXPECT_TRUE(big->disposed());
  EXPECT_FALSE(scene->p());
  // Passes the time at which the hints were due, so a call left behind would have run by now.
  game.advanceSeconds(8);
  for (const auto& child : shelves->children()) EXPECT_NE(child->name(), "bookhint1") << "nothing is added";
  EXPECT_LT(static_cast<int>(game.runtime().counters().treeNodes), treeNodes);
  // The spot that closes a big book in the other tests; here the tap must not count the book as
  // found.
  game.tap(800, 200);
  game.advanceSeconds(2);
  EXPECT_FALSE(scene->book1Found());
}

TEST(LibraryTopBar, HiddenOnAScreenOfTheDesignSizeUnlessTheRuntimeIsADebuggingOne) {
  // The bar is hidden in one case alone, 1024 by 768 without debugging; changing either the size
  // or the runtime shows it.
  for (const auto& [size, debug, shown] : {std::tuple{Size{1024, 768}, false, false},
                                           {Size{1280, 800}, false, true},
                                           {Size{1024, 768}, true, true}}) {
    Game game({{"lastScene", "41"}}, {.size = size, .debugRuntime = debug});
    game.start();
    if (debug) game.playGuide();
    // The saved game opens at another scene, so the library is entered by hand.
    MC::instance().gotoModule(2, 0);
    ASSERT_TRUE(game.advanceUntil([] { return libraryScene() != nullptr; }, 5));
    game.advanceFrames(2);
    EXPECT_EQ(TopBar::instance().visible(), shown) << size.width << " " << debug;
  }
}

}  // namespace
}  // namespace app
