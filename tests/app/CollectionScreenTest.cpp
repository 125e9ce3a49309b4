/*
 * Opens the user centre's collection tab with a chosen save and checks the grid of eighteen cards,
 * the enlarged card with its turning, and the records behind both. A save names the collected
 * cards, toCollection brings the game to the tab, and placeOf turns a card id into its place in
 * the grid. records(), pictures() and displayOrder share that place as their index. One enlarged
 * card serves all the pictures: it is filled anew at each opening, and a collected card turns by
 * itself after two seconds unless a tap comes first.
 */
#include <filesystem>

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "engine/core/Files.h"
#include "tests/app/Achievements.h"

namespace app {
namespace {

// A player at the opera's stand-in scene holding these cards.
Json::object_t holding(std::initializer_list<int> cards) {
  Json::object_t save{{"lastScene", "51"}};
  // Cards that are not listed get no entry at all, so an absent key has to count as not collected.
  for (const int id : cards) save[SOKey::cardCollected(std::to_string(id))] = true;
  return save;
}

// The user centre opened at the player's tab and turned to the collection.
Ref<CollectionScreen> toCollection(Game& game) {
  const auto book = std::dynamic_pointer_cast<UserCenter>(game.openBook(0, UserCenter::USER_INFO));
  // Null when another book or none came up; the tests stop on that with ASSERT_TRUE before they
  // use the screen.
  if (!book) return nullptr;
  // The tab is chosen only after the opening has ended. EXPECT is used because ASSERT cannot stand
  // in a function that returns a value.
  EXPECT_TRUE(game.advanceUntil([&] { return book->activeScreen() && !book->busy(); }, 2));
  chooseTab(game, UserCenter::COLLECTION);
  return shownTab<CollectionScreen>(game);
}

// The place in the grid of the card with that id.
int placeOf(int id) {
  // Use it for ids that are in the grid. For another one find gives the end, and the result is the
  // length of the list, one past the last place.
  const auto& order = CollectionScreen::displayOrder;
  return static_cast<int>(std::ranges::find(order, id) - order.begin());
}

TEST(CollectionScreen, ANewPlayerSeesEighteenCardsNotYetCollectedAndCardFourNeverShows) {
  // Card 4 is collected in this save and still changes nothing: it has no place, and the eighteen
  // others stay uncollected.
  Game game(holding({4}));
  game.start();
  const auto screen = toCollection(game);
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->records().size(), 18u);
  const auto unfinished = BooksManager::getTexture("card_collection_unfinish");
  for (int k = 0; k < 18; ++k) {
    SCOPED_TRACE(k);
    const auto& record = screen->records()[static_cast<std::size_t>(k)];
    EXPECT_EQ(record.id, std::to_string(CollectionScreen::displayOrder[static_cast<std::size_t>(k)]));
    EXPECT_NE(record.id, "4");
    EXPECT_FALSE(record.isCollected);
    EXPECT_EQ(screen->pictures()[static_cast<std::size_t>(k)]->texture(), unfinished);
    EXPECT_EQ(screen->pictures()[static_cast<std::size_t>(k)]->scaleX(), 0.8);
  }
  game.closeBook();
}

TEST(CollectionScreen, CollectedCardsShowTheirOwnPicturesInRowsOfThreeAPage) {
  Game game(holding({0, 16, 3, 15}));
  game.start();
  const auto screen = toCollection(game);
  ASSERT_TRUE(screen);
  const auto& pictures = screen->pictures();
  for (const int id : {0, 16, 3, 15}) {
    const int k = placeOf(id);
    EXPECT_TRUE(screen->records()[static_cast<std::size_t>(k)].isCollected) << id;
    EXPECT_EQ(pictures[static_cast<std::size_t>(k)]->texture(),
              BooksManager::getTexture("card_collection_" + std::to_string(id)));
  }
  // Three on the left page, the next three on the right, three rows in all.
  EXPECT_LT(pictures[2]->x() + pictures[2]->width(), 484);
  // Six cards make a row across both pages, so row r starts at index 6r: 6 stands under 0, and 17,
  // the last of the third row, under 5 and 11. The pages meet at x = 484.
  EXPECT_GE(pictures[3]->x(), 484);
  EXPECT_EQ(pictures[3]->y(), pictures[0]->y());
  EXPECT_EQ(pictures[6]->x(), pictures[0]->x());
  EXPECT_GT(pictures[6]->y(), pictures[0]->y());
  EXPECT_EQ(pictures[17]->x(), pictures[5]->x());
  EXPECT_GT(pictures[17]->y(), pictures[11]->y());
  EXPECT_LT(pictures[17]->y() + pictures[17]->height(), 664);
  game.closeBook();
}

TEST(CollectionScreen, ACollectedCardTurnsTwoSecondsAfterItOpensOrAtOnceWhenTappedAndAtEveryTap) {
  Game game(holding({1}));
  game.start();
  const auto screen = toCollection(game);
  ASSERT_TRUE(screen);
  const int k = placeOf(1);

  // Left alone.
  const double opened = game.seconds();
  // The time was read before the card was enlarged, so the two seconds below include its growing.
  enlargeCollectionCard(game, k);
  const auto card = screen->card();
  EXPECT_THAT(card->getBounds(MC::instance().main.get()).center().x, ::testing::DoubleNear(512, 1e-6));
  // 38 points above the middle of the screen: a background 500 high would stand at 134 - 38 = 96.
  EXPECT_EQ(card->y(), (768 - card->background()->height()) / 2 - 38);
  EXPECT_EQ(card->background()->texture(), BooksManager::getTexture("background_collection_1"));
  EXPECT_EQ(card->bottomLine()->text(), screen->records()[static_cast<std::size_t>(k)].name);
  EXPECT_EQ(card->bottomLine()->format().size, 30);
  ASSERT_TRUE(card->icon());
  EXPECT_TRUE(card->icon()->visible());
  EXPECT_EQ(card->icon()->texture(), BooksManager::getTexture("icon_collection_1"));
  EXPECT_DOUBLE_EQ(card->icon()->getBounds(card.get()).center().y, CollectionShow::iconCentre);
  EXPECT_FALSE(card->backText()->visible());
  EXPECT_TRUE(shareBarShown());
  (void)game.advanceUntil([&] { return card->turning(); }, 3);
  EXPECT_NEAR(game.seconds() - opened, 2, 0.1);
  // A turn takes about a second; 1.05 s sees it finished.
  game.advanceSeconds(1.05);
  EXPECT_FALSE(card->turning());
  EXPECT_TRUE(card->isBack());
  EXPECT_EQ(card->scaleX(), 1);
  // Front and back share one card: the icon and the back text swap their visibility when it turns.
  EXPECT_FALSE(card->icon()->visible());
  EXPECT_TRUE(card->backText()->visible());
  EXPECT_EQ(card->backText()->text(), screen->records()[static_cast<std::size_t>(k)].content);
  EXPECT_EQ(card->backText()->format().hAlign, HAlign::Left);
  closeEnlarged(game);

  // Tapped before its time, and again.
  enlargeCollectionCard(game, k);
  // The same card object as before, which was closed with its back showing, so opening has to
  // reset it.
  EXPECT_FALSE(card->isBack()) << "every showing starts on the front";
  const Point middle = centreOf(*card);
  game.tap(middle.x, middle.y);
  EXPECT_TRUE(card->turning());
  // If this tap counted, the card would not be on its back when the first turn is over.
  game.tap(middle.x, middle.y);
  game.advanceSeconds(1.05);
  EXPECT_TRUE(card->isBack()) << "a tap during a turn is none";
  // Together with the turn this makes 2.55 s since the tap, past the two seconds after which the
  // card would have turned by itself. The tap has to cancel that, or the card would go back to its
  // front.
  game.advanceSeconds(1.5);
  EXPECT_FALSE(card->turning()) << "the turn of its own does not follow";
  EXPECT_TRUE(card->isBack());
  game.tap(middle.x, middle.y);
  game.advanceSeconds(1.05);
  EXPECT_FALSE(card->isBack());
  EXPECT_TRUE(screen->cardShown());
  closeEnlarged(game);
  game.closeBook();
}

TEST(CollectionScreen, ACardOpenedSoonAfterAnotherWasClosedTurnsTwoSecondsAfterItsOwnOpening) {
  Game game(holding({0, 1}));
  game.start();
  const auto screen = toCollection(game);
  ASSERT_TRUE(screen);
  enlargeCollectionCard(game, placeOf(0));
  // Closes the first card with about 1.5 s left on its timer, so that a timer left running would
  // go off while the second card is shown.
  game.advanceSeconds(0.5);
  closeEnlarged(game);
  const double opened = game.seconds();
  enlargeCollectionCard(game, placeOf(1));
  const auto card = screen->card();
  EXPECT_EQ(card->id(), "1");
  // The first card's time has come and gone.
  game.advanceSeconds(1.5);
  EXPECT_FALSE(card->turning());
  EXPECT_FALSE(card->isBack());
  (void)game.advanceUntil([&] { return card->turning(); }, 2);
  // Measured from the second opening, so the new card gets its full two seconds and not the rest
  // of the first one's.
  EXPECT_NEAR(game.seconds() - opened, 2, 0.1);
  game.advanceSeconds(1.1);
  EXPECT_TRUE(card->isBack());
  closeEnlarged(game);
  game.closeBook();
}

TEST(CollectionScreen, ACardNotYetCollectedTellsHowToEarnItAndIgnoresTaps) {
  Game game(holding({}));
  game.start();
  const auto screen = toCollection(game);
  ASSERT_TRUE(screen);
  const int k = placeOf(7);
  enlargeCollectionCard(game, k);
  const auto card = screen->card();
  EXPECT_FALSE(card->collected());
  EXPECT_FALSE(shareBarShown());
  // The background of the uncollected state does not follow the id: card 7 gets number 0 here, as
  // card 16 does with the short table below.
  EXPECT_EQ(card->background()->texture(), BooksManager::getTexture("background_collection_0"));
  // The bottom line has two uses: the name at size 30 on a collected card, the way to earn it at
  // size 22 on the others.
  EXPECT_EQ(card->bottomLine()->text(), screen->records()[static_cast<std::size_t>(k)].explain);
  EXPECT_EQ(card->bottomLine()->format().size, 22);
  // Passes when there is no icon as well as when there is a hidden one, since the card may have
  // been used before.
  EXPECT_FALSE(card->icon() && card->icon()->visible());
  const Point middle = centreOf(*card);
  game.tap(middle.x, middle.y);
  game.advanceFrames(1);
  EXPECT_FALSE(card->turning());
  // Longer than the two seconds of a collected card, so no turn of its own is pending either.
  game.advanceSeconds(3);
  EXPECT_FALSE(card->turning());
  EXPECT_FALSE(card->isBack());
  EXPECT_TRUE(screen->cardShown());
  closeEnlarged(game);
  game.closeBook();
}

TEST(CollectionScreen, TheCoverClosesTheCardOnlyOutsideTheBandAndTheBarGoesWithIt) {
  Game game(holding({2}));
  game.start();
  const auto screen = toCollection(game);
  ASSERT_TRUE(screen);
  const int k = placeOf(2);
  const Point grid = centreOf(*screen->pictures()[static_cast<std::size_t>(k)]);
  game.tap(grid.x, grid.y);
  game.advanceFrames(1);
  EXPECT_TRUE(screen->moving());
  EXPECT_FALSE(screen->card()->touchable()) << "it takes no touches while it grows";
  // Comes while the card is still growing and has to be lost, not kept and acted on later.
  game.tap(besideTheCard.x, besideTheCard.y);
  ASSERT_TRUE(game.advanceUntil([&] { return !screen->moving(); }, 1));
  EXPECT_TRUE(screen->cardShown()) << "touches on the cover wait until the card has grown";
  EXPECT_TRUE(shareBarShown());
  // Two points inside the band, one below the card and one above. The wait after each tap is
  // longer than the 0.35 s a closing takes, so a closing would be seen.
  for (const Point stays : {underTheCard, Point{540, 60}}) {
    game.tap(stays.x, stays.y);
    game.advanceSeconds(0.4);
    EXPECT_TRUE(screen->cardShown()) << stays.x << ", " << stays.y;
  }
  game.tap(900, 400);
  // The bar goes at the tap itself, before the card has finished shrinking.
  EXPECT_FALSE(shareBarShown());
  game.advanceSeconds(0.35);
  EXPECT_FALSE(screen->cardShown());
  // Back at its picture, small and clear, and the grid takes taps again.
  EXPECT_EQ(screen->card()->alpha(), 0);
  // The closed card is kept, clear and at scale 0.3, and grows again from there at the next
  // opening.
  EXPECT_EQ(screen->card()->scaleX(), 0.3);
  enlargeCollectionCard(game, k);
  EXPECT_TRUE(screen->cardShown());
  // Closing the book under the card takes the bar away with it.
  BooksManager::closeCtrBook();
  game.advanceFrames(2);
  EXPECT_FALSE(shareBarShown());
  EXPECT_FALSE(game.find("collectionPopUp"));
}

TEST(CollectionScreen, ACardTheTableLacksOrHoldsInAnotherFormHasNoTextsAndIsNotCollected) {
  // recordOf takes the collected mark from the running game's save, so a game is needed although
  // the table is passed in. Cards 0, 1 and 2 are collected, which makes a false mark in the cases
  // below the table's doing.
  Game game(holding({0, 1, 2}));
  game.start();
  const Json table = Json::parse(R"({"source": [
      {"name": "龙袍", "explain": "帮皇帝穿对衣服", "content": "正文"},
      {"name": 7, "explain": ["x"], "content": "正文"},
      "not a card",
      null]})");
  struct Case {
    const char* what;
    Json collection;
    int id;
    CollectionVO expected;
  };
  const Case cases[] = {
      {"a whole card", table, 0, {"0", "正文", "龙袍", "帮皇帝穿对衣服", true}},
      {"texts of other types", table, 1, {"1", "正文", "", "", true}},
      {"an entry that is no object", table, 2, {"2", "", "", "", false}},
      {"a null entry", table, 3, {"3", "", "", "", false}},
      {"past the end", table, 18, {"18", "", "", "", false}},
      {"a source that is no list", Json::parse(R"({"source": {"0": {}}})"), 0, {"0", "", "", "", false}},
      {"no table", Json(), 0, {"0", "", "", "", false}},
  };
  // A text of another type becomes empty by itself: entry 1 loses its name and explanation but
  // keeps its content and its mark. An entry that is no object loses everything, even the mark:
  // card 2 is in the save and still reads as not collected. A missing table or a source that is no
  // list does the same to card 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CollectionVO record = CollectionScreen::recordOf(c.collection, c.id);
    EXPECT_EQ(record.id, c.expected.id);
    EXPECT_EQ(record.name, c.expected.name);
    EXPECT_EQ(record.explain, c.expected.explain);
    EXPECT_EQ(record.content, c.expected.content);
    EXPECT_EQ(record.isCollected, c.expected.isCollected);
  }
}

