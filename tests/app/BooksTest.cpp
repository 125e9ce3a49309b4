/*
 * Checks how BooksManager opens and closes a book over a running game: what is hidden, paused and
 * loaded meanwhile, and what closing brings back. The tests start a Game at a saved scene, open a
 * book by a bar button, by showBooks or by the game's helper, advance simulated time and then look
 * at the manager's state and the display list. Where the loading itself is tested, file latency is
 * set before the opening so that the loading state lasts long enough to be seen. The last test
 * leaves BookFrame aside and puts screens straight into a ScreenNavigator, to check the events
 * between a screen and its owner.
 */
#include <cstdlib>
#include <filesystem>

#include "app/models/AchieveVO.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/books/handbook/Catalogue.h"
#include "app/views/global/books/handbook/Handbook.h"
#include "app/views/global/books/userCenter/BaseScreen.h"
#include "app/views/global/books/userCenter/UserCenter.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/Game.h"
#include "tests/app/Held.h"

namespace app {
namespace {

using State = BooksManager::State;

// No bird across what is tested.
Json::object_t at(const char* code) { return {{"lastScene", code}, {SOKey::birdCatched(11), true}}; }

// Writes a picture only when the environment variable BOOKS_SCREENSHOTS names a folder; otherwise
// it does nothing, and no test depends on the result.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("BOOKS_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// Position among the children of `main`, where a higher index is drawn later and so lies in front.
int childIndex(Game& game, const char* layer) { return MC::instance().main->getChildIndex(game.find(layer)); }

// A thing of the game beneath the book, moving on a tween of its own.
Ref<Sprite> moving(Game& game) {
  const auto probe = game.host()->addChild(make<Sprite>());
  // Linear at 100 points a second, so x serves as a clock: it stands still exactly while the
  // game's tweens are paused.
  tween(probe, 10).x(1000).ease(ease::linear);
  return probe;
}

// Looks at direct children only; each comparison adds 0 or 1.
int banners(const Ref<Container>& book) {
  int count = 0;
  for (const auto& child : book->children()) count += child->name() == "achieveBanner";
  return count;
}

TEST(Books, TheAvatarOpensTheUserCentreAtItsFirstTabAndSendsTheLionAway) {
  Game game(at("51"));
  game.start();
  game.waitForLion();  // the hall's task veils the bars until it has been said
  game.advanceSeconds(2);
  // Set before the tap, so that the loading state and the hidden top bar can be checked before the
  // book is there.
  game.files().setLatency("assets/global/userCenter", 0.5);
  game.tapBarButton("avatarButton");
  EXPECT_FALSE(MC::instance().topBarLayer->visible()) << "at once";
  EXPECT_EQ(BooksManager::state(), State::loading);
  const auto book = std::dynamic_pointer_cast<UserCenter>(game.waitForBook());
  ASSERT_TRUE(book);
  EXPECT_EQ(book->prevIndex, 0);
  EXPECT_TRUE(book->closeButton()->visible());
  EXPECT_EQ(book->parent(), game.find("bookLayer").get());
  EXPECT_FALSE(LionMC::instance().visible());
  EXPECT_FALSE(MC::instance().mcLayer->visible());
  EXPECT_FALSE(game.find("bookLoading"));
  // The manager has a store while a book is open and none after closing, which the last line of
  // this test checks.
  EXPECT_TRUE(BooksManager::getAssetsManager()->getObject("collection"));
  game.closeBook();
  EXPECT_TRUE(LionMC::instance().visible());
  EXPECT_EQ(BooksManager::state(), State::closed);
  EXPECT_FALSE(BooksManager::getAssetsManager());
}

// The user centre sends a standing lion away; the handbook only hides it, where it stands.
TEST(Books, OnlyTheUserCentreSendsAStandingLionAway) {
  // Index 0 is the user centre and 1 the handbook, the same numbers that showBooks takes.
  for (const int book : {0, 1}) {
    SCOPED_TRACE(book);
    Game game(at("51"));
    game.start();
    LionMC& lion = LionMC::instance();
    lion.say("看这里", 0, 0, 0, {}, 20, false, 30);
    game.advanceSeconds(1);
    ASSERT_EQ(lion.x(), 50);
    game.openBook(book, 0);
    // Gives the lion time to walk off before its x is read.
    game.advanceSeconds(1.5);
    EXPECT_FALSE(lion.visible());
    // One line for both books: a negative x, left of the screen, is expected for index 0, and for
    // index 1 an x that is not negative.
    EXPECT_EQ(lion.x() < 0, book == 0);
    game.closeBook();
    EXPECT_TRUE(lion.visible());
  }
}

TEST(Books, TheBookButtonOpensTheHandbookAtTheScenesPageAndOverTheMapAtItsFirst) {
  Game game(at("13"));
  game.start();
  game.waitForLion();
  game.tapBarButton("bookButton");
  auto book = std::dynamic_pointer_cast<Handbook>(game.waitForBook());
  ASSERT_TRUE(book);
  // The pair is the chosen tab and the handbook's page: scene 13 leads to page 2 of the first tab.
  EXPECT_EQ(std::tuple(book->prevIndex, book->crtPage_Handbook), std::tuple(0, 2));
  game.closeBook();

  Map::loadMapAssets([] { Map::show(0, 1); }, true);
  ASSERT_TRUE(game.advanceUntil([] { return Map::shown() != nullptr; }));
  game.waitForLion();
  MC::instance().switchWOTB();  // as the handbook's map tab leaves the layers
  game.tapBarButton("bookButton");
  book = std::dynamic_pointer_cast<Handbook>(game.waitForBook());
  ASSERT_TRUE(book);
  EXPECT_EQ(std::tuple(book->prevIndex, book->crtPage_Handbook), std::tuple(0, 0));
  EXPECT_GT(childIndex(game, "bookLayer"), childIndex(game, "mapLayer")) << "the book covers the map";
  // Until the spread's picture is there its spinner covers everything.
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        // The active screen may be missing or of another kind at first, so a failed cast counts as
        // not ready yet.
        const auto pages = std::dynamic_pointer_cast<PictureScreen>(book->activeScreen());
        return pages && !pages->waiting();
      },
      2));
  for (const Point at : {Point{512, 400}, Point{10, 760}, Point{1000, 300}}) {
    // The hit test works in stage coordinates, hence the conversion. The walk up the parents ends
    // at the book if the touch landed on it or on something inside it, and at null if it landed
    // elsewhere.
    const DisplayObject* hit = MC::instance().main->stage()->hitTest(MC::instance().main->localToGlobal(at));
    while (hit && hit != book.get()) hit = hit->parent();
    EXPECT_TRUE(hit) << "a touch at " << at.x << ", " << at.y << " reaches the map";
  }
  game.closeBook();
  ASSERT_TRUE(Map::shown());
  EXPECT_TRUE(Map::shown()->visible());
  EXPECT_FALSE(game.find("bookLayer/handbook"));
}

