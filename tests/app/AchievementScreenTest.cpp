/*
 * Plays the achievements tab of the user centre in a running game, from saves built to hold chosen
 * achievements. The helpers build such a save, open the book at the tab and read back which
 * picture was shared or which banners came down. The tests then swipe, tap and step frames, and
 * compare the cards with the screen's entries. Timing matters throughout, as many checks hold only
 * once an animation or a page turn has ended. Two tests also catch birds in a scene, because one
 * achievement depends on having them all.
 */
#include <fstream>

#include "app/models/AchieveVO.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/components/SoftPaperAnimation.h"
#include "app/views/components/share/ShareVO.h"
#include "engine/display/TextField.h"
#include "tests/app/Achievements.h"
#include "tests/app/Scene41.h"

namespace app {
namespace {

using Labels = std::pair<std::string, std::string>;

// The numbers of every achievement there is, in the table's order.
std::vector<int> defined() {
  // The table has empty slots, so an achievement's number is not always its place among the
  // entries: number 33 is the 28th entry, at index 27.
  std::vector<int> numbers;
  for (int n = 0; n < AchieveVO::count; ++n) {
    if (AchieveVO::achieveList[static_cast<std::size_t>(n)]) numbers.push_back(n);
  }
  return numbers;
}

// A player at the opera's stand-in scene who has earned every achievement but those named.
Json::object_t earnedAllBut(std::initializer_list<int> missing) {
  // Only earned achievements get a key. A missing one is left out of the save altogether rather
  // than stored as false.
  Json::object_t save{{"lastScene", "51"}, {SOKey::isFirstAchieve, true}};
  for (const int n : defined()) {
    if (std::ranges::find(missing, n) == missing.end()) save[SOKey::achieve(n)] = true;
  }
  return save;
}

// The user centre opened at the player's tab and turned to the achievements.
Ref<AchievementScreen> toAchievements(Game& game) {
  // Gives null when another book opens, so callers assert on the result before using it.
  const auto book = std::dynamic_pointer_cast<UserCenter>(game.openBook(0, UserCenter::USER_INFO));
  if (!book) return nullptr;
  // The tab can be chosen only once the first screen is up and the book has stopped moving. This
  // is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(game.advanceUntil([&] { return book->activeScreen() && !book->busy(); }, 2));
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  return shownTab<AchievementScreen>(game);
}

Labels labels(const AchievementScreen& screen) {
  return {screen.labels().left()->text(), screen.labels().right()->text()};
}

// The picture of the last share sent from the bar.
std::string lastSharedPicture(Game& game) {
  // The outbox holds one JSON object a line, the newest at the end. When nothing was shared, or
  // there is no file, the loop reads no line and the result is an empty string.
  std::ifstream outbox(game.dataDir() / "share-outbox.jsonl");
  std::string line, last;
  while (std::getline(outbox, line)) last = line;
  if (last.empty()) return "";
  return asText(fieldOf(Json::parse(last), "imageUrl"));
}

// Every achievement banner that comes down on the open user centre.
struct Banners {
  // The hook looks at the book's children after each frame and keeps a pointer to this object, so
  // it must be cleared before the object goes if more frames are to run.
  explicit Banners(Game& game) {
    game.setAfterFrame([&game, this] {
      const auto book = userCentre(game);
      if (!book) return;
      for (const auto& child : book->children()) {
        if (child->name() != "achieveBanner") continue;
        // A banner stays up for many frames and must count once. An expired entry locks to null,
        // which never equals a live child, so a later banner is still added.
        if (std::ranges::none_of(seen, [&](const Weak<DisplayObject>& one) { return one.lock() == child; }))
          seen.push_back(child);
      }
    });
  }
  // Weak, so that recording a banner does not keep it alive; the size still counts those that have
  // gone.
  std::vector<Weak<DisplayObject>> seen;
};

// A spread has 18 cards, 0 to 8 on the left page and 9 to 17 on the right. With 28 entries the
// second spread holds entries 18 to 27: nine fill the left page and the tenth sits alone on card
// 9.
TEST(AchievementScreen, TwentyEightEntriesFillTwoSpreadsTheFinalOneAloneOnTheRight) {
  Game game(earnedAllBut({}));
  game.start();
  const auto screen = toAchievements(game);
  ASSERT_TRUE(screen);
  const auto& entries = screen->entries();
  ASSERT_EQ(entries.size(), 28u);
  EXPECT_EQ(screen->spreads(), 2);
  EXPECT_EQ(labels(*screen), Labels("1 / 4", "2 / 4"));
  // Compares titles rather than positions, because the same 18 cards are filled anew for each
  // spread: card 9 shows entry 9 on the first spread and entry 27 on the second.
  const auto shows = [&](int card, std::size_t entry) {
    const auto& icon = *screen->cards()[static_cast<std::size_t>(card)];
    return icon.visible() && icon.data() && icon.data()->title == entries[entry].title;
  };
  for (int card = 0; card < 18; ++card) EXPECT_TRUE(shows(card, static_cast<std::size_t>(card))) << card;
  // Three rows of three a page, row by row.
  const auto& cards = screen->cards();
  // The left page's last card ends before x 484 and the right page's first begins there or beyond,
  // so no card straddles the two pages.
  EXPECT_LT(cards[8]->x() + cards[8]->width(), 484);
  EXPECT_GE(cards[9]->x(), 484);
  EXPECT_EQ(cards[1]->y(), cards[0]->y());
  EXPECT_GT(cards[3]->y(), cards[0]->y());
  EXPECT_EQ(cards[3]->x(), cards[0]->x());
  EXPECT_EQ(cards[12]->x(), cards[9]->x());

  swipe(game, true);
  EXPECT_EQ(screen->crtPage(), 1);
  EXPECT_EQ(labels(*screen), Labels("3 / 4", "4 / 4"));
  for (int card = 0; card < 9; ++card) EXPECT_TRUE(shows(card, 18 + static_cast<std::size_t>(card))) << card;
  EXPECT_TRUE(shows(9, 27));
  EXPECT_EQ(cards[9]->data()->title, "赫赫有名");
  for (int card = 10; card < 18; ++card) EXPECT_FALSE(cards[static_cast<std::size_t>(card)]->visible()) << card;

  const auto book = userCentre(game);
  swipe(game, true);
  EXPECT_EQ(screen->crtPage(), 1) << "past the last spread";
  // A swipe with nowhere to go must not start a page turn, which would leave the book's overlay
  // showing.
  EXPECT_FALSE(book->overlay()->visible());
  swipe(game, false);
  EXPECT_EQ(screen->crtPage(), 0);
  EXPECT_TRUE(shows(9, 9));
  swipe(game, false);
  EXPECT_EQ(screen->crtPage(), 0) << "before the first spread";
  game.closeBook();
}

TEST(AchievementScreen, TheFinalAchievementIsDueExactlyWhenEveryOtherIsEarnedAndShowsAsEarnedThen) {
  struct Case {
    const char* player;
    Json::object_t save;
    bool due, finalShownEarned;
  };
  // Number 33 is the final achievement and 30 the one for all birds. With 33 alone missing it
  // falls due; with any other missing as well it does not, and once it is earned it is not due
  // again.
  const Case cases[] = {
      {"new", {{"lastScene", "51"}}, false, false},
      {"all but the final", earnedAllBut({33}), true, true},
      {"all but the birds", earnedAllBut({30, 33}), false, false},
      {"all but the first", earnedAllBut({0, 33}), false, false},
      {"every one", earnedAllBut({}), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    Game game(c.save);
    game.start();
    const auto screen = toAchievements(game);
    ASSERT_TRUE(screen);
    // The flag is read after the turn onto the tab, which is when the screen decides whether the
    // final achievement is due.
    EXPECT_EQ(*AchievementScreen::showAchieveAction, c.due);
    EXPECT_EQ(screen->entries().back().entry.earned, c.finalShownEarned ? 1 : 0);
    swipe(game, true);
    // The final entry, index 27, lies on card 9 of the second spread, hence the swipe before it.
    const auto& final = screen->cards()[9];
    EXPECT_EQ(final->achieved(), c.finalShownEarned);
    EXPECT_EQ(final->picture()->texture(),
              BooksManager::getTexture(c.finalShownEarned ? "achievement_card_finish" : "achievement_card_unfinish"));
    EXPECT_EQ(final->titleText()->format().color, c.finalShownEarned ? 0xFFE185u : 0xFFFCEEu);
    game.closeBook();
  }
}

TEST(AchievementScreen, ATapEnlargesACardAndOnlyATouchOnTheCoverOutsideTheBandClosesIt) {
  Game game(earnedAllBut({}));
  game.start();
  const auto screen = toAchievements(game);
  ASSERT_TRUE(screen);
  const auto& card = screen->cards()[4];
  const Point middle = centreOf(*card);
  struct Move {
    double by;
    bool opens;
  };
  // The offsets 0.6 and 0.8 make a slanting move exactly `by` long: 21 gives (12.6, 16.8), whose
  // length is 21. A finger may wander 20 and still tap; 21 is too far.
  for (const auto [by, opens] : {Move{21, false}, Move{20, true}, Move{0, true}}) {
    SCOPED_TRACE(by);
    game.drag({middle, {middle.x + by * 0.6, middle.y + by * 0.8}});
    game.advanceFrames(1);
    EXPECT_EQ(screen->cardShown(), opens);
    EXPECT_EQ(screen->moving(), opens) << "it grows";
    if (!opens) continue;
    const auto& large = screen->largeCard();
    EXPECT_EQ(large->form(), AchieveIcon::LARGE);
    EXPECT_EQ(large->data(), card->data());
    // Touches on the cover wait until the card has grown.
    game.tap(besideTheCard.x, besideTheCard.y);
    ASSERT_TRUE(game.advanceUntil([&] { return !screen->moving(); }, 1));
    EXPECT_TRUE(screen->cardShown());
    EXPECT_THAT(large->getBounds(MC::instance().main.get()).center(), NearPoint(Point{512, 354}));
    EXPECT_EQ(large->scaleX(), 1);
    EXPECT_EQ(large->alpha(), 1);
    EXPECT_EQ(large->howToText()->text(), screen->entries()[4].entry.howTo);
    EXPECT_TRUE(shareBarShown());

    // Three places that must keep the card open: the band below the card, the band above it, and
    // the card itself. Half a second is longer than the 0.35 s a card takes to shrink, so a wrong
    // close would show.
    for (const Point stays : {underTheCard, Point{540, 60}, centreOf(*large)}) {
      game.tap(stays.x, stays.y);
      game.advanceSeconds(0.5);
      EXPECT_TRUE(screen->cardShown()) << stays.x << ", " << stays.y;
    }
    EXPECT_TRUE(shareBarShown());
    game.tap(besideTheCard.x, besideTheCard.y);
    // The share bar goes with the touch itself, while the card still needs its 0.35 s to shrink
    // back to its place in the grid.
    EXPECT_FALSE(shareBarShown());
    game.advanceSeconds(0.35);
    EXPECT_FALSE(screen->cardShown());
    EXPECT_THAT(large->getBounds(MC::instance().main.get()).center(), NearPoint(centreOf(*card)));
  }
  // A touch that begins on the large card is none of the cover's, wherever it ends.
  enlargeAchievement(game, 4);
  const Point onCard = centreOf(*screen->largeCard());
  // The middle point lies off the card and the last one on the cover, where a tap would close it.
  // Only the starting point keeps it open.
  game.drag({onCard, {onCard.x - 200, onCard.y}, besideTheCard});
  game.advanceSeconds(0.5);
  EXPECT_TRUE(screen->cardShown());
  // A swipe over the cover turns no page; it ends beside the card, which closes it.
  game.drag({{950, 400}, {550, 400}, {150, 400}});
  game.advanceSeconds(0.5);
  EXPECT_EQ(screen->crtPage(), 0);
  EXPECT_FALSE(userCentre(game)->busy());
  EXPECT_FALSE(screen->cardShown());
  // Right of the band, a touch closes it too.
  enlargeAchievement(game, 4);
  game.tap(900, 384);
  game.advanceSeconds(0.35);
  EXPECT_FALSE(screen->cardShown());
  game.closeBook();
}

TEST(AchievementScreen, AnEarnedCardSharesByItsPlaceOnItsSpreadAndAnUnearnedOneOffersNoShare) {
  Game game(earnedAllBut({4}));
  game.start();
  const auto screen = toAchievements(game);
  ASSERT_TRUE(screen);
  struct Case {
    int spread, card;
    const char* key;
  };
  // The key is the card's place on the spread plus one, not the achievement's number: card 0 gives
  // achieve/1 on both spreads, though it shows entry 0 on one and entry 18 on the other.
  for (const auto [spread, card, key] : {Case{0, 0, "achieve/1"}, Case{0, 3, "achieve/4"}, Case{1, 0, "achieve/1"},
                                         Case{1, 9, "achieve/10"}}) {
    SCOPED_TRACE(key);
    if (screen->crtPage() != spread) swipe(game, spread > screen->crtPage());
    ASSERT_EQ(screen->crtPage(), spread);
    enlargeAchievement(game, card);
    ASSERT_TRUE(shareBarShown());
    game.tap("shareView/sina");
    game.advanceFrames(1);
    EXPECT_EQ(lastSharedPicture(game), ShareVO::getIMG2(key));
    EXPECT_TRUE(screen->cardShown()) << "a share leaves the card open";
    closeEnlarged(game);
  }
  // The last case left the second spread showing, and the unearned card is on the first.
  swipe(game, false);
  // Achievement 4 is the fifth entry.
  const auto& unearned = screen->cards()[4];
  EXPECT_FALSE(unearned->achieved());
  enlargeAchievement(game, 4);
  EXPECT_FALSE(shareBarShown());
  EXPECT_EQ(screen->largeCard()->picture()->texture(), BooksManager::getTexture("achievement_card_unfinish_big"));
  closeEnlarged(game);

  // The book closed under an earned card takes the bar away with it.
  enlargeAchievement(game, 0);
  EXPECT_TRUE(shareBarShown());
  BooksManager::closeCtrBook();
  game.advanceFrames(2);
  EXPECT_FALSE(shareBarShown());
  EXPECT_FALSE(game.find("achievePopUp"));
}

// The morning court's bird is the last of the thirteen: once its card has closed the scene grants the
// achievement for all birds, and the next turn onto the achievements grants the final one.
TEST(AchievementScreen, TheThirteenthBirdEarnsItsAchievementAndTheNextTurnOntoTheTabTheFinalOne) {
  // Leaves three to earn, in this order: 30 with the last bird, 21 in the course of the scene, and
  // 33 once all the others are in.
  Json::object_t save = earnedAllBut({21, 30, 33});
  save["lastScene"] = "41";
  for (const auto& key : {SOKey::firstBird, SOKey::isFirstBird, SOKey::firstCard}) save[key] = true;
  // Marks all birds but this scene's as caught, so the one catch here completes the set.
  for (int bird = 0; bird < DurvanScene::BIRDS; ++bird) {
    if (bird != Scene41::BIRD) save[SOKey::birdCatched(bird)] = true;
  }
  Game game(save);
  game.start();
  const auto scene = courtScene();
  ASSERT_TRUE(scene);
  const std::string allBirds = SOKey::achieve(DurvanScene::ALL_BIRDS_ACHIEVEMENT);
  tapThroughCourtDialogue(game, *scene);
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("scene41/bird") != nullptr; }, 15)) << "no bird";
  const auto flyer = game.find<DurvanBird>("scene41/bird");
  game.advanceSeconds(0.5);
  const Point at = centreOf(*flyer->bird);
  game.tap(at.x, at.y);
  game.advanceSeconds(1.2);
  EXPECT_EQ(SOService::instance().getSO(SOKey::birdCatched(Scene41::BIRD)), Json(true));
  // The catch itself is saved at once, but the achievement waits for the card to close, so the two
  // are checked on either side of that tap.
  EXPECT_TRUE(SOService::instance().getSO(allBirds).is_null()) << "before its card has closed";
  const Point close = centreOf(*flyer->close);
  game.tap(close.x, close.y);
  ASSERT_TRUE(game.advanceUntil([&] { return !flyer->parent(); }, 2)) << "the card stays";
  game.advanceFrames(1);
  EXPECT_EQ(SOService::instance().getSO(allBirds), Json(true));
  const auto banner = game.find<Sprite>("scene41/achieveBanner");
  ASSERT_TRUE(banner);
  // The caption is the banner's topmost child, hence the last index.
  const auto text = std::dynamic_pointer_cast<TextField>(banner->getChildAt(banner->numChildren() - 1));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "恭喜您获得成就: 眼疾手快");
  game.advanceSeconds(3);
  playScene41(game);
  // A fatal failure inside a helper returns only from the helper, so the test has to look for one
  // itself before going on.
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(SOService::instance().getSO(SOKey::achieve(21)), Json(true));

  // Set before the book opens, so that a banner shown by the opening alone would be recorded too.
  Banners banners(game);
  game.tapBarButton("avatarButton");
  const auto book = std::dynamic_pointer_cast<UserCenter>(game.waitForBook());
  ASSERT_TRUE(book);
  ASSERT_TRUE(game.advanceUntil([&] { return book->activeScreen() && !book->busy(); }, 2));
  EXPECT_TRUE(banners.seen.empty());
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  EXPECT_TRUE(*AchievementScreen::showAchieveAction);
  EXPECT_EQ(SOService::instance().getSO(SOKey::achieve(33)), Json(true));
  game.advanceSeconds(0.6);
  ASSERT_EQ(banners.seen.size(), 1u);
  // Neither turning pages nor leaving the tab and coming back may bring the banner down a second
  // time, so the count is still one after three more seconds.
  swipe(game, true);
  swipe(game, false);
  chooseTab(game, UserCenter::COLLECTION);
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  EXPECT_FALSE(*AchievementScreen::showAchieveAction) << "every one is earned now";
  game.advanceSeconds(3);
  EXPECT_EQ(banners.seen.size(), 1u);
  // Closing the book runs more frames, so the hook is taken off first.
  game.setAfterFrame({});
  game.closeBook();
}