TEST(CollectionScreen, AShortTableLeavesTheMissingCardsUncollectedAndBlank) {
  // Declared before the game and so removed after it, which keeps the files in place as long as
  // the game runs.
  const TempFolder folder;
  const auto pack = folder.path() / "app";
  // The whole pack is copied because the game needs the rest of it; the collection table alone is
  // replaced, with two entries for ids 0 and 1.
  std::filesystem::copy(engine::testing::standInPack(), pack, std::filesystem::copy_options::recursive);
  std::filesystem::remove(pack / "json/collection.json");
  ASSERT_TRUE(writeFileAtomically(pack / "json/collection.json",
                                  R"({"source": [{"name": "龙袍", "explain": "帮皇帝穿对衣服", "content": "正文"},
                                                 {"name": "又日新匾", "explain": "拼好牌匾", "content": "正文"}]})"));
  Game game(holding({0, 16, 5}), {.assets = pack});
  game.start();
  const auto screen = toCollection(game);
  ASSERT_TRUE(screen);
  const auto unfinished = BooksManager::getTexture("card_collection_unfinish");
  EXPECT_EQ(screen->pictures()[0]->texture(), BooksManager::getTexture("card_collection_0"));
  // Both are in the save but beyond the two entries, and a card without an entry is shown as not
  // collected.
  for (const int id : {16, 5}) {
    EXPECT_FALSE(screen->records()[static_cast<std::size_t>(placeOf(id))].isCollected) << id;
    EXPECT_EQ(screen->pictures()[static_cast<std::size_t>(placeOf(id))]->texture(), unfinished) << id;
  }
  enlargeCollectionCard(game, placeOf(16));
  const auto card = screen->card();
  // Opens like any uncollected card, with an empty line where the way to earn it would stand.
  EXPECT_EQ(card->background()->texture(), BooksManager::getTexture("background_collection_0"));
  EXPECT_EQ(card->bottomLine()->text(), "");
  EXPECT_FALSE(shareBarShown());
  closeEnlarged(game);
  game.closeBook();
}

}  // namespace
}  // namespace app