TEST(Books, WhatRanAtTheOpeningWaitsWhileTheBooksOwnDelayedCallsRun) {
  Game game(at("51"));
  game.start();
  game.advanceSeconds(2);
  const auto probe = moving(game);
  int before = 0, own = 0;
  // Half of this second runs before showBooks, and the rest must wait until the book is closed.
  // The 0.6 s at the end is therefore enough for it to fire.
  delayedCall(1, counting(before));
  game.advanceSeconds(0.5);
  BooksManager::showBooks(1, 0);
  game.advanceFrames(1);
  EXPECT_GT(probe->x(), 0) << "the game runs on while the book loads";
  const auto book = game.waitForBook();
  const double stopped = probe->x();
  // Made after the opening and owned by the book, so it is not among the calls that were paused
  // and runs within the two seconds.
  delayedCall(0.5, {book.get(), [&] { ++own; }});
  game.advanceSeconds(2);
  EXPECT_EQ(probe->x(), stopped);
  // Nothing from before the opening has fired, while the book's own call has run exactly once.
  EXPECT_EQ(std::pair(before, own), std::pair(0, 1));
  game.closeBook();
  EXPECT_GT(probe->x(), stopped);
  EXPECT_EQ(before, 0) << "half of its second is still to run";
  game.advanceSeconds(0.6);
  EXPECT_EQ(before, 1);
}

