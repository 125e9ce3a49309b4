#pragma once

// The user centre's achievements and collection cards as a player handles them: a card tapped and enlarged,
// the cover tapped beside it to close it.

#include "app/views/components/share/ShareView.h"
#include "app/views/global/books/userCenter/AchievementScreen.h"
#include "app/views/global/books/userCenter/CollectionScreen.h"
#include "app/views/global/books/userCenter/UserCenter.h"
#include "tests/app/Books.h"

namespace app {

inline Ref<UserCenter> userCentre(Game& game) { return game.find<UserCenter>("usercenter"); }

// The screen of the tab shown, when it is of that kind.
template <class Screen>
Ref<Screen> shownTab(Game& game) {
  const auto book = userCentre(game);
  return book ? std::dynamic_pointer_cast<Screen>(book->activeScreen()) : nullptr;
}

// On the cover, left of the band that keeps the card open, and in the band under the card, above the share
// bar.
inline constexpr Point besideTheCard{150, 384}, underTheCard{540, 615};

inline bool shareBarShown() { return ShareView::instance().visible(); }

// Taps grid card `card` of the achievements shown and waits until it has grown.
inline void enlargeAchievement(Game& game, int card) {
  const auto screen = shownTab<AchievementScreen>(game);
  ASSERT_TRUE(screen) << "not on the achievements";
  const Point at = centreOf(*screen->cards()[static_cast<std::size_t>(card)]);
  game.tap(at.x, at.y);
  ASSERT_TRUE(game.advanceUntil([&] { return screen->cardShown() && !screen->moving(); }, 2)) << "no card grows";
}

// Taps collection card `card` (its place in the grid) and waits until it has grown.
inline void enlargeCollectionCard(Game& game, int card) {
  const auto screen = shownTab<CollectionScreen>(game);
  ASSERT_TRUE(screen) << "not on the collection";
  const auto& picture = screen->pictures()[static_cast<std::size_t>(card)];
  ASSERT_TRUE(picture) << "no picture " << card;
  const Point at = centreOf(*picture);
  game.tap(at.x, at.y);
  ASSERT_TRUE(game.advanceUntil([&] { return screen->cardShown() && !screen->moving(); }, 2)) << "no card grows";
}

// Taps the cover beside the enlarged card, of either tab, and waits until it has shrunk away.
inline void closeEnlarged(Game& game) {
  game.tap(besideTheCard.x, besideTheCard.y);
  const auto gone = [&] {
    const auto achievements = shownTab<AchievementScreen>(game);
    const auto cards = shownTab<CollectionScreen>(game);
    return !(achievements && achievements->cardShown()) && !(cards && cards->cardShown());
  };
  EXPECT_TRUE(game.advanceUntil(gone, 2)) << "the card stays";
}

// The user centre from the top bar of the scene shown, as a player looks through it: the achievements, a
// swipe each way, a card enlarged and closed, the collection with a card enlarged, turned and closed, and the
// book closed. It carries on from any tab the book opens at.
inline void playUserCentre(Game& game) {
  game.tapBarButton("avatarButton");
  const auto book = std::dynamic_pointer_cast<UserCenter>(game.waitForBook());
  ASSERT_TRUE(book) << "no user centre";
  ASSERT_TRUE(game.advanceUntil([&] { return book->activeScreen() && !book->busy(); }, 5)) << "no tab";
  if (book->prevIndex != UserCenter::ACHIEVEMENTS) chooseTab(game, UserCenter::ACHIEVEMENTS);
  swipe(game, true);
  swipe(game, false);
  enlargeAchievement(game, 0);
  if (::testing::Test::HasFatalFailure()) return;
  closeEnlarged(game);
  chooseTab(game, UserCenter::COLLECTION);
  enlargeCollectionCard(game, 0);
  if (::testing::Test::HasFatalFailure()) return;
  game.advanceSeconds(CollectionShow::turnDelay + 2 * CollectionShow::halfTurn + 0.2);
  closeEnlarged(game);
  game.closeBook();
}

}  // namespace app
