/*
 * These tests work the handbook's catalogue mostly as a player does, through taps in a running
 * game, and read the result from its headers, lists and marker. The table of chapters and rows
 * comes from json/catalogue.json; one test reads it directly and another swaps it for missing or
 * broken ones. At most one chapter's list stands in the column, right after its header, and it
 * grows and shrinks over time, so tests wait for rest or step to a chosen moment. The open chapter
 * and the marked header are separate states, and they can differ after a tap during a move.
 */
#include <cstdlib>
#include <filesystem>

#include "app/views/global/books/BooksManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/display/TextField.h"
#include "tests/app/Catalogue.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The saved state a game starts from, with only the last scene filled in.
Json::object_t at(const char* code) { return {{"lastScene", code}}; }

// Null when the book that opens is not a handbook, so callers check the result before using it.
// The wait lets the spread finish loading, since a spinner over the book would keep the catalogue
// button from taking taps.
Ref<Handbook> openHandbook(Game& game, int tab, int spread) {
  const auto book = std::dynamic_pointer_cast<Handbook>(game.openBook(1, tab, spread));
  if (book) {
    EXPECT_TRUE(game.advanceUntil([&] { return settled(*book); }, 2));
  }
  return book;
}

// The text of the first text field directly inside the row, or an empty string when the row is no
// sprite or has none.
std::string titleOf(const DisplayObject& row) {
  const auto* item = dynamic_cast<const Sprite*>(&row);
  for (const auto& child : item ? item->children() : std::vector<Ref<DisplayObject>>{}) {
    if (const auto text = std::dynamic_pointer_cast<TextField>(child)) return text->text();
  }
  return "";
}

// What the column holds, top to bottom: "header name" or "rows k".
std::vector<std::string> column(const Catalogue& catalogue) {
  std::vector<std::string> items;
  const auto& headers = catalogue.headers();
  // The column itself is reached as the parent of the first header; with no headers the result is
  // simply empty.
  const auto* content = headers.empty() ? nullptr : dynamic_cast<const Sprite*>(headers.front()->parent());
  for (const auto& child : content ? content->children() : std::vector<Ref<DisplayObject>>{}) {
    if (const auto header = std::dynamic_pointer_cast<HeaderForCatalogue>(child)) {
      items.push_back(header->title()->text());
    } else {
      // Anything that is not a header is a chapter's list, known by its name, such as "chapter3".
      items.push_back(child->name());
    }
  }
  return items;
}

// What column() should return while list `k` is in place: with chapters a, b and c, k = 1 gives a,
// b, chapter1, c. A k of -1 matches no chapter and gives the headers alone.
std::vector<std::string> withListAfter(const Catalogue& catalogue, int k) {
  std::vector<std::string> items;
  for (int i = 0; i < std::ssize(catalogue.chapters()); ++i) {
    items.push_back(catalogue.chapters()[static_cast<std::size_t>(i)].name);
    if (i == k) items.push_back("chapter" + std::to_string(k));
  }
  return items;
}

TEST(Catalogue, ReadingTheTableLeavesOutRowsAndChaptersThatAreNotOfTheirForm) {
  const auto text = readFile(SOURCE_DIR "/tests/fixtures/catalogue_rows.json");
  ASSERT_TRUE(text);
  const auto table = parseJson(*text, "fixture");
  ASSERT_TRUE(table);
  const auto chapters = Catalogue::read(*table);
  // Flattened to one string per chapter and row, so a single comparison covers names, titles,
  // icons, choices and order.
  std::vector<std::string> seen;
  for (const auto& chapter : chapters) {
    seen.push_back(chapter.name + ":");
    for (const auto& row : chapter.rows)
      seen.push_back(row.title + " " + row.icon + " " + std::to_string(row.choice[0]) + "," +
                     std::to_string(row.choice[1]));
  }
  // A chapter whose rows are missing or all left out still stays, as the second one does with
  // nothing after its colon. The last row shows that a page with a leading zero is read as plain
  // 7.
  EXPECT_THAT(seen, ElementsAre("好的:", "第一行 label_0 0,0", "鸟的最后一页 label_2 2,12", "最后一行 label_1 1,11",
                                "空的:", "末章:", "前导零 label_2 2,7"));
  // Valid JSON whose outermost value is an object, a string, null or a number instead of an array:
  // all give no chapters.
  for (const char* other : {R"({"name": "晨起", "items": []})", R"("目录")", "null", "7"}) {
    EXPECT_TRUE(Catalogue::read(Json::parse(other)).empty()) << other;
  }
}

