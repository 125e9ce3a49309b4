/*
 * Drives the handbook through simulated game sessions and checks the tab and spread it shows, the
 * page turns heard and the state of its catalogue layer. Each test builds its own game, opens the
 * book through it and acts by taps, swipes and jumps, then waits for the book to be idle before
 * reading its position. Turns are counted from the sounds played, so a turn that should not happen
 * shows up as well as a missing one. The guide test has no saved scene and lets the guide open the
 * book instead.
 */
#include <cstdlib>
#include <filesystem>

#include "app/controllers/Zhuge.h"
#include "app/standins/Catalogue.h"
#include "app/views/components/SoftPaperAnimation.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/PictureScreen.h"
#include "app/views/global/books/handbook/Handbook.h"
#include "app/views/global/map/Map.h"
#include "tests/app/Game.h"

namespace app {
namespace {

Json::object_t at(const char* code) { return {{"lastScene", code}}; }

// Null when the opened book is not a handbook. The short wait lets the first view appear, so that
// callers read a settled position.
Ref<Handbook> openHandbook(Game& game, int tab, int spread) {
  const auto book = std::dynamic_pointer_cast<Handbook>(game.openBook(1, tab, spread));
  if (book) game.advanceSeconds(0.2);
  return book;
}

// The tab shown and its spread; -1 for the map.
std::pair<int, int> shown(const Handbook& book) {
  // The map tab's screen is no picture screen, so the cast gives null and the spread reads -1.
  const auto pages = std::dynamic_pointer_cast<PictureScreen>(book.activeScreen());
  return {book.prevIndex, pages ? pages->crtPage() : -1};
}

// Counts from the start of the game, across closings and openings of the book; a test compares
// running totals or takes a difference.
int flips(Game& game) {
  return static_cast<int>(std::ranges::count(game.sounds().played(), std::string("centerflip"),
                                             [](const auto& played) { return played.name; }));
}

TEST(Handbook, RemembersASpreadPerTabWhileOpenAndStartsEachOpeningFromItsArguments) {
  Zhuge::supportedForTests = true;
  Game game(at("51"));
  game.start();
  auto book = openHandbook(game, 0, 5);
  ASSERT_TRUE(book);
  EXPECT_EQ(shown(*book), std::pair(0, 5));
  EXPECT_FALSE(book->overlay()->visible()) << "the first view shows without a turn";
  chooseTab(game, 1);
  EXPECT_EQ(shown(*book), std::pair(1, 0));
  swipe(game, true);
  chooseTab(game, 0);
  EXPECT_EQ(shown(*book), std::pair(0, 5));
  swipe(game, true);
  chooseTab(game, 1);
  EXPECT_EQ(shown(*book), std::pair(1, 1));
  chooseTab(game, 0);
  EXPECT_EQ(shown(*book), std::pair(0, 6));
  // Four tab changes and two swipes, one sound for each.
  EXPECT_EQ(flips(game), 6);
  EXPECT_FALSE(game.find("guide")) << "outside the guide turns add no step";
  std::vector<std::string> tabs;
  for (const auto& call : game.analytics().calls) {
    if (call.size() == 3 && call[1] == "click") tabs.push_back(call[2]);
  }
  // The value is the index of the tab chosen: 1 for the first change, 0 for the last.
  EXPECT_EQ(tabs.front(), R"({"action":"手册标签","label":"historical_relic","value":1})");
  EXPECT_EQ(tabs.back(), R"({"action":"手册标签","label":"speed_up","value":0})");
  game.closeBook();

  book = openHandbook(game, 0, 1);
  EXPECT_EQ(shown(*book), std::pair(0, 1));
  chooseTab(game, 1);
  EXPECT_EQ(shown(*book), std::pair(1, 0)) << "nothing of the last opening";
  game.closeBook();
  book = openHandbook(game, 2, 12);
  EXPECT_EQ(shown(*book), std::pair(2, 12));
  swipe(game, true);
  EXPECT_EQ(shown(*book), std::pair(2, 12)) << "past the last spread";
  // Only the tab change in the second opening added a turn; opening the book and swiping past the
  // end are silent.
  EXPECT_EQ(flips(game), 7);
  game.closeBook();
}

TEST(Handbook, JumpsGoBySpreadOnTheTabShownAndByTabOrderAcrossTabs) {
  struct Case {
    int fromTab, fromSpread, tab, spread;
    bool turns, backward;
  };
  // Across tabs the tab order alone gives the direction: 1:3 to 0:9 goes backward although 9 is
  // greater than 3, and 0:9 to 2:0 goes forward. On one tab the spreads decide, and a jump to the
  // spread already shown does not turn.
  const std::vector<Case> cases{
      {0, 5, 0, 2, true, true},   {0, 5, 0, 8, true, false},  {0, 5, 0, 5, false, false},
      {1, 3, 0, 9, true, true},   {0, 9, 2, 0, true, false},  {2, 4, 1, 11, true, true},
      {3, -1, 1, 2, true, true},
  };
  Game game(at("51"));
  game.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fromTab << ":" << c.fromSpread << " to " << c.tab << ":" << c.spread);
    // The map has no spread, so its -1 becomes 0 for the opening.
    const auto book = openHandbook(game, c.fromTab, std::max(c.fromSpread, 0));
    ASSERT_TRUE(book);
    // One game serves all the cases, so the count is taken anew before each jump.
    const int before = flips(game);
    book->jumpTo(c.tab, c.spread);
    // Read before any frame passes: the jump must mark the book busy at once.
    EXPECT_EQ(book->busy(), c.turns);
    if (c.turns) {
      EXPECT_EQ(book->pageUp, c.backward);
    }
    waitUntilIdle(game, *book);
    EXPECT_EQ(flips(game) - before, c.turns ? 1 : 0);
    EXPECT_EQ(shown(*book), std::pair(c.tab, c.spread));
    game.closeBook();
  }
}