TEST(Books, ClosingBringsEverythingBackAndLeavesNothingBehind) {
  Game game(at("51"));
  game.start();
  game.waitForLion();  // the hall's task veils the bars until it has been said
  game.advanceSeconds(3);
  MC& mc = MC::instance();
  // Taken after the lion and three quiet seconds, so that leftovers of the start are not mistaken
  // for something the book left behind.
  const Held before = held();
  game.tapBarButton("bookButton");
  game.waitForBook();
  // With the `||` inside EXPECT_FALSE all three must be hidden; the `&&` after closing requires
  // all three to be back.
  EXPECT_FALSE(mc.topBarLayer->visible() || mc.mcLayer->visible() || LionMC::instance().visible());
  game.closeBook();
  EXPECT_TRUE(mc.topBarLayer->visible() && mc.mcLayer->visible() && LionMC::instance().visible());
  EXPECT_TRUE(TopBar::instance().visible() && TopBar::instance().touchable());
  EXPECT_TRUE(game.find("contentLayer")->touchable());
  game.advanceSeconds(5);  // the bar's own motion from the tap
  EXPECT_EQ(held(), before);
}

TEST(Books, ClosingWithNoBookOpenStillRestoresWhatTheGameMayHaveLeft) {
  struct Case {
    const char* what;
    std::function<void(Game&)> undo;
    std::function<bool(Game&)> restored;
  };
  // Each case spoils one thing by hand and then tests that same thing. They share one game, so a
  // case must be restored before the next one starts.
  const Case cases[] = {
      {"tweens", [](Game&) { Tweener::current().pauseAll(); },
       [](Game& game) {
         // Paused tweens are told by their effect: the probe has to move within two frames.
         const auto probe = game.find("host/probe");
         const double x = probe->x();
         game.advanceFrames(2);
         return probe->x() > x;
       }},
      {"overlay layer", [](Game&) { MC::instance().hideMC(); },
       [](Game&) { return MC::instance().mcLayer->visible(); }},
      {"lion", [](Game&) { LionMC::instance().hide(); }, [](Game&) { return LionMC::instance().visible(); }},
      {"touches", [](Game&) { TopBar::enable(false); },
       [](Game& game) { return TopBar::instance().touchable() && game.find("contentLayer")->touchable(); }},
      {"top-bar layer", [](Game&) { MC::instance().topBarLayer->setVisible(false); },
       [](Game&) { return MC::instance().topBarLayer->visible(); }},
      {"top bar", [](Game&) { TopBar::hide(); }, [](Game&) { return TopBar::instance().visible(); }},
  };
  Game game(at("51"));
  game.start();
  moving(game)->setName("probe");
  for (const auto& [what, undo, restored] : cases) {
    SCOPED_TRACE(what);
    undo(game);
    // No book has been opened here, so the close must do its restoring even when the state is
    // already closed.
    BooksManager::closeCtrBook();
    EXPECT_EQ(BooksManager::state(), State::closed);
    EXPECT_TRUE(restored(game));
  }
}