TEST(Catalogue, ShowsTheTablesChaptersAndRowsInItsOrderWithTheFirstMarkedAndNoneOpen) {
  Game game(at("51"));
  game.start();
  const auto book = openHandbook(game, 0, 0);
  ASSERT_TRUE(book);
  const auto table = BooksManager::getAssetsManager()->getObject("catalogue");
  ASSERT_TRUE(table);
  // As the handbook makes it, before it is told which chapter to open.
  const auto catalogue = book->addChild(make<Catalogue>());
  game.advanceFrames(1);
  // -1 means that no chapter is open, yet the marker already stands on the first header.
  EXPECT_EQ(catalogue->chapter(), -1);
  EXPECT_EQ(catalogue->marked(), 0);
  ASSERT_EQ(catalogue->headers().size(), table->size());
  EXPECT_EQ(column(*catalogue), withListAfter(*catalogue, -1));
  for (std::size_t k = 0; k < table->size(); ++k) {
    const Json& chapter = table->at(k);
    EXPECT_EQ(catalogue->headers()[k]->title()->text(), chapter.at("name").get<std::string>());
    std::vector<std::string> expected, shown;
    // The row's title is under "explain" in the table.
    for (const Json& row : chapter.at("items")) expected.push_back(row.at("explain"));
    const auto& list = *catalogue->lists()[k];
    for (int i = 0; i < list.numItems(); ++i) shown.push_back(titleOf(*list.itemAt(i)));
    EXPECT_THAT(shown, ElementsAreArray(expected)) << k;
    for (std::size_t i = 0; i < chapter.at("items").size(); ++i) {
      const Json& row = chapter.at("items").at(i);
      const auto& read = catalogue->chapters()[k].rows.at(i);
      EXPECT_EQ(read.icon, "label_" + row.at("type").get<std::string>());
      // Both numbers are strings in the table, and the type serves twice: as the tab to open and
      // as the number in the icon's name.
      EXPECT_EQ(read.choice, (Catalogue::Choice{std::stoi(row.at("type").get<std::string>()),
                                                std::stoi(row.at("page").get<std::string>())}));
    }
  }
  game.closeBook();
}

TEST(Catalogue, OpensAtTheChapterOfTheSpreadShown) {
  struct Case {
    int tab, spread, chapter;
    const char* name;
  };
  // The chapters expected for these spreads in the table the game loads; moving a row to another
  // chapter there changes them.
  const Case cases[] = {
      {Handbook::KNOWLEDGE, 8, 3, "早膳"}, {Handbook::MAP, 0, 0, "晨起"},       {Handbook::BIRDS, 12, 5, "休闲娱乐"},
      {Handbook::RELICS, 5, 2, "早读"},    {Handbook::KNOWLEDGE, 0, 0, "晨起"}, {Handbook::RELICS, 9, 4, "常朝"},
  };
  Game game(at("51"));
  game.start();
  // The book is closed and opened anew for each case, so no chapter chosen for an earlier spread
  // carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tab << ":" << c.spread);
    const auto book = openHandbook(game, c.tab, c.spread);
    ASSERT_TRUE(book);
    // A fatal failure inside a helper only leaves the helper, so this wrapper is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(openCatalogue(game, *book));
    const auto& catalogue = *book->catalogue();
    EXPECT_EQ(catalogue.chapter(), c.chapter);
    EXPECT_EQ(catalogue.marked(), c.chapter);
    EXPECT_EQ(catalogue.headers().at(c.chapter)->title()->text(), c.name);
    EXPECT_EQ(column(catalogue), withListAfter(catalogue, c.chapter));
    const auto& list = *catalogue.lists().at(c.chapter);
    EXPECT_EQ(list.height(), list.contentHeight()) << "grown to its rows";
    EXPECT_EQ(list.alpha(), 1);
    closeCatalogue(game, *book);
    game.closeBook();
  }
}