TEST(Handbook, TheMapTabTurnsToItsScreenTakesNoSwipeAndClosesTheBookOverAShownMap) {
  Game game(at("51"));
  game.start();
  auto book = openHandbook(game, 0, 3);
  chooseTab(game, Handbook::MAP);
  EXPECT_EQ(shown(*book), std::pair(3, -1));
  EXPECT_EQ(flips(game), 1) << "the map screen's first view, 0.1 s later, turned";
  for (const bool forward : {true, false}) swipe(game, forward);
  EXPECT_EQ(flips(game), 1);
  EXPECT_EQ(book->activeScreen()->screenID(), "map");
  game.closeBook();

  // With the map already up under the book, its tab has nothing to turn to and closes the book
  // instead, so the count of turns stays at 1.
  Map::loadMapAssets([] { Map::show(0, 1); }, true);
  ASSERT_TRUE(game.advanceUntil([] { return Map::shown() != nullptr; }));
  game.waitForLion();
  book = openHandbook(game, 1, 2);
  chooseTab(game, Handbook::MAP);
  EXPECT_FALSE(game.find("handbook")) << "the map beneath shows";
  EXPECT_EQ(BooksManager::state(), BooksManager::State::closed);
  EXPECT_TRUE(Map::shown());
  EXPECT_EQ(flips(game), 1);
}

TEST(Handbook, TheCatalogueTakesItsButtonAlongAndTurnsToTheRowChosenOnceItHasFaded) {
  Game game(at("51"));
  game.start();
  const auto book = openHandbook(game, 0, 5);
  const auto& button = book->catalogueButton();
  // Kept to check that the button returns to this same depth, just below the tab bar, once the
  // catalogue has gone.
  const int buttonIndex = book->getChildIndex(button);
  EXPECT_EQ(buttonIndex + 1, book->getChildIndex(book->tabBar()));
  game.tap("handbook/catalogueBtn");
  const auto layer = book->catalogueLayer();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->getChildIndex(layer->getChildAt(0)), 0);
  EXPECT_EQ(button->parent(), layer.get());
  EXPECT_EQ(layer->getChildIndex(button), 1) << "between the veil and the catalogue";
  // Measured in the space of the main sprite, whichever parent holds the button; the later check
  // for (90, 10) reads its own coordinates in the book.
  const Rect inLayer = button->getBounds(MC::instance().main.get());
  EXPECT_THAT((Point{inLayer.x, inLayer.y}), NearPoint((Point{90, 20})));
  EXPECT_TRUE(button->isSelected());
  EXPECT_FALSE(button->touchable());
  EXPECT_EQ(book->catalogue()->chapter(), 2) << "knowledge spread 5 is the study's";
  game.tap(960, 60);  // the book's close, under the veil
  game.advanceSeconds(1);
  ASSERT_TRUE(game.find("handbook"));

  game.tap("handbook/catalogue/row");
  // Short enough to land inside the fade: the button is already back in the book but takes no
  // touch yet.
  game.advanceSeconds(0.4);
  EXPECT_TRUE(layer->visible()) << "fading";
  EXPECT_EQ(button->parent(), book.get());
  EXPECT_FALSE(button->touchable()) << "until the fade ends";
  chooseTab(game, 2);
  EXPECT_EQ(book->tabBar()->selectedIndex(), 0) << "the veil swallows touches while it fades";
  ASSERT_TRUE(game.advanceUntil([&] { return book->busy(); }, 1)) << "the jump";
  // From spread 5 back to 2 on the same tab.
  EXPECT_TRUE(book->pageUp);
  waitUntilIdle(game, *book);
  EXPECT_EQ(shown(*book), std::pair(0, 2));
  EXPECT_FALSE(layer->visible());
  EXPECT_TRUE(button->touchable());
  EXPECT_FALSE(button->isSelected());
  EXPECT_EQ(book->getChildIndex(button), buttonIndex);
  EXPECT_THAT((Point{button->x(), button->y()}), NearPoint((Point{90, 10})));

  chooseTab(game, Handbook::MAP);
  game.tap("handbook/catalogueBtn");
  EXPECT_EQ(book->catalogue()->chapter(), 0) << "on the map tab";
  game.tap("handbook/catalogue/close");
  game.advanceSeconds(1.8);  // the button's late click, then the fade
  EXPECT_FALSE(layer->visible());
  // Closing without choosing a row starts no jump, so the map stays.
  EXPECT_FALSE(book->busy());
  EXPECT_EQ(shown(*book), std::pair(3, -1));
  game.closeBook();
}

