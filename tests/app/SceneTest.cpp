/*
 * Drives one scene of module 9 through a simulated game and checks what the scene base gives it:
 * the bird timer, achievements, cards, the saved resume code, stay time and the still taken on
 * leaving. ModuleGame.play() puts the scene up, and time then moves on only as a test advances it,
 * so waits and expected times are exact to a few frames. Results are read from the outside: saved
 * values, sounds played, analytics calls and display objects found by path. The two helper structs
 * add counts of analytics rewards and of timer resumes, and Notes records the order in which
 * callbacks run.
 */
#include "app/models/SOService.h"
#include "app/views/components/DurvanBird.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/base/DurvanGame.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/display/TextField.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/ModuleFixture.h"

namespace app::test {
namespace {

// The times at which analytics heard of a reward of that kind, such as "bird".
struct Collects {
  explicit Collects(Game& game) : game(game) {}
  // Goes through the recorded calls anew each time, so one object can be polled while the game
  // runs on.
  int count(const std::string& action) const {
    int n = 0;
    // The size check comes first because indexes 1 and 2 are read after it. The action is looked
    // for with its quotes, so "bird" does not match a longer word that contains it.
    for (const auto& call : game.analytics().calls)
      n += call.size() > 2 && call[1] == "collect" && call[2].find("\"" + action + "\"") != std::string::npos;
    return n;
  }
  Game& game;
};

// Notes each "resumeTimer" that reaches the module.
struct Resumes {
  explicit Resumes(DurvanModule& module) {
    // The listener counts through this, so a copy of the object would stay at the count it was
    // copied with.
    module.addEventListener(DurvanScene::RESUME_TIMER, unowned([this] { ++count; }));
  }
  int count = 0;
};

// With a child's game the timer runs 4 s, stands still for 20 s and needs 6 s more: 4 + 20 + 6 =
// 30. Under the pop-up it never stops, so the bird is there at 10 s, in the middle of the 20 s
// advance.
TEST(SceneBase, TheBirdTimerPausesForAChildsGameAndRunsOnUnderAModalPopUp) {
  for (const bool modal : {false, true}) {
    ModuleGame game;
    game.play(0);
    const auto scene = game.scene();
    const Collects collects(game);
    double birdAt = -1;
    bool flying = false;
    // A hook after each frame is needed because the modal bird comes inside a long advance. It
    // notes the time and whether the bird is on screen in the very frame of the first report, and
    // ignores later ones.
    game.setAfterFrame([&] {
      if (birdAt >= 0 || collects.count("bird") == 0) return;
      birdAt = game.seconds();
      flying = game.find("scene91/bird") != nullptr;
    });
    scene->setBirdIndex(2);
    const double t0 = game.seconds();
    game.advanceSeconds(4);
    const auto gamePlayed = modal ? make<Sprite>() : scene->addChild(make<Sprite>());
    if (modal) PopUpManager::current().addPopUp(gamePlayed);
    gamePlayed->dispatchEventWith("pauseTimer", true);
    game.advanceSeconds(20);
    gamePlayed->dispatchEventWith("resumeTimer", true);
    // A second resume with no pause between must neither start another timer nor shorten the wait.
    gamePlayed->dispatchEventWith("resumeTimer", true);
    ASSERT_TRUE(game.advanceUntil([&] { return birdAt >= 0; }, 20));
    // The hook refers to locals that are destroyed before the game is, so it is taken off once
    // they are filled.
    game.setAfterFrame({});
    // A pop-up's events reach no scene, so the bird comes after 10 s; a child's pause holds it for 20 s more.
    EXPECT_NEAR(birdAt - t0, modal ? 10 : 30, modal ? 0.05 : 1.05) << modal;
    EXPECT_TRUE(flying);
    scene->dispatchEventWith("pauseTimer", true);
    scene->dispatchEventWith("resumeTimer", true);
    EXPECT_EQ(collects.count("bird"), 1) << "the spent timer is gone";
  }
}

TEST(SceneBase, ACaughtBirdStartsNoTimerAndTheSameValueTwiceNothingNew) {
  // The number in the saved key is the index given to setBirdIndex below.
  ModuleGame game({{"birdCatched2", true}});
  game.play(0);
  const Collects collects(game);
  game.scene()->setBirdIndex(2);
  game.scene()->dispatchEventWith("resumeTimer", true);
  // Longer than the 10 s an uncaught bird takes in the test above.
  game.advanceSeconds(15);
  EXPECT_EQ(collects.count("bird"), 0);
  EXPECT_FALSE(game.find("scene91/bird"));
}

TEST(SceneBase, LeavingTheModuleWhileACaughtBirdsCardIsUpClosesTheCard) {
  ModuleGame game;
  game.play(0);
  // Set before setBirdIndex, which starts the wait, so that the bird comes within the 5 s allowed
  // below.
  game.scene()->birdDelay = 100;
  game.scene()->setBirdIndex(2);
  Ref<DurvanBird> flying;
  ASSERT_TRUE(
      game.advanceUntil([&] { return (flying = game.find<DurvanBird>("scene91/bird")) != nullptr; }, 5));
  game.advanceSeconds(0.5);
  // The bird is moving, so its place is taken just before the press, in the coordinates of the
  // root.
  const Point at = flying->bird->getBounds(game.root).center();
  game.press(at);
  game.release(at);
  ASSERT_TRUE(PopUpManager::current().isPopUp(flying.get())) << "no card";
  // Gives up the test's own strong reference. While it was held, the weak one could never expire
  // and the check after the module change would fail.
  const Weak<DurvanBird> card = std::exchange(flying, nullptr);
  MC::instance().gotoModule(3, 0);
  game.advanceSeconds(1);
  EXPECT_FALSE(card.lock()) << "the card stays over the next module";
  EXPECT_FALSE(game.find("bird"));
  // A fresh tween serves as a probe: it reaches 100 in its 0.5 s only if the card's closing has
  // let tweens run again.
  const auto moving = MC::instance().main->addChild(make<Sprite>());
  tween(moving, 0.5).x(100);
  game.advanceSeconds(0.6);
  EXPECT_EQ(moving->x(), 100) << "the tweens stay paused";
}

TEST(SceneBase, AnAchievementIsGrantedOncePerPlayerWithTheFirstTimeHintOnce) {
  ModuleGame game;
  const auto module = game.play(0);
  Resumes resumes(*module);
  Notes notes;
  const auto scene = game.scene();

  const auto grant = [&](int id, const char* note) { scene->showAchievement(id, notes.note(note)); };
  grant(1, "first");
  EXPECT_EQ(game.saved("userdata0", "1_achieve"), true);
  EXPECT_THAT(game.sounds().played().back().name, "getachieve");
  // Twice the 3 s an ordinary banner stays, which shows that the first one waits for a touch
  // instead.
  game.advanceSeconds(6);
  const auto banner = game.find<Sprite>("scene91/achieveBanner");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->y(), 0);
  EXPECT_TRUE(game.find("scene91/firstAchieveCover")) << "until a touch ends anywhere";
  EXPECT_THAT(notes, IsEmpty());
  game.tap(10, 700);
  EXPECT_FALSE(game.find("scene91/firstAchieveCover"));
  game.advanceSeconds(0.6);
  EXPECT_EQ(banner->y(), -170);
  EXPECT_THAT(notes.take(), ElementsAre("first"));
  EXPECT_EQ(resumes.count, 1);