// The list of chapter 0 grows first; then the headers are tapped at chosen moments.
TEST(Catalogue, AHeaderTappedWhileAListMovesOnlyMovesTheMarkerAndTheOpenChaptersDoesNothing) {
  Game game(at("51"));
  game.start();
  const auto book = openHandbook(game, Handbook::KNOWLEDGE, 1);
  // Tapped directly, because openCatalogue() would return only after the first list had finished
  // growing.
  game.tap("handbook/catalogueBtn");
  const auto& catalogue = *book->catalogue();
  const auto tapHeader = [&](int k) {
    // Worked out at each tap, since headers below a list shift while it grows or shrinks.
    const Point at = centreOf(*catalogue.headers().at(k));
    game.tap(at.x, at.y);
  };
  const auto& first = *catalogue.lists().at(0);
  EXPECT_TRUE(catalogue.moving());
  // Less than half of the 0.5 s a list takes to grow, so the height must lie strictly between
  // nothing and full.
  game.advanceSeconds(0.2);
  EXPECT_GT(first.height(), 0);
  EXPECT_LT(first.height(), first.contentHeight());
  // During a move a header's tap changes the marker at once but is not remembered as a chapter to
  // open later.
  tapHeader(2);
  EXPECT_EQ(catalogue.marked(), 2);
  ASSERT_TRUE(game.advanceUntil([&] { return !catalogue.moving(); }, 1));
  EXPECT_EQ(catalogue.chapter(), 0) << "the request was dropped";
  EXPECT_EQ(column(catalogue), withListAfter(catalogue, 0));

  // The open chapter's own header brings the marker back and starts no move, so it does not fold
  // the list away.
  tapHeader(0);
  EXPECT_EQ(catalogue.marked(), 0);
  EXPECT_FALSE(catalogue.moving());
  // Longer than a whole shrink, so a list that had begun to close would be seen here.
  game.advanceSeconds(0.6);
  EXPECT_EQ(first.height(), first.contentHeight());
  EXPECT_EQ(column(catalogue), withListAfter(catalogue, 0));

  // The open list shrinks away in 0.5 s, and the next grows in 0.05 s later, for 0.5 s.
  tapHeader(3);
  const auto& fourth = *catalogue.lists().at(3);
  game.advanceSeconds(0.25);
  EXPECT_TRUE(catalogue.moving());
  EXPECT_GT(first.height(), 0);
  EXPECT_LT(first.height(), first.contentHeight());
  EXPECT_LT(first.alpha(), 1);
  // The shrinking list keeps its place in the column until it is gone; list 3 is not in yet.
  EXPECT_EQ(column(catalogue), withListAfter(catalogue, 0));
  tapHeader(1);
  // With the 0.25 s before, this passes the 0.5 s of the shrink, so list 3 has taken its place but
  // has hardly begun to grow.
  game.advanceSeconds(0.27);
  EXPECT_EQ(column(catalogue), withListAfter(catalogue, 3));
  EXPECT_LT(fourth.height(), fourth.contentHeight() / 10) << "just come in";
  ASSERT_TRUE(game.advanceUntil([&] { return !catalogue.moving(); }, 0.6));
  EXPECT_EQ(catalogue.chapter(), 3);
  // The tap on header 1 came during the move: it took the marker, while the chapter asked for
  // before it still opened.
  EXPECT_EQ(catalogue.marked(), 1);
  EXPECT_EQ(fourth.height(), fourth.contentHeight());
  EXPECT_FALSE(first.parent()) << "out of the column";

  // Hidden and shown again on the same spread, it keeps what it had: the marker goes back to its chapter.
  game.tap("handbook/catalogue/close");
  ASSERT_TRUE(game.advanceUntil([&] { return book->catalogueButton()->touchable(); }, 2));
  ASSERT_NO_FATAL_FAILURE(openCatalogue(game, *book));
  // Chapter 0 is back, the one first opened for this spread, although chapter 3 was open when the
  // catalogue closed.
  EXPECT_EQ(catalogue.chapter(), 0);
  EXPECT_EQ(catalogue.marked(), 0);
  EXPECT_EQ(column(catalogue), withListAfter(catalogue, 0));
  closeCatalogue(game, *book);
  game.closeBook();
}

// In the catalogue's own points, the rows stand where the book's frame leaves them on the screen.
TEST(Catalogue, TheGuidesThirdStepMarksTheThirdRowOfTheFirstChapter) {
  Game game(at("51"));
  game.start();
  const auto book = openHandbook(game, Handbook::KNOWLEDGE, 0);
  ASSERT_NO_FATAL_FAILURE(openCatalogue(game, *book));
  // An unreadable file becomes empty text, which is no valid JSON, so the check below catches both
  // a missing and a broken fixture.
  const auto guide = parseJson(readFile(SOURCE_DIR "/tests/fixtures/guide.json").value_or(""), "guide");
  ASSERT_TRUE(guide);
  const Json area = guide->at("guide").at(2).at("area");
  // The area is given as x, y, width and height.
  const Rect marked{area[0], area[1], area[2], area[3]};
  const Rect row = boundsOf(*book->catalogue()->lists().at(0)->itemAt(2));
  EXPECT_TRUE(row.contains(marked.center())) << row.x << "," << row.y << " " << row.width << "x" << row.height;
  // The row must cover the marked area over its full height; across, only the centre has to fall
  // inside.
  EXPECT_LE(row.y, marked.y);
  EXPECT_GE(row.bottom(), marked.bottom());
  closeCatalogue(game, *book);
  game.closeBook();
}