// Where the handbook stands at each of its guide steps.
struct StepSeen {
  int step;
  std::pair<int, int> view;
  bool catalogueOpen, busy;
  bool operator==(const StepSeen&) const = default;
};

// GoogleTest finds this by argument lookup and prints readable steps when the match fails.
void PrintTo(const StepSeen& seen, std::ostream* out) {
  *out << "step " << seen.step << " at " << seen.view.first << ":" << seen.view.second
       << (seen.catalogueOpen ? " catalogue" : "") << (seen.busy ? " busy" : "");
}

TEST(Handbook, TheFirstRunGuideGoesThroughTheCatalogueAndTwoTurnsBackToTheTaskMap) {
  Game game;
  game.start();
  std::vector<StepSeen> seen;
  game.setAfterFrame([&] {
    const auto step = game.find<DurvanGuide>("guide");
    const auto book = game.find<Handbook>("handbook");
    // Keeps the first frame of each step at which the handbook is open; steps without the book
    // leave no entry, which is why the list begins at 2.
    if (!step || step->disposed() || !book || (!seen.empty() && seen.back().step == step->index())) return;
    const auto& layer = book->catalogueLayer();
    seen.push_back({step->index(), shown(*book), layer && layer->visible(), book->busy()});
  });
  game.playGuide();
  // The hook holds references to locals, and the list is destroyed before the game, so it is
  // removed once the guide is done.
  game.setAfterFrame({});
  // No entry is busy: steps 4 and 5 begin only after the turns to spreads 2 and 3 have ended.
  // These are the two turns counted below.
  EXPECT_THAT(seen, ::testing::ElementsAre(StepSeen{2, {0, 0}, false, false}, StepSeen{3, {0, 0}, true, false},
                                           StepSeen{4, {0, 2}, false, false}, StepSeen{5, {0, 3}, false, false}));
  EXPECT_FALSE(MC::needGuide);
  EXPECT_FALSE(game.find("handbook"));
  EXPECT_EQ(game.place(), "map -1>0");
  EXPECT_EQ(flips(game), 2);
}

// Halfway through the last third of a turn, the fold leaves through the top edge; a still for the eye.
TEST(Handbook, AScreenshotMidTurnShowsTheFoldThroughTheTopEdge) {
  Game game(at("51"), {.size = {2048, 1536}, .renderer = RendererKind::Software});
  game.start();
  const auto book = openHandbook(game, 0, 4);
  // A drag to the left turns forward, from spread 4 to 5, and the turn is still running when it
  // ends.
  game.drag({{760, 420}, {500, 425}, {260, 430}});
  ASSERT_EQ(book->state(), BookFrame::State::turning);
  const auto& overlay = *book->overlay();
  // The small tolerance absorbs rounding in the progress, which could otherwise cost one more
  // frame.
  ASSERT_TRUE(game.advanceUntil([&] { return overlay.progress() >= 0.8 - 1e-9; }, 1));
  EXPECT_EQ(overlay.leaf()->currentPointCount(), 4);
  const char* folder = std::getenv("BOOKS_SCREENSHOTS");
  game.screenshot(std::filesystem::path(folder ? folder : ::testing::TempDir()) / "handbook_midturn.png");
  const Pixels still = game.screenshot();
  EXPECT_EQ(std::pair(still.width, still.height), std::pair(2048, 1536));
  waitUntilIdle(game, *book);
  EXPECT_EQ(shown(*book), std::pair(0, 5));
  game.closeBook();
}

}  // namespace
}  // namespace app