// The main controller closes the books before every module change, also while one is still loading.
TEST(Books, AModuleChangeDuringTheLoadingDropsTheOpening) {
  Game game(at("51"));
  game.start();
  game.waitForLion();  // the hall's task veils the bars until it has been said
  game.advanceSeconds(2);
  // Two seconds, so the module change comes while the files are still on their way.
  game.files().setLatency("assets/global/handbook", 2);
  game.tapBarButton("bookButton");
  game.advanceFrames(2);
  ASSERT_EQ(BooksManager::state(), State::loading);
  ASSERT_TRUE(game.find("bookLayer/bookLoading"));
  // Keeps the store alive after the manager has let go of it, so that the test can still ask what
  // was loaded into it.
  const auto store = BooksManager::getAssetsManager();
  MC::instance().gotoModule(4, 2);
  EXPECT_EQ(BooksManager::state(), State::closed);
  EXPECT_FALSE(game.find("bookLoading"));
  EXPECT_FALSE(BooksManager::getAssetsManager());
  game.advanceFrames(2);
  const auto probe = moving(game);
  // Outlasts the 2 s latency, so a load that was not dropped would have finished and opened the
  // book by now.
  game.advanceSeconds(3);
  EXPECT_FALSE(game.find("handbook"));
  EXPECT_FALSE(store->getObject("catalogue")) << "the load was dropped";
  EXPECT_EQ(BooksManager::state(), State::closed);
  // Three seconds at 100 points each come to about 300. Had the late opening paused the tweens,
  // the probe would have stopped short of that; 200 leaves some slack.
  EXPECT_GT(probe->x(), 200) << "nothing was paused";
  EXPECT_EQ(game.place(), "module4 2");
  EXPECT_TRUE(MC::instance().topBarLayer->visible());
}

// The map closes the books when it is cleared, with no module change to lift the top bar's veil after it.
TEST(Books, ACloseDuringTheLoadingLiftsTheVeilThatTheOpeningWouldHaveLifted) {
  Game game(at("51"));
  game.start();
  game.waitForLion();  // the hall's task veils the bars until it has been said
  game.advanceSeconds(2);
  game.files().setLatency("assets/global/userCenter", 2);
  game.tapBarButton("avatarButton");
  // The veil is recognised as a direct child of `main` with the name "cover".
  const auto veiled = [] {
    return std::ranges::any_of(MC::instance().main->children(),
                               [](const auto& child) { return child->name() == "cover"; });
  };
  ASSERT_TRUE(veiled());
  BooksManager::closeCtrBook();
  EXPECT_FALSE(veiled());
  // Runs past the 2 s of latency, to show that the files arriving late neither open the book nor
  // bring the veil back.
  game.advanceSeconds(3);
  EXPECT_FALSE(game.find("usercenter"));
  EXPECT_FALSE(veiled());
}

TEST(Books, ABookAchievementIsGrantedOncePerPlayerAndShowsOnlyOverAnOpenBook) {
  Game game(at("51"));
  game.start();
  const std::string key = SOKey::achieve(31);
  // With no book open the achievement is saved all the same; there is just nowhere to show a
  // banner.
  BooksManager::showAchieve(31);
  EXPECT_EQ(game.saved("userdata0", key), true);
  EXPECT_FALSE(game.find("achieveBanner"));

  // Achievements are saved per player, so 31, already earned by player 0 in userdata0, is new
  // again for player 1 in userdata1.
  SOService::instance().changeUser(1);
  auto book = game.openBook(1, 0);
  BooksManager::showAchieve(31);
  EXPECT_EQ(banners(book), 1) << "another player earns it again";
  // The last child is drawn on top, so the banner covers the pages.
  EXPECT_EQ(book->children().back()->name(), "achieveBanner");
  EXPECT_EQ(game.saved("userdata1", key), true);
  // Already earned by this player, so no second banner joins the first.
  BooksManager::showAchieve(31);
  EXPECT_EQ(banners(book), 1);
  game.closeBook();

  SOService::instance().changeUser(0);
  book = game.openBook(0, 0);
  BooksManager::showAchieve(31);
  // Player 0 earned 31 at the start of the test, so of the two calls only this one adds a banner.
  BooksManager::showAchieve(33);
  EXPECT_EQ(banners(book), 1) << "only the one not yet earned";
}