  // The count of sounds before the repeated grant; an equal count after it means no second
  // fanfare.
  const auto heard = game.sounds().played().size();
  grant(1, "again");
  EXPECT_THAT(notes.take(), ElementsAre("again")) << "at once";
  EXPECT_EQ(game.sounds().played().size(), heard);

  grant(2, "short");
  // 2.9 s here and 0.2 s below bracket the banner's 3 s: no callback at 2.9, one by 3.1.
  game.advanceSeconds(2.9);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_FALSE(game.find("scene91/firstAchieveCover"));
  game.advanceSeconds(0.2);
  EXPECT_THAT(notes.take(), ElementsAre("short"));

  // Another player earns it again, with the hint of a first achievement.
  SOService::instance().editUser(1, UserVO{"小美", "2018-12-31", 1}, true);
  // From here on saves go to userdata1, so the first player's grant and hint no longer count.
  SOService::instance().init();
  grant(1, "second player");
  game.advanceSeconds(1);
  EXPECT_TRUE(game.find("scene91/firstAchieveCover"));
  EXPECT_EQ(game.saved("userdata1", "1_achieve"), true);
}

TEST(SceneBase, AGrantThatTakesTheBannerOverRunsEveryCallbackInGrantOrderWhenItLeaves) {
  // With this flag saved the first-time hint does not come, so the banner leaves without a touch.
  ModuleGame game({{"isFirstAchieve", true}});
  const auto module = game.play(0);
  Resumes resumes(*module);
  Notes notes;
  const auto scene = game.scene();
  scene->showAchievement(1, notes.note("a"));
  game.advanceSeconds(1);
  scene->showAchievement(2, notes.note("b"));
  const double second = game.seconds();
  ASSERT_TRUE(game.advanceUntil([&] { return !notes.empty(); }));
  // The 3 s count from the second grant, so "a" is called about 4 s after its own grant, together
  // with "b".
  EXPECT_NEAR(game.seconds() - second, 3, 0.05);
  EXPECT_THAT(notes.take(), ElementsAre("a", "b"));
  EXPECT_EQ(resumes.count, 1);
  // Long enough for a timer left over from the first grant to show itself as a second resume.
  game.advanceSeconds(3);
  EXPECT_EQ(resumes.count, 1);
}

TEST(SceneBase, ASecondGrantWhileTheFirstAchievementsHintComesOrWaitsKeepsOneHintThatATapCloses) {
  // 0.3 s: the first banner is still on its way down; 1 s: its dark screen waits for a touch.
  for (const double gap : {0.3, 1.0}) {
    SCOPED_TRACE(gap);
    ModuleGame game;
    const auto module = game.play(0);
    Resumes resumes(*module);
    Notes notes;
    const auto scene = game.scene();
    scene->showAchievement(1, notes.note("first"));
    game.advanceSeconds(gap);
    scene->showAchievement(2, notes.note("second"));
    game.advanceSeconds(4);
    // Counts the children by name, since a lookup by path could not tell one cover from two.
    const auto covers = [&] {
      return std::ranges::count_if(scene->children(),
                                   [](const auto& child) { return child->name() == "firstAchieveCover"; });
    };
    EXPECT_EQ(covers(), 1) << "the hint shows, once";
    EXPECT_THAT(notes, IsEmpty());
    game.tap(600, 400);
    EXPECT_EQ(covers(), 0) << "a tap closes it";
    game.advanceSeconds(0.6);
    EXPECT_THAT(notes.take(), ElementsAre("first", "second"));
    EXPECT_EQ(resumes.count, 1);
    EXPECT_FALSE(game.find("scene91/cover")) << "the scene takes touches again";
  }
}

TEST(SceneBase, ACardThatEndsInsideAGameOfTheSceneLeavesTheBirdWaitingUntilTheGameCloses) {
  // The player has had a first card already, so this one closes by itself and does not wait for
  // its ribbon.
  ModuleGame game({{"firstCard", true}});
  game.play(0);
  const auto scene = game.scene();
  const Collects collects(game);
  scene->birdDelay = 100;
  scene->setBirdIndex(2);
  game.advanceSeconds(0.5);
  const auto picture = scene->addChild(make<DurvanGame>(scene->assetManager));
  game.advanceFrames();
  scene->showCard("17");
  // Outlasts the card, so the card's end falls while the picture game is still a child of the
  // scene.
  game.advanceSeconds(5);
  EXPECT_EQ(collects.count("bird"), 0) << "the bird flies over the game";
  picture->removeFromParent(true);
  ASSERT_TRUE(game.advanceUntil([&] { return collects.count("bird") == 1; }, 1));
}

TEST(SceneBase, ACardIsGrantedOncePerPlayerAndTheFirstWaitsForTheRibbon) {
  ModuleGame game;
  const auto module = game.play(0);
  Resumes resumes(*module);
  Notes notes;
  const auto scene = game.scene();
  scene->showCard("3", notes.note("first"));
  EXPECT_EQ(game.saved("userdata0", "collection_card_3collected"), true);
  EXPECT_EQ(game.sounds().played().back().name, "getcard");
  game.advanceSeconds(8);
  EXPECT_THAT(notes, IsEmpty());
  ASSERT_TRUE(game.find("cardPopUp/ribbon"));
  game.tap("cardPopUp/ribbon");
  EXPECT_FALSE(game.find("cardPopUp/ribbon"));
  game.advanceSeconds(0.6);
  EXPECT_THAT(notes.take(), ElementsAre("first"));
  EXPECT_FALSE(game.find("cardPopUp"));
  EXPECT_EQ(resumes.count, 1);
  game.advanceSeconds(0.8);
  EXPECT_EQ(TopBar::instance().avatarButton()->x(), 0) << "the book and avatar buttons slid in";

  scene->showCard("3", notes.note("again"));
  EXPECT_THAT(notes.take(), ElementsAre("again"));
  scene->showCard("4", notes.note("short"));
  game.advanceSeconds(2.9);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_TRUE(game.find("cardPopUp"));
  game.advanceSeconds(0.2);
  EXPECT_THAT(notes.take(), ElementsAre("short"));
  EXPECT_FALSE(game.find("cardPopUp") || game.find("cardPopUp/ribbon"));
  // One resume for card 3 and one for card 4; the repeated card 3 called back at once and sent
  // none.
  EXPECT_EQ(resumes.count, 2);

  SOService::instance().editUser(1, UserVO{"小美", "2018-12-31", 1}, true);
  SOService::instance().init();
  scene->showCard("3");
  game.advanceSeconds(3);
  EXPECT_TRUE(game.find("cardPopUp/ribbon")) << "the second player's first card";
}

TEST(SceneBase, SavesItsResumeCodeAndReportsItsViewAndStayTime) {
  ModuleGame game;
  game.play(1);
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "92");
  game.advanceSeconds(2);  // and the frame it has been up already
  MC::instance().clearCrtModule();
  // 2000 ms advanced plus one frame of 33 ms gives 2033.
  EXPECT_THAT(game.analytics().calls.back(),
              ElementsAre("onEvent", "stayTime", R"({"type":"scene92","value":2033})"));
  EXPECT_FALSE(TopBar::instance().visible());
}

