/*
 * Runs picture books inside whole games and checks what a reader would see, hear and have
 * recorded. The helpers open a book at a tab and spread, then read the active screen: its labels,
 * the picture drawn, the pictures its store holds, and the flip sounds played so far. The tests
 * act through swipes, jumps and tab choices and compare those readings before and after. Saved
 * records are reached through the one SOService instance that the books also use, so a test writes
 * a record or sets a file's latency before opening the screen that depends on it. Each game is
 * started before its first book is opened.
 */
#include <cstdlib>
#include <filesystem>

#include "app/controllers/Zhuge.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/models/AchieveVO.h"
#include "app/views/components/SoftPaperAnimation.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/books/handbook/Handbook.h"
#include "app/views/global/books/handbook/HandbookScreens.h"
#include "app/views/global/books/userCenter/DeveloperScreen.h"
#include "app/views/global/books/userCenter/UserCenter.h"
#include "tests/app/Achievements.h"

namespace app {
namespace {

using Labels = std::pair<std::string, std::string>;

Json::object_t at(const char* code) { return {{"lastScene", code}}; }

// Null when the active screen is of another kind, such as a tab without picture spreads, so
// callers test the result or rely on the tab they opened.
Ref<PictureScreen> pages(const BookFrame& book) {
  return std::dynamic_pointer_cast<PictureScreen>(book.activeScreen());
}

// Opens the book and lets the game run until the frame is idle and its picture screen has stopped
// waiting. The result of that wait is dropped, so a frame comes back even if its picture is still
// loading or the tab has no picture screen; in those cases the whole limit of 1 is used up. Null
// means the book opened is not a BookFrame.
Ref<BookFrame> openAt(Game& game, int book, int tab, int spread = 0) {
  const auto frame = std::dynamic_pointer_cast<BookFrame>(game.openBook(book, tab, spread));
  if (!frame) return nullptr;
  // Some never stop waiting.
  [[maybe_unused]] const bool settled =
      game.advanceUntil([&] { return !frame->busy() && pages(*frame) && !pages(*frame)->waiting(); }, 1);
  return frame;
}

// Left label first, then right. Each spread carries two page numbers, so spread 3 of 13 reads 7 /
// 26 and 8 / 26.
Labels labels(const PictureScreen& screen) {
  return {screen.leftLabel()->text(), screen.rightLabel()->text()};
}

// The store's name of the picture drawn, or "" for none.
std::string drawn(const PictureScreen& screen) {
  const auto& texture = screen.picture() ? screen.picture()->texture() : nullptr;
  // A picture that is hidden counts as none, even if it still has a texture.
  if (!texture || !screen.picture()->visible()) return "";
  // The name is found by identity: each candidate name is looked up in the store and its texture
  // compared with the one drawn. Spread -1 stands for the common picture of uncaught birds, which
  // has no number; from 0 on, each prefix is tried with the spread's number.
  for (int spread = -1; spread < screen.spreads(); ++spread) {
    for (const std::string& name : {std::string("content_page_"), std::string("history_relic_"),
                                    std::string("bird_collection_"), std::string("developer_")}) {
      const std::string full =
          spread < 0 ? std::string(BirdsScreen::uncaught) : name + std::to_string(spread);
      if (screen.store()->hasTexture(full) && screen.store()->getTexture(full) == texture) return full;
    }
  }
  // Something is drawn, but the store has it under none of these names. This differs from "", so a
  // test that expects no picture fails here as well.
  return "?";
}

// Counts how many numbered pictures are in the store at this moment, which shows both what was
// loaded ahead and what was let go. Pictures without a number, like the uncaught bird, are not
// counted.
int held(const PictureScreen& screen, const std::string& prefix, int spreads) {
  int count = 0;
  for (int spread = 0; spread < spreads; ++spread)
    count += screen.store()->hasTexture(prefix + std::to_string(spread));
  return count;
}

// The total since the game began, so tests take it before an action and compare afterwards: an
// unchanged total means that no page was turned.
int flips(Game& game) {
  return static_cast<int>(std::ranges::count(game.sounds().played(), std::string("centerflip"),
                                             [](const auto& played) { return played.name; }));
}

// Every achievement banner that has come up on an open book.
struct Banners {
  // The hook keeps a pointer to this object, so it must stay where it is while the hook is set.
  // Tests declare it after the game, which means it is destroyed first; they therefore clear the
  // hook before leaving the scope.
  explicit Banners(Game& game) {
    game.setAfterFrame([&game, this] {
      const auto frame = openFrame(game);
      if (!frame) return;
      for (const auto& child : frame->children()) {
        if (child->name() != "achieveBanner") continue;
        // The hook runs after every frame and a banner stays up for many, so a banner is counted
        // only if it was not seen before.
        if (std::ranges::none_of(seen, [&](const Weak<DisplayObject>& one) { return one.lock() == child; })) {
          seen.push_back(child);
          ++count;
        }
      }
    });
  }
  // Weak, so that counting does not keep a banner alive. An expired entry locks to null and never
  // equals a living child, whereas a plain address could be reused by a later banner.
  std::vector<Weak<DisplayObject>> seen;
  int count = 0;
};

TEST(PictureScreens, TheKnowledgePagesReadToTheLastSpreadKeepingOnlyTheSpreadAndItsNeighbours) {
  Game game(at("51"));
  game.start();
  const auto book = openAt(game, 1, Handbook::KNOWLEDGE);
  ASSERT_TRUE(book && pages(*book));
  EXPECT_EQ(labels(*pages(*book)), Labels("1 / 26", "2 / 26"));
  for (int spread = 1; spread <= 12; ++spread) {
    swipe(game, true);
    const auto screen = pages(*book);
    ASSERT_EQ(screen->crtPage(), spread);
    EXPECT_EQ(drawn(*screen), "content_page_" + std::to_string(spread));
    // The spread and its two neighbours make at most three; a higher count would mean that
    // pictures left behind are not released.
    EXPECT_LE(held(*screen, "content_page_", HandbookScreen::MAX_NUM), 3) << "at spread " << spread;
  }
  const auto screen = pages(*book);
  EXPECT_EQ(labels(*screen), Labels("25 / 26", "26 / 26"));
  // Spreads 11 and 12.
  EXPECT_EQ(held(*screen, "content_page_", HandbookScreen::MAX_NUM), 2) << "no spread beyond the last";
  EXPECT_EQ(screen->mapCrtPageToModule(), 5);
  // Taken at the last spread, so the swipe that follows must add no flip sound and leave the
  // spread as it was.
  const int turns = flips(game);
  swipe(game, true);
  EXPECT_EQ(screen->crtPage(), 12) << "refused";
  EXPECT_EQ(flips(game), turns);
  EXPECT_FALSE(book->overlay()->visible());
  game.closeBook();
}

TEST(PictureScreens, ReadingEverySpreadOverSeveralOpeningsGrantsTheAchievementOnce) {
  struct Case {
    int tab, spreads, achievement;
    const char* key;
  };
  // The spread count must match the book's own, since it sets both where the last swipe falls and
  // how long the finished record is.
  for (const Case c : {Case{Handbook::KNOWLEDGE, 13, 31, SOKey::progressHandbook},
                       Case{Handbook::RELICS, 12, 32, SOKey::progressRelic}}) {
    SCOPED_TRACE(c.key);
    Game game(at("51"));
    game.start();
    Banners banners(game);
    const auto achieved = [&] {
      return SOService::instance().getSO(SOKey::achieve(c.achievement)) == Json(true);
    };
    // Spreads 0 to 4, then a jump to 8 and back by three swipes to 5; then from 9 to the end.
    auto book = std::dynamic_pointer_cast<Handbook>(openAt(game, 1, c.tab));
    for (int i = 0; i < 4; ++i) swipe(game, true);
    game.closeBook();
    // Opened again at spread 4, then moved by the jump to 8 and by swipes to 7, 6 and 5. Together
    // with the first opening this covers 0 to 8 in mixed order, so progress has to build up across
    // openings and not depend on reading straight through.
    book = std::dynamic_pointer_cast<Handbook>(openAt(game, 1, c.tab, 4));
    book->jumpTo(c.tab, 8);
    waitUntilIdle(game, *book);
    EXPECT_EQ(pages(*book)->crtPage(), 8);
    for (int i = 0; i < 3; ++i) swipe(game, false);
    EXPECT_EQ(pages(*book)->crtPage(), 5);
    EXPECT_FALSE(achieved());
    game.closeBook();
    openAt(game, 1, c.tab, 9);
    // Stops one short of the end. With 13 spreads it swipes twice, from 9 to 11, and leaves 12
    // unread; with 12 it swipes once, to 10, and leaves 11.
    for (int spread = 10; spread < c.spreads - 1; ++spread) swipe(game, true);
    EXPECT_FALSE(achieved()) << "the last spread is still unread";
    swipe(game, true);
    EXPECT_TRUE(achieved());
    // Reading the last spread again, and then opening the book once more with the record complete,
    // must not bring up a second banner.
    swipe(game, false);
    swipe(game, true);
    game.closeBook();
    openAt(game, 1, c.tab, 0);
    game.closeBook();
    EXPECT_EQ(banners.count, 1);
    const Json seen = SOService::instance().getSO(c.key);
    EXPECT_EQ(seen, Json(std::vector<bool>(static_cast<std::size_t>(c.spreads), true)));
    // The hook points at banners, which is destroyed before the game at the end of this pass.
    game.setAfterFrame({});
  }
}

TEST(PictureScreens, AStoredRecordOfTheWrongShapeKeepsWhatFitsAndIsWrittenBackWhole) {
  struct Case {
    const char* what;
    Json stored;
    // Spreads whose stored entry survives: only an entry that is exactly true, at an index the
    // book has.
    std::vector<int> kept;
  };
  // Fifteen entries for thirteen spreads: the true values at 0, 2 and 12 are kept, while those at
  // 13 and 14 lie past the last spread and are dropped.
  const Json tooLong =
      Json::parse("[true,null,true,null,null,null,null,null,null,null,null,null,true,true,true]");
  for (const Case& c :
       {Case{"a text", "seen", {}}, Case{"a number", 7, {}}, Case{"too long", tooLong, {0, 2, 12}},
        Case{"too short, odd entries", Json::parse(R"([1, "yes", true])"), {2}},
        Case{"an object", Json::object({{"0", true}}), {}}}) {
    SCOPED_TRACE(c.what);
    Game game(at("51"));
    game.start();
    SOService::instance().setSO(SOKey::progressHandbook, c.stored);
    // Opening at spread 5 marks it as read, which makes the book write the record back. Hence 5 is
    // expected in every case besides what was kept.
    openAt(game, 1, Handbook::KNOWLEDGE, 5);
    Json expected = Json::array();
    for (int spread = 0; spread < HandbookScreen::MAX_NUM; ++spread) {
      const bool seen = spread == 5 || std::ranges::count(c.kept, spread);
      // Unread spreads are stored as null, not false, and the array always has its full length.
      expected.push_back(seen ? Json(true) : Json());
    }
    EXPECT_EQ(SOService::instance().getSO(SOKey::progressHandbook), expected);
    game.closeBook();
  }
}

TEST(PictureScreens, BirdsShowTheirOwnPictureOnceCaughtAndTheCommonOneKeepsThroughTurns) {
  Game game(at("51"));
  game.start();
  // Only bird 5 is caught; its neighbours 4 and 6 have no picture of their own to show.
  SOService::instance().setSO(SOKey::birdCatched(5), true);
  const auto book = openAt(game, 1, Handbook::BIRDS, 5);
  auto screen = pages(*book);
  EXPECT_EQ(drawn(*screen), "bird_collection_5");
  EXPECT_EQ(screen->picture()->y(), 10);
  EXPECT_EQ(screen->mapCrtPageToModule(), 2);
  EXPECT_EQ(held(*screen, "bird_collection_", BirdsScreen::MAX_NUM), 1) << "no uncaught neighbour is loaded";
  // Both spreads draw the same common texture, so this turn from 6 to 7 goes from a picture to
  // itself. Releasing it along with the spread left behind would leave 7 with nothing to draw.
  for (const int spread : {6, 7}) {
    swipe(game, true);
    EXPECT_EQ(screen->crtPage(), spread);
    EXPECT_EQ(drawn(*screen), BirdsScreen::uncaught);
  }
  EXPECT_EQ(screen->mapCrtPageToModule(), 3);
  swipe(game, false);
  swipe(game, false);
  EXPECT_EQ(drawn(*screen), "bird_collection_5");
  // Back at 5 the common picture is not the one drawn, but both neighbours still need it.
  EXPECT_TRUE(screen->store()->hasTexture(BirdsScreen::uncaught));
  game.closeBook();
}

TEST(PictureScreens, ChaptersOfSpreads) {
  struct Case {
    // A factory, because the cases create screens of different classes and each needs a fresh one.
    std::function<Ref<PictureScreen>()> screen;
    int spread, chapter;
  };
  Game game(at("51"));
  game.start();
  game.openBook(1, Handbook::KNOWLEDGE);
  for (const Case& c :
       {Case{[] { return make<BirdsScreen>(); }, 5, 2}, Case{[] { return make<BirdsScreen>(); }, 6, 3},
        Case{[] { return make<HandbookScreen>(); }, 11, 5},
        Case{[] { return make<HandbookScreen>(); }, 12, 5},
        Case{[] { return make<HistoricalRelicScreen>(); }, 9, 4},
        Case{[] { return make<HistoricalRelicScreen>(); }, 5, 2},
        Case{[] { return make<DeveloperScreen>(); }, 3, 0}}) {
    // The screen is created directly instead of by the book's navigator, so the test itself has to
    // call initView before asking for a chapter, and dispose afterwards.
    const auto screen = c.screen();
    screen->initView(c.spread);
    EXPECT_EQ(screen->mapCrtPageToModule(), c.chapter) << "spread " << c.spread;
    screen->dispose();
  }
  game.closeBook();
}

TEST(PictureScreens, ATurnOntoANeighbourStillLoadingWaitsUnderTheSpinnerThenTurns) {
  Game game(at("51"));
  game.start();
  // Set before the book opens, because spread 2 is requested ahead as soon as spread 1 is shown.
  game.files().setLatency("assets/global/handbook/content_page_2", 6);
  const auto book = openAt(game, 1, Handbook::KNOWLEDGE);
  swipe(game, true);
  const auto screen = pages(*book);
  // A bare drag to the left, followed by one second, stops the test in the middle of the wait,
  // with the turn asked for but its picture not there.
  game.drag({{760, 420}, {510, 425}, {260, 430}});
  game.advanceSeconds(1);
  EXPECT_EQ(book->state(), BookFrame::State::pending);
  EXPECT_TRUE(screen->waiting());
  EXPECT_EQ(drawn(*screen), "content_page_1") << "the spread shown stays until its follower is there";
  // Counted after the drag, so the one extra flip below belongs to the turn that starts once the
  // picture has arrived.
  const int turns = flips(game);
  waitUntilIdle(game, *book);
  EXPECT_EQ(flips(game), turns + 1);
  EXPECT_EQ(screen->crtPage(), 2);
  EXPECT_EQ(drawn(*screen), "content_page_2");
  EXPECT_FALSE(screen->waiting());
  game.closeBook();
}

TEST(PictureScreens, AJumpKeepsTheShownPictureDrawnUntilItsReplacementIsThere) {
  Game game(at("51"));
  game.start();
  game.files().setLatency("assets/global/handbook/content_page_9", 3);
  const auto book = std::dynamic_pointer_cast<Handbook>(openAt(game, 1, Handbook::KNOWLEDGE, 2));
  const auto screen = pages(*book);
  // Holding this reference keeps the texture object alive, but not necessarily its pixels. That is
  // why hasPixels is checked below as well as identity.
  const auto before = screen->picture()->texture();
  book->jumpTo(Handbook::KNOWLEDGE, 9);
  game.advanceSeconds(1);
  EXPECT_TRUE(screen->waiting());
  EXPECT_EQ(screen->picture()->texture(), before);
  EXPECT_TRUE(before && before->hasPixels()) << "still drawable";
  EXPECT_EQ(drawn(*screen), "content_page_2");
  waitUntilIdle(game, *book);
  EXPECT_EQ(drawn(*screen), "content_page_9");
  // The old picture goes only after the new one is shown; the three then held are 8, 9 and 10.
  EXPECT_FALSE(screen->store()->hasTexture("content_page_2"));
  EXPECT_EQ(held(*screen, "content_page_", HandbookScreen::MAX_NUM), 3);
  // A jump to the spread already shown starts nothing, so the book is not busy even for a moment.
  book->jumpTo(Handbook::KNOWLEDGE, 9);
  EXPECT_FALSE(book->busy()) << "the spread shown";
  game.closeBook();
}

TEST(PictureScreens, APictureThatDoesNotComeLeavesTheSpreadItsLabelsAndTheScreenAnswers) {
  Game game(at("51"));
  game.start();
  // Much slower than the screen is willing to wait, so the limit runs out first and the picture
  // still arrives later.
  game.files().setLatency("assets/global/handbook/content_page_3", 30);
  const auto book = openAt(game, 1, Handbook::KNOWLEDGE, 3);
  ASSERT_TRUE(book);
  const auto screen = pages(*book);
  // openAt has already used up part of the limit, so this stops well short of it; the three
  // seconds after that carry the game past it.
  game.advanceSeconds(PictureScreen::loadLimit - 3);
  EXPECT_TRUE(screen->waiting());
  game.advanceSeconds(3);
  EXPECT_FALSE(screen->waiting()) << "the spinner never stays";
  EXPECT_EQ(drawn(*screen), "");
  EXPECT_EQ(labels(*screen), Labels("7 / 26", "8 / 26"));
  swipe(game, true);
  EXPECT_EQ(screen->crtPage(), 4) << "the book goes on";
  swipe(game, false);
  // Giving up on the wait does not give up on the file: once loaded, the picture appears on the
  // spread it belongs to.
  ASSERT_TRUE(game.advanceUntil([&] { return drawn(*screen) == "content_page_3"; }, 30)) << "late, but shown";
  game.closeBook();
}

// A screen whose files are not there at all.
class Missing : public PictureScreen {
 public:
  // Three spreads make six pages, which gives the labels 3 / 6 and 4 / 6 at spread 1.
  Missing() : PictureScreen({.spreads = 3, .prefix = "no_such_page_"}) {}
};

TEST(PictureScreens, AMissingPictureAnswersWithTheBackgroundAndLabels) {
  Game game(at("51"));
  game.start();
  const auto book = game.openBook(1, Handbook::KNOWLEDGE);
  // A navigator of the test's own, placed in an open book, lets it show a screen that none of the
  // book's tabs offers.
  const auto navigator = book->addChild(make<ScreenNavigator>());
  std::vector<std::string> heard;
  // Builds a listener that records its event type. On Initialized it also calls initView with
  // spread 1, without which the screen would have no spread to show. The list is captured by
  // reference, so it must outlive any event the screen sends.
  const auto note = [&](const char* type) {
    return std::pair<std::string, Listener>{type, unowned([&heard, type](Event& event) {
                                              heard.push_back(type);
                                              if (type == std::string_view(BookEvent::Initialized))
                                                static_cast<BaseScreen*>(event.target())->initView(1);
                                            })};
  };
  navigator->addScreen("missing", ScreenNavigatorItem::of<Missing>(
                                      [](BaseScreen& screen) {
                                        screen.viewWidth = 968;
                                        screen.viewHeight = 664;
                                      },
                                      {note(BookEvent::Initialized), note(BookEvent::InitViewPlayed),
                                       note(BookEvent::ViewUpdated)}));
  const auto screen = std::dynamic_pointer_cast<Missing>(navigator->showScreen("missing"));
  ASSERT_TRUE(screen);
  // The waits go by the number of events heard: two for the opening, a third for pageDown. A
  // picture that cannot be loaded must still let these events through, or whoever waits for them
  // would hang.
  ASSERT_TRUE(game.advanceUntil([&] { return heard.size() == 2; }, 2));
  EXPECT_FALSE(screen->waiting());
  EXPECT_EQ(drawn(*screen), "");
  EXPECT_EQ(labels(*screen), Labels("3 / 6", "4 / 6"));
  screen->pageDown();
  ASSERT_TRUE(game.advanceUntil([&] { return heard.size() == 3; }, 2));
  EXPECT_EQ(heard.back(), BookEvent::ViewUpdated);
  EXPECT_FALSE(screen->waiting());
  navigator->removeFromParent(true);
  game.closeBook();
}

TEST(UserCentre, TheCreditsAlwaysStartAtTheirFirstSpreadAndOnlyTwoTabsTakeSwipes) {
  Zhuge::supportedForTests = true;
  Game game(at("51"));
  game.start();
  const auto book = openAt(game, 0, UserCenter::USER_INFO);
  ASSERT_TRUE(std::dynamic_pointer_cast<UserCenter>(book));
  for (const int tab : {UserCenter::USER_INFO, UserCenter::COLLECTION, UserCenter::GAME_CENTER}) {
    chooseTab(game, tab);
    // Counted after the tab is chosen, so any sound from the change itself does not affect the
    // comparison.
    const int turns = flips(game);
    // A swipe that began on a collection card opens it: closed, it leaves the tab bar free again.
    const auto closeAnyCard = [&] {
      // Null on the other tabs, where there is no card to close.
      const auto cards = shownTab<CollectionScreen>(game);
      if (!cards) return;
      // A card may still be on its way up or down; cardShown is read only once it has come to
      // rest.
      EXPECT_TRUE(game.advanceUntil([&] { return !cards->moving(); }, 1));
      if (cards->cardShown()) closeEnlarged(game);
    };
    swipe(game, true);
    closeAnyCard();
    swipe(game, false);
    closeAnyCard();
    EXPECT_EQ(flips(game), turns) << "tab " << tab;
    EXPECT_EQ(book->prevIndex, tab);
  }
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  int turns = flips(game);
  swipe(game, true);
  swipe(game, true);
  // Two swipes but one flip: the second meets the last spread and is refused.
  EXPECT_EQ(flips(game), turns + 1) << "the achievements have two spreads";
  EXPECT_FALSE(book->busy());
  swipe(game, false);

  chooseTab(game, UserCenter::DEVELOPERS);
  auto credits = pages(*book);
  ASSERT_TRUE(credits);
  EXPECT_EQ(labels(*credits), Labels("1 / 10", "2 / 10"));
  turns = flips(game);
  swipe(game, false);
  EXPECT_EQ(flips(game), turns) << "before the first spread";
  for (int i = 0; i < 3; ++i) swipe(game, true);
  EXPECT_EQ(credits->crtPage(), 3);
  EXPECT_EQ(flips(game), turns + 3);
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  chooseTab(game, UserCenter::DEVELOPERS);
  // The screen is asked for again, so this reads whichever one is active after the two tab
  // changes. The credits were left at spread 3 and must not remember it.
  EXPECT_EQ(pages(*book)->crtPage(), 0);
  swipe(game, true);
  game.closeBook();
  // The same must hold across a closing: the book was closed at spread 1.
  const auto again = openAt(game, 0, UserCenter::DEVELOPERS);
  EXPECT_EQ(pages(*again)->crtPage(), 0);
  EXPECT_EQ(labels(*pages(*again)), Labels("1 / 10", "2 / 10"));
  std::vector<std::string> tabs;
  for (const auto& call : game.analytics().calls) {
    // Only calls of three parts with "click" in the middle are tab reports; the third part is the
    // text compared below, and only the latest one matters.
    if (call.size() == 3 && call[1] == "click") tabs.push_back(call[2]);
  }
  ASSERT_FALSE(tabs.empty());
  EXPECT_EQ(tabs.back(), R"({"action":"用户标签","label":"developerScreen","value":4})");
  game.closeBook();
}

TEST(UserCentre, ATurnOntoTheAchievementsGrantsTheFinalOneWhenDueAndOnce) {
  Game game(at("51"));
  game.start();
  Banners banners(game);
  openAt(game, 0, UserCenter::USER_INFO);
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  EXPECT_EQ(banners.count, 0) << "not due";
  chooseTab(game, UserCenter::COLLECTION);
  // Every other achievement earned meanwhile: the tab built anew finds the final one due.
  for (int n = 0; n < UserCenter::finalAchievement; ++n) {
    if (AchieveVO::achieveList[static_cast<std::size_t>(n)]) SOService::instance().setSO(SOKey::achieve(n), true);
  }
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  EXPECT_TRUE(*AchievementScreen::showAchieveAction);
  EXPECT_EQ(SOService::instance().getSO(SOKey::achieve(UserCenter::finalAchievement)), Json(true));
  chooseTab(game, UserCenter::DEVELOPERS);
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  // Leaves time for a second banner to appear, should coming back to the tab wrongly grant the
  // achievement again.
  game.advanceSeconds(3);
  EXPECT_EQ(banners.count, 1);
  game.setAfterFrame({});
  game.closeBook();
}

TEST(PictureScreens, ScreenshotsOfAKnowledgeSpreadAndOfTheCredits) {
  // The software renderer at a fixed size gives the screenshots real pixels of known dimensions.
  Game game(at("51"), {.size = {1024, 768}, .renderer = RendererKind::Software});
  game.start();
  // Names the folder for the pictures; when it is unset they go to the test framework's temporary
  // folder.
  const char* folder = std::getenv("BOOKS_SCREENSHOTS");
  const std::filesystem::path to(folder ? folder : ::testing::TempDir());
  openAt(game, 1, Handbook::KNOWLEDGE, 4);
  game.screenshot(to / "knowledge_spread.png");
  game.closeBook();
  openAt(game, 0, UserCenter::DEVELOPERS);
  game.screenshot(to / "credits.png");
  const Pixels still = game.screenshot();
  // Only the size is checked. What the saved pictures show is left to whoever looks at them.
  EXPECT_EQ(std::pair(still.width, still.height), std::pair(1024, 768));
  game.closeBook();
}

}  // namespace
}  // namespace app