TEST(Books, TheBannerComesDownInHalfASecondRestsAndGoesUpAfterTwoAndAHalf) {
  Game game(at("51"));
  game.start();
  game.openBook(1, 1, 3);
  BooksManager::showAchieve(32);
  const auto banner = game.find("handbook/achieveBanner");
  ASSERT_TRUE(banner);
  // It starts 170 points above the top edge and comes down to y 0.
  EXPECT_EQ(banner->position(), (Point{512, -170}));
  struct Step {
    double at, y;
  };
  double now = 0;
  // Down by 0.5 s, at rest until 2.5 s, gone up again at 3 s. Halfway up in time it has covered
  // three quarters of the way, as a quadratic ease-out does: 1 - 0.5 * 0.5 = 0.75, so y is -127.5.
  for (const auto [at, y] : {Step{0.5, 0}, Step{2.5, 0}, Step{2.75, -170 * 0.75}, Step{3, -170}}) {
    game.advanceSeconds(at - now);
    now = at;
    // The 12 points allow for time advancing in whole frames.
    EXPECT_NEAR(banner->y(), y, 12) << at;
  }
  // Leaves the banner a moment after its last motion to be removed and disposed.
  game.advanceFrames(2);
  EXPECT_FALSE(banner->parent());
  EXPECT_TRUE(banner->disposed());
}

TEST(Books, TheBannerSaysWhichAchievementItIs) {
  Game game(at("51"));
  game.start();
  game.openBook(0, 0);
  BooksManager::showAchieve(33);
  Ref<TextField> text;
  const auto banner = game.find<Sprite>("usercenter/achieveBanner");
  ASSERT_TRUE(banner);
  // The text field has no name to look for, so it is found by its type.
  for (const auto& child : banner->children()) {
    if (const auto field = std::dynamic_pointer_cast<TextField>(child)) text = field;
  }
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "恭喜您获得成就: " + std::string(AchieveVO::achieveList[33]->title));
  EXPECT_EQ(text->position(), (Point{-200, 15}));
  // The banner needs half a second to come down, so the picture is taken once it rests.
  game.advanceSeconds(0.6);
  keep(game, "banner.png");
}

TEST(Books, TheSpinnerTurnsAtTheCentreWhileTheBookLoads) {
  Game game(at("51"));
  game.start();
  game.files().setLatency("assets/global/userCenter", 1);
  BooksManager::showBooks(0, 0);
  game.advanceFrames(1);
  const auto spinner = game.find("bookLayer/bookLoading");
  ASSERT_TRUE(spinner);
  EXPECT_EQ(spinner->position(), (Point{512, 384}));
  EXPECT_EQ(spinner->scaleX(), 0.5);
  const double turned = spinner->rotation();
  game.advanceFrames(1);
  // The spinner turns by a fixed step of 0.2 each frame, so one frame must give exactly that step.
  EXPECT_NEAR(spinner->rotation() - turned, 0.2, 1e-9);
  keep(game, "spinner.png");
  game.waitForBook();
  EXPECT_FALSE(spinner->parent());
}

TEST(Books, AnotherOpeningWhileOneLoadsKeepsOneSpinnerAndOpensTheLast) {
  Game game(at("51"));
  game.start();
  game.files().setLatency("assets/global/userCenter", 1);
  BooksManager::showBooks(0, 0);
  game.advanceFrames(1);
  // The first book is still loading because of its latency of one second, so this call has to
  // replace that opening.
  BooksManager::showBooks(1, 2, 5);
  int spinners = 0;
  for (const auto& child : std::dynamic_pointer_cast<Sprite>(game.find("bookLayer"))->children())
    spinners += child->name() == "bookLoading";
  EXPECT_EQ(spinners, 1);
  const auto book = std::dynamic_pointer_cast<Handbook>(game.waitForBook());
  ASSERT_TRUE(book);
  // The tab and bird page come from the second call, which shows that its arguments have replaced
  // those of the first.
  EXPECT_EQ(std::tuple(book->prevIndex, book->crtPage_Birds), std::tuple(2, 5));
  // Longer than the user centre's latency, so that its files, if still wanted, would have opened
  // it by now.
  game.advanceSeconds(2);
  EXPECT_FALSE(game.find("usercenter"));
}

