/*
 * Drives the handbook as a player would, through its catalogue, its tabs and its map, and checks
 * which spread is shown and how the pages turned. The first three tests open the book from the
 * bedroom; the last opens it over a map already under way, where the map tab behaves differently.
 * The number of turns is taken from the flip sounds the harness recorded, their direction from the
 * book's state after each frame. The book must have settled before it is touched, so the tests
 * wait for that after opening it.
 */
#include "app/models/SOService.h"
#include "app/views/global/books/handbook/MapScreen.h"
#include "tests/app/Catalogue.h"

namespace app {
namespace {

// The bedroom, once the lion has spoken: its top bar opens the handbook at knowledge spread 2.
Ref<Handbook> openFromTheBedroom(Game& game) {
  // A function that returns a value cannot use a fatal assertion, so a failure here is only noted.
  // If no Handbook opened, the result is null and the callers stop on it.
  EXPECT_TRUE(game.advanceUntil([&] { return game.place() == "module1 2"; }, 30)) << game.place();
  game.waitForLion();
  game.tapBarButton("bookButton");
  const auto book = std::dynamic_pointer_cast<Handbook>(game.waitForBook());
  if (book) {
    EXPECT_TRUE(game.advanceUntil([&] { return settled(*book); }, 5));
  }
  return book;
}

// One sound for each turn, counted since the start of the game; a check on a single step needs the
// number before it.
int flips(Game& game) {
  return static_cast<int>(std::ranges::count(game.sounds().played(), std::string("centerflip"),
                                             [](const auto& played) { return played.name; }));
}

TEST(HandbookFlow, ARowTurnsByTabOrderToAnotherTabAndBySpreadOnTheTabShown) {
  Game game(Json::object_t{{"lastScene", "13"}});
  const auto book = openFromTheBedroom(game);
  ASSERT_TRUE(book);
  ASSERT_EQ(book->crtPage_Handbook, 2);
  // The direction of every turn, as it starts.
  std::vector<std::string> turns;
  // A turn lasts many frames. Comparing with the frame before records it once, at its first frame,
  // while pageUp tells the direction.
  bool wasTurning = false;
  game.setAfterFrame([&] {
    const bool turning = book->state() == BookFrame::State::turning;
    if (turning && !wasTurning) turns.push_back(book->pageUp ? "backward" : "forward");
    wasTurning = turning;
  });
  struct Case {
    Catalogue::Choice row;
    // Null when the row must not turn the book at all.
    const char* turn;
  };
  const Case cases[] = {
      {{Handbook::RELICS, 4}, "forward"},      // a tab further right, to a lower spread
      {{Handbook::KNOWLEDGE, 12}, "backward"}, // a tab further left, to a higher spread
      {{Handbook::BIRDS, 0}, "forward"},
      {{Handbook::BIRDS, 8}, "forward"},
      {{Handbook::BIRDS, 3}, "backward"},
      {{Handbook::BIRDS, 3}, nullptr},         // shown already: the catalogue only closes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row[0] << ":" << c.row[1]);
    // Emptied for each row, so that the comparison below finds the turns of this row alone and a
    // second, unwanted turn would show as well.
    turns.clear();
    const int before = flips(game);
    chooseRow(game, c.row);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(turns, c.turn ? std::vector<std::string>{c.turn} : std::vector<std::string>{});
    EXPECT_EQ(flips(game) - before, c.turn ? 1 : 0);
    // The button takes touches again once a choice is done; the next row could not open the
    // catalogue otherwise.
    EXPECT_TRUE(book->catalogueButton()->touchable());
  }
  game.setAfterFrame({});
  // Each tab keeps its own spread: the relics stay at 4 and the knowledge tab at 12, although the
  // bird rows came after them.
  EXPECT_EQ(book->crtPage_Relic, 4);
  EXPECT_EQ(book->crtPage_Handbook, 12);
  game.closeBook();
  EXPECT_EQ(game.place(), "module1 2");
}

TEST(HandbookFlow, ADragInTheCatalogueScrollsItAndChoosesNothing) {
  Game game(Json::object_t{{"lastScene", "13"}});
  const auto book = openFromTheBedroom(game);
  ASSERT_TRUE(book);
  ASSERT_NO_FATAL_FAILURE(openCatalogue(game, *book));
  const auto& catalogue = *book->catalogue();
  ASSERT_EQ(catalogue.chapter(), 0);
  const auto& scroller = *catalogue.scroller();
  // Two seconds are enough for a late choice or turn to show itself. Then the catalogue must still
  // be open on its first chapter, and the book on tab 0 at spread 2, just as before the drag.
  const auto settle = [&] {
    game.advanceSeconds(2);
    EXPECT_TRUE(catalogueAtRest(*book)) << "the catalogue closed";
    EXPECT_FALSE(book->busy());
    EXPECT_EQ(std::pair(book->prevIndex, book->crtPage_Handbook), std::pair(0, 2));
    EXPECT_EQ(catalogue.chapter(), 0);
  };
  // Up from a row: the column follows the finger.
  const Point row = centreOf(*catalogue.lists().at(0)->itemAt(1));
  // The finger moves up 60 and the last point comes twice, so it ends at rest. More than 30 is
  // asked for, not the full 60, which leaves room for a drag that takes hold late.
  game.drag({row, {row.x, row.y - 20}, {row.x, row.y - 40}, {row.x, row.y - 60}, {row.x, row.y - 60}});
  EXPECT_GT(scroller.verticalScrollPosition(), 30);
  settle();
  // Down from a header of a closed chapter, past the top: the column springs back.
  const Point header = centreOf(*catalogue.headers().at(3));
  // The column is at or near its top, so 120 downwards pulls it beyond the end; after the wait it
  // must be back at exactly 0, with the closed chapter still closed.
  game.drag({header, {header.x, header.y + 40}, {header.x, header.y + 80}, {header.x, header.y + 120}});
  settle();
  EXPECT_EQ(scroller.verticalScrollPosition(), 0);
  EXPECT_EQ(catalogue.marked(), 0);
  EXPECT_EQ(flips(game), 0);
  // A tap still chooses.
  chooseRow(game, {Handbook::BIRDS, 7});
  game.closeBook();
}

TEST(HandbookFlow, TheMapTabOpensTheMapAboveTheBookAndClosingTheMapUncoversTheBook) {
  Game game(Json::object_t{{"lastScene", "13"}});
  const auto book = openFromTheBedroom(game);
  ASSERT_TRUE(book);
  chooseTab(game, Handbook::MAP);
  // Kept to check later that the book still has this very screen open while the map lies over it.
  const auto screen = std::dynamic_pointer_cast<MapScreen>(book->activeScreen());
  ASSERT_TRUE(screen);
  game.click("handbook/mapBtn");
  ASSERT_TRUE(game.advanceUntil([] { return Map::shown() != nullptr; }, 3)) << "no map";
  const auto map = Map::shown();
  const auto& main = *MC::instance().main;
  EXPECT_TRUE(map->browsing());
  EXPECT_TRUE(map->closeButton()->visible());
  // A higher child index is drawn later, and so in front.
  EXPECT_GT(main.getChildIndex(game.find("mapLayer")), main.getChildIndex(game.find("bookLayer")))
      << "the map covers the book";
  EXPECT_EQ(book->activeScreen(), screen) << "the book stays open beneath";
  EXPECT_EQ(SOService::instance().getSO(SOKey::lastScene), "13") << "a browse saves no place";
  // Browsed: a drag down the map, then its close.
  game.advanceSeconds(1);
  game.drag({{500, 600}, {500, 450}, {500, 300}});
  game.advanceSeconds(2);
  game.click("map/close");
  ASSERT_TRUE(game.advanceUntil([] { return !Map::shown(); }, 3)) << "the map stays";
  EXPECT_TRUE(game.find("handbook"));
  EXPECT_EQ(BooksManager::state(), BooksManager::State::open);
  // The book takes touches again.
  chooseTab(game, Handbook::KNOWLEDGE);
  // The knowledge tab comes back at the spread it was left on. There are two flips in all, one to
  // the map tab and one back; opening and closing the map adds none.
  EXPECT_EQ(std::pair(book->prevIndex, book->crtPage_Handbook), std::pair(0, 2));
  EXPECT_EQ(flips(game), 2);
  game.closeBook();
  EXPECT_EQ(game.place(), "module1 2");
}

TEST(HandbookFlow, TheMapTabOverTheMapBeneathClosesTheBookAndTheMapGoesOn) {
  Game game(Json::object_t{{"lastScene", "31map"}});
  game.start();
  const auto map = Map::shown();
  ASSERT_TRUE(map);
  // Until its task line closes the map takes no touches, so the book is opened only after that.
  ASSERT_TRUE(game.advanceUntil([&] { return map->touchable(); }, 20)) << "the task line never closes";
  game.advanceSeconds(1);
  game.tapBarButton("bookButton");
  const auto book = std::dynamic_pointer_cast<Handbook>(game.waitForBook());
  ASSERT_TRUE(book);
  ASSERT_TRUE(game.advanceUntil([&] { return settled(*book); }, 5));
  const int before = flips(game);
  chooseTab(game, Handbook::MAP);
  // No time passes between the choice of the tab and this check beyond what chooseTab itself
  // takes.
  EXPECT_FALSE(game.find("handbook"));
  EXPECT_EQ(BooksManager::state(), BooksManager::State::closed);
  // The same object as before: the trip under way is uncovered, not started afresh or replaced by
  // a map for browsing.
  EXPECT_EQ(Map::shown(), map);
  EXPECT_EQ(flips(game), before);
  // The trip can still be played to its end, which shows that the book left the map in working
  // order. Place -1 is the module before its first scene.
  game.playMap();
  EXPECT_EQ(game.place(), "module3 -1");
}

}  // namespace
}  // namespace app
