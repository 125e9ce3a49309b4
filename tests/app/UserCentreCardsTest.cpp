/*
 * Follows achievements and collection cards from the save to their display in the user centre. The
 * first test earns them by playing a scene, then opens the book and walks through both tabs. The
 * second writes them straight into the save and takes pictures of the grids and the enlarged
 * cards. In both, an enlarged card has to be closed before the next tab is chosen.
 */
#include <cstdlib>
#include <filesystem>

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "tests/app/Achievements.h"
#include "tests/app/Scene41.h"

namespace app {
namespace {

// What the morning court earns, found in the user centre as a player looks for it: the achievement on the
// second spread, the card in the collection, each enlarged and offered for sharing, the card turned over.
TEST(UserCentreCards, WhatASceneEarnsShowsEarnedEnlargedAndSharedAndTheCardTurns) {
  Game game(Json::object_t{{"lastScene", "41"}});
  game.start();
  playScene41(game);
  // A fatal failure inside playScene41 ends only that helper, so the test has to ask for it and
  // stop here itself.
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_EQ(SOService::instance().getSO(SOKey::achieve(21)), Json(true));
  ASSERT_EQ(SOService::instance().getSO(SOKey::cardCollected("9")), Json(true));

  game.tapBarButton("avatarButton");
  const auto book = std::dynamic_pointer_cast<UserCenter>(game.waitForBook());
  ASSERT_TRUE(book);
  ASSERT_TRUE(game.advanceUntil([&] { return book->activeScreen() && !book->busy(); }, 2));
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  auto achievements = shownTab<AchievementScreen>(game);
  ASSERT_TRUE(achievements);
  // Achievement 21 is the nineteenth entry: the first card of the second spread.
  swipe(game, true);
  // cards() holds the cards of the spread on show, not the whole list: 18 entries fill the first
  // spread, so after the swipe index 0 is the nineteenth.
  const auto& earned = achievements->cards()[0];
  ASSERT_TRUE(earned->data());
  EXPECT_EQ(earned->data()->title, "勤政爱民");
  EXPECT_TRUE(earned->achieved());
  // The neighbour was not earned, which rules out a spread that shows everything as achieved.
  EXPECT_FALSE(achievements->cards()[1]->achieved());
  enlargeAchievement(game, 0);
  EXPECT_TRUE(achievements->largeCard()->achieved());
  EXPECT_TRUE(shareBarShown());
  closeEnlarged(game);
  EXPECT_FALSE(shareBarShown());

  chooseTab(game, UserCenter::COLLECTION);
  const auto cards = shownTab<CollectionScreen>(game);
  ASSERT_TRUE(cards);
  // Grid places and card ids differ, so the id is checked before the place is used.
  const int place = 11;  // card 9's place in the display order
  ASSERT_EQ(cards->records()[place].id, "9");
  EXPECT_TRUE(cards->records()[place].isCollected);
  EXPECT_EQ(cards->pictures()[place]->texture(), BooksManager::getTexture("card_collection_9"));
  enlargeCollectionCard(game, place);
  EXPECT_TRUE(shareBarShown());
  const auto card = cards->card();
  // Nobody has touched the card yet: it turns to its back by itself after a while. The tap below
  // then turns it to the front again.
  EXPECT_TRUE(game.advanceUntil([&] { return card->isBack() && !card->turning(); }, 4)) << "it never turns";
  const Point middle = centreOf(*card);
  game.tap(middle.x, middle.y);
  game.advanceSeconds(1.1);
  EXPECT_FALSE(card->isBack());
  closeEnlarged(game);
  EXPECT_FALSE(shareBarShown());
  game.closeBook();
  EXPECT_TRUE(game.find("module4/next")) << "the scene's end waits beneath";
}

// Set BOOKS_SCREENSHOTS to a folder to keep them.
TEST(UserCentreCards, ScreenshotsOfBothGridsAndOfEnlargedCards) {
  Json::object_t save{{"lastScene", "51"}};
  for (const int n : {0, 1, 2, 3, 4, 6, 10, 13, 21}) save[SOKey::achieve(n)] = true;
  for (const int id : {0, 1, 2, 16, 3, 9}) save[SOKey::cardCollected(std::to_string(id))] = true;
  Game game(save, {.size = {1024, 768}, .renderer = RendererKind::Software});
  game.start();
  const char* folder = std::getenv("BOOKS_SCREENSHOTS");
  // Without the variable the pictures go to the test's temporary folder, so they are taken in
  // every run and the whole path is exercised.
  const std::filesystem::path to(folder ? folder : ::testing::TempDir());
  game.openBook(0, UserCenter::USER_INFO);
  game.advanceSeconds(0.5);
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  game.screenshot(to / "achievements.png");
  enlargeAchievement(game, 3);
  game.screenshot(to / "achievement_enlarged.png");
  closeEnlarged(game);
  chooseTab(game, UserCenter::COLLECTION);
  game.screenshot(to / "collection.png");
  enlargeCollectionCard(game, 0);
  game.screenshot(to / "card_front.png");
  // Gives the enlarged card time to turn over by itself before its back is pictured.
  game.advanceSeconds(3.2);
  game.screenshot(to / "card_back.png");
  closeEnlarged(game);
  enlargeCollectionCard(game, 17);
  game.screenshot(to / "card_uncollected.png");
  // Without a path the screenshot comes back as pixels. Its size is checked here; the saved
  // pictures are for the eye.
  const Pixels still = game.screenshot();
  EXPECT_EQ(std::pair(still.width, still.height), std::pair(1024, 768));
  closeEnlarged(game);
  game.closeBook();
}

}  // namespace
}  // namespace app