TEST(SceneBase, TheCaptureAtALargeWindowIsTheDesignSpaceOfTheScene) {
  // The window is twice the design size of 1024 by 768 each way, so a still measured in window
  // pixels would show up as 2048 by 1536.
  ModuleGame game({}, {.size = {2048, 1536}, .renderer = RendererKind::Software});
  const auto module = game.play(0);
  const auto scene = game.scene();
  scene->addChild(make<Quad>(1024, 768, 0x336699));
  // Fills the bottom right corner, x 1000 to 1024 and y 700 to 768. The sample at (1020, 760) is
  // red only if the still reaches that far at the right scale.
  addQuad(*scene, "", {1000, 700, 24, 68}, 0xFF0000);
  scene->sceneOver();
  game.files().setLatency("assets/global/handbook/bird_collection_3", 1);
  game.tap("module9/next");
  ASSERT_TRUE(game.advanceUntil([&] { return module->capture != nullptr; }, 2));
  // Held beyond the life of the still, so that the last check can ask whether its pixels were
  // freed.
  const auto still = module->capture->texture();
  EXPECT_EQ(still->width(), 1024);
  EXPECT_EQ(still->height(), 768);
  const Pixels& pixels = still->source().pixels;
  ASSERT_FALSE(pixels.empty());
  // Takes design coordinates and scales them to the pixel buffer, whatever its size: in a buffer
  // 2048 wide, x 1020 reads column 2040.
  const auto at = [&](double x, double y) {
    return pixels.at(static_cast<int>(x / 1024 * pixels.width), static_cast<int>(y / 768 * pixels.height));
  };
  EXPECT_EQ(at(500, 300), Rgba::of(0x336699));
  EXPECT_EQ(at(1020, 760), Rgba::of(0xFF0000));
  game.screenshot(std::filesystem::path(BUILD_DIR) / "scene-capture.png");
  ASSERT_TRUE(game.advanceUntil([&] { return game.scene() != nullptr; }, 3));
  EXPECT_FALSE(still->hasPixels()) << "freed with the still";
}

}  // namespace
}  // namespace app::test

namespace app::test {
namespace {

TEST(SceneBase, TheTopBarsBookButtonOpensTheHandbookAtTheScenesKnowledgePage) {
  ModuleGame game;
  game.play(0);
  game.scene()->crtKnowledgeIndex = 5;
  TopBar::instance().showBookAndAvatar();
  // Gives the buttons time to slide in before the tap.
  game.advanceSeconds(1);
  game.tap("bookButton");
  game.advanceFrames(1);
  // The scene's index of 5 is asked for as 4, one less.
  EXPECT_EQ(BooksManager::requested(), (BooksManager::Request{1, 0, 4}));
}

}  // namespace
}  // namespace app::test