TEST(Books, ComingBackToTheForegroundResumesEverythingAndTheBookStaysUsable) {
  Game game(at("51"));
  game.start();
  game.advanceSeconds(2);
  const auto probe = moving(game);
  game.openBook(1, 0);
  const double stopped = probe->x();
  game.deactivate();
  game.advanceFrames(2);
  game.activate();
  game.advanceSeconds(0.5);
  // The probe moves again although the book is still open, because coming back to the foreground
  // resumes the tweens that the opening had paused.
  EXPECT_GT(probe->x(), stopped);
  game.closeBook();
  EXPECT_EQ(BooksManager::state(), State::closed);
}

TEST(Books, ABookFolderWithoutItsPicturesStillOpensAndCloses) {
  // The folder is removed from a copy, so other tests keep the full pack. Declared before the
  // game, the temporary folder is deleted only after the game has gone.
  const TempFolder folder;
  const auto pack = folder.path() / "app";
  std::filesystem::copy(engine::testing::standInPack(), pack, std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(pack / "assets/global/handbook/mainUI");
  Game game(at("51"), {.assets = pack});
  game.failOnMissingPictures({"main_background_0", "shade", "background_0", "button_catalogue_up",
                              "button_catalogue_down", "handbook_up", "handbook_down", "historical_relic_up",
                              "historical_relic_down", "birds_up", "birds_down", "map_up", "map_down",
                              "catalogue_bg", "catalogue_bg_header", "small_title_up", "small_title_down",
                              "label_0", "label_1", "label_2", "button_close_small"});
  game.start();
  const auto book = game.openBook(1, 0);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->numChildren(), 6) << "no picture: the cover, the catalogue button, the tabs, the close button, "
                                       "the navigator and the overlay";
  // A picture that is not there gives a null image, which the book has to cope with while it
  // builds itself.
  EXPECT_FALSE(BooksManager::getImage("shade"));
  // The catalogue's chapters keep their place and take taps without their pictures.
  const auto handbook = std::dynamic_pointer_cast<Handbook>(book);
  handbook->openCatalogue();
  game.advanceSeconds(1.2);
  game.tap("handbook/catalogue/header3");  // the last chapters lie below the open list, off the screen
  // The chapter changes only after the tap has been worked through, so it is waited for, with a
  // limit of two seconds.
  ASSERT_TRUE(game.advanceUntil([&] { return handbook->catalogue()->chapter() == 3; }, 2));
  game.advanceSeconds(1);
  game.tap("handbook/catalogue/close");
  EXPECT_TRUE(game.advanceUntil([&] { return !handbook->catalogueLayer()->visible(); }, 2));
  game.closeBook();
}

// A screen that asks for its first spread, shows it at once, and keeps a pop-up up.
class PagedScreen : public BaseScreen {
 public:
  std::vector<int> views;
  // True only if initView was called from inside the dispatch of Initialized, not at some later
  // time.
  bool answeredWhileAsking = false;
  // Kept here so that the test can still look at the pop-up after the screen is gone.
  Ref<Quad> popUp;

  void initView(int page) override {
    views.push_back(page);
    answeredWhileAsking = asking_;
    dispatchEventWith(BookEvent::InitViewPlayed);
  }

 protected:
  void initialize() override {
    BaseScreen::initialize();
    popUp = make<Quad>(40, 40);
    addPopUp(popUp);
    // The flag is up just during the dispatch, which calls its listeners before it returns. That
    // is how initView can tell a nested call from a later one.
    asking_ = true;
    dispatchEventWith(BookEvent::Initialized);
    asking_ = false;
  }