// An empty catalogue still opens and closes, and the first-run guide still goes through it.
TEST(Catalogue, AMissingOrBrokenTableGivesAnEmptyCatalogueAndTheBadRowsAreLeftOut) {
  namespace fs = std::filesystem;
  const auto fixture = readFile(SOURCE_DIR "/tests/fixtures/catalogue_rows.json");
  ASSERT_TRUE(fixture);
  struct Case {
    const char* what;
    // None stands for a pack without the file, which is not the same as a file with bad content.
    std::optional<std::string> table;
    std::vector<std::string> chapters;
  };
  const std::vector<Case> cases{
      {"missing", std::nullopt, {}},
      {"not JSON", "[{\"name\": \"晨起\", \"items\": [", {}},
      {"no array", R"({"name": "晨起", "items": []})", {}},
      {"bad rows", *fixture, {"好的", "空的", "末章"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    const auto pack = folder.path() / "app";
    // Works on a copy of the pack, so the broken tables never reach the one other tests use.
    fs::copy(engine::testing::standInPack(), pack, fs::copy_options::recursive);
    // Removed in every case, so that the one without a table really has no file left.
    fs::remove(pack / "json/catalogue.json");
    if (c.table) folder.write("app/json/catalogue.json", *c.table);
    Game game({}, {.assets = pack});
    game.start();
    std::vector<std::string> chapters;
    // The guide opens and leaves the handbook within playGuide(), so the headers are read after
    // each frame while it runs. The first names found are kept, and an empty catalogue leaves the
    // list empty.
    game.setAfterFrame([&] {
      const auto book = game.find<Handbook>("handbook");
      if (!book || !book->catalogue() || !chapters.empty()) return;
      for (const auto& header : book->catalogue()->headers()) chapters.push_back(header->title()->text());
    });
    game.playGuide();
    // The hook refers to locals of this loop, so it is taken off once the names are collected.
    game.setAfterFrame({});
    EXPECT_EQ(chapters, c.chapters);
    EXPECT_EQ(game.place(), "map -1>0") << "the guide went through the catalogue to its end";

    game.playMap();
    const auto book = openHandbook(game, Handbook::BIRDS, 12);
    ASSERT_TRUE(book);
    ASSERT_NO_FATAL_FAILURE(openCatalogue(game, *book));
    if (c.chapters.empty()) {
      // With no chapters there is nothing to open, but the catalogue still came up and can be
      // closed below.
      EXPECT_EQ(book->catalogue()->chapter(), -1);
    } else {
      // Both choices are rows that survive in the fixture, one in its first chapter and one in its
      // last, so the second has to change chapters on the way.
      chooseRow(game, {Handbook::RELICS, 11});
      chooseRow(game, {Handbook::BIRDS, 7});
      // Choosing a row closes the catalogue, so it is opened again for the close below.
      ASSERT_NO_FATAL_FAILURE(openCatalogue(game, *book));
    }
    closeCatalogue(game, *book);
    game.closeBook();
  }
}

// Left in the build folder, or in BOOKS_SCREENSHOTS, to be looked at.
TEST(Catalogue, AScreenshotOfTheOpenCatalogue) {
  Game game(at("51"), {.renderer = RendererKind::Software});
  game.start();
  const auto book = openHandbook(game, Handbook::KNOWLEDGE, 8);
  ASSERT_NO_FATAL_FAILURE(openCatalogue(game, *book));
  // Unset, the variable gives a null pointer, and the picture goes to the test's temporary folder.
  const char* folder = std::getenv("BOOKS_SCREENSHOTS");
  game.screenshot(std::filesystem::path(folder ? folder : ::testing::TempDir()) / "handbook_catalogue.png");
  const Pixels shot = game.screenshot();
  // The veil darkens the book around the catalogue; the catalogue's own paper is not veiled.
  const Rect paper = boundsOf(*book->catalogue()->scroller());
  // The first point lies on the book beside the catalogue, the second 4 px inside the lower left
  // corner of the catalogue's paper.
  const Rgba veiled = shot.at(980, 700), open = shot.at(int(paper.x) + 4, int(paper.bottom()) - 4);
  EXPECT_LT(veiled.r + veiled.g + veiled.b, open.r + open.g + open.b);
  closeCatalogue(game, *book);
  game.closeBook();
}

}  // namespace
}  // namespace app