// A bare scene over a loading page whose bird flies, with the two pictures the module loads for it.
Ref<DurvanScene> birdScene(Game& game, int bird) {
  // The scene is added to the host by hand, with its own store loaded beforehand. The name given
  // to it is the first part of the paths by which the test finds its bird and banner.
  game.toLoadingPage();
  const auto store = make<AssetStore>();
  store->enqueue("assets/global/handbook/bird_collection_" + std::to_string(bird) + ".png");
  store->enqueue("assets/global/handbook/mainUI/background_2.png");
  store->loadQueue({});
  game.advanceFrames(1);
  const auto scene = game.host()->addChild(make<DurvanScene>(store));
  scene->setName("birdScene");
  scene->setBirdIndex(bird);
  return scene;
}

TEST(AchievementScreen, OnlyTheCatchThatCompletesTheBirdsEarnsTheirAchievementEvenWhenTheSceneGoesUnderItsCard) {
  struct Case {
    const char* what;
    // With 12, birds 0 to 11 are caught and bird 12 makes thirteen. With 11, bird 11 is still
    // missing after the catch, so nothing is earned.
    int othersCaught;  // birds 0 up to this one, besides bird 12
    bool leaveWithCardUp, earned, banner;
  };
  for (const auto& c : {Case{"one bird missing besides", 11, false, false, false},
                        Case{"the last bird", 12, false, true, true},
                        Case{"the last bird, the scene leaving under its card", 12, true, true, false}}) {
    SCOPED_TRACE(c.what);
    Json::object_t save{{"lastScene", "51"}, {SOKey::firstBird, true}, {SOKey::isFirstBird, true},
                        {SOKey::isFirstAchieve, true}};
    for (int bird = 0; bird < c.othersCaught; ++bird) save[SOKey::birdCatched(bird)] = true;
    Game game(save);
    game.start();
    const auto scene = birdScene(game, 12);
    Ref<DurvanBird> flyer;
    // The condition stores the bird as soon as it is found, so the pointer is ready when the wait
    // ends.
    ASSERT_TRUE(game.advanceUntil([&] { return (flyer = game.find<DurvanBird>("birdScene/bird")) != nullptr; }, 15));
    game.advanceSeconds(0.5);
    const Point at = centreOf(*flyer->bird);
    game.tap(at.x, at.y);
    game.advanceSeconds(1.2);
    ASSERT_EQ(caughtBird(), flyer);
    if (c.leaveWithCardUp) {
      // Taking the scene away stands in for closing the card: the achievement is still granted,
      // but there is no scene left for a banner to come down on.
      scene->removeFromParent(true);
      game.advanceFrames(1);
      EXPECT_FALSE(caughtBird());
    } else {
      const Point close = centreOf(*flyer->close);
      game.tap(close.x, close.y);
      EXPECT_TRUE(game.advanceUntil([&] { return !flyer->parent(); }, 2)) << "the card stays";
    }
    game.advanceSeconds(0.1);
    EXPECT_EQ(asBool(SOService::instance().getSO(SOKey::achieve(30))), c.earned);
    EXPECT_EQ(game.find("birdScene/achieveBanner") != nullptr, c.banner);
  }
}

}  // namespace
}  // namespace app