 private:
  bool asking_ = false;
};

TEST(BookScreens, AScreenGetsItsFirstSpreadWhileItAsksAndTakesItsPopUpsAlongWhenItGoes) {
  Game game(at("51"));
  game.start();
  const auto book = game.openBook(1, 0);
  // A navigator of the test's own, so that the listeners below take the part a book's frame would
  // otherwise play.
  const auto navigator = book->addChild(make<ScreenNavigator>());
  navigator->setPosition(27, 89);
  Notes notes;
  const auto heard = [&](const char* type) {
    // Pairs an event type with a listener that writes that type into the notes, so the order of
    // events can be compared as a list.
    return std::pair<std::string, Listener>{type, notes.note(type)};
  };
  const std::pair<std::string, Listener> startAt3{BookEvent::Initialized, unowned([&](Event& event) {
                                                    notes.push_back("initView");
                                                    // Reaches the screen through the event's target,
                                                    // since showScreen has not yet returned it at this
                                                    // moment.
                                                    static_cast<BaseScreen*>(event.target())->initView(3);
                                                  })};
  const auto sized = [](BaseScreen& screen) {
    screen.setSize(968, 664);
    screen.viewWidth = 968;
    screen.viewHeight = 664;
  };
  navigator->addScreen("paged",
                       ScreenNavigatorItem::of<PagedScreen>(
                           sized, {startAt3, heard(BookEvent::InitViewPlayed), heard(BookEvent::ViewUpdated),
                                   heard(BookEvent::ViewUpdateFail)}));
  navigator->addScreen("plain",
                       ScreenNavigatorItem::of<BaseScreen>(sized, {heard(BookEvent::ViewUpdateFail)}));
  const auto& root = MC::instance().main;
  // Counted before a screen is shown, as pop-ups are added to `main` and not to the screen itself.
  const int rootChildren = root->numChildren();

  const auto screen = std::dynamic_pointer_cast<PagedScreen>(navigator->showScreen("paged"));
  ASSERT_TRUE(screen);
  EXPECT_THAT(screen->views, ::testing::ElementsAre(3));
  EXPECT_TRUE(screen->answeredWhileAsking);
  // The request comes first and its answer second, because the screen answers from inside
  // initView.
  EXPECT_THAT(notes.take(), ::testing::ElementsAre("initView", BookEvent::InitViewPlayed));
  ASSERT_GE(screen->numChildren(), 1);
  EXPECT_THAT(screen->getChildAt(0)->bounds(), NearRect(Rect{0, 0, 968, 670})) << "the page picture covers the view";
  EXPECT_TRUE(PopUpManager::current().isPopUp(screen->popUp.get()));
  EXPECT_EQ(root->numChildren(), rootChildren + 2) << "the pop-up and its overlay";
  // PagedScreen overrides neither this nor updateByPage, so both calls get the base class's
  // answer: a failed update.
  screen->pageUp();
  screen->updateByPage(1);
  EXPECT_THAT(notes.take(), ::testing::ElementsAre(BookEvent::ViewUpdateFail, BookEvent::ViewUpdateFail));

  const auto plain = std::dynamic_pointer_cast<BaseScreen>(navigator->showScreen("plain"));
  ASSERT_TRUE(plain);
  // Showing another screen disposes the one before; its pop-up must leave the display list and the
  // manager along with it.
  EXPECT_TRUE(screen->disposed());
  EXPECT_FALSE(screen->popUp->parent());
  EXPECT_FALSE(PopUpManager::current().isPopUp(screen->popUp.get()));
  EXPECT_EQ(root->numChildren(), rootChildren) << "no overlay stays";
  plain->pageDown();
  // The plain screen sends the failure once, and the notes hold nothing from the screen that went.
  EXPECT_THAT(notes.take(), ::testing::ElementsAre(BookEvent::ViewUpdateFail));
  game.closeBook();
}

}  // namespace
}  // namespace app
