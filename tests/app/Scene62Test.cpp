#include <cstdlib>

#include "app/views/components/Prompt.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Scene62.h"

namespace app {
namespace {

// Set GROUND_SCREENSHOTS to a folder to keep the pictures.
void keepGroundShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("GROUND_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

// What a bubble shows: its words, or the name of the store picture it is made of.
struct Shown {
  std::string what;
  Point at;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  return out << '"' << shown.what << "\" at " << shown.at.x << ", " << shown.at.y;
}

struct Ground62 : ::testing::Test {
  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }
  bool saved(const std::string& key) { return asBool(game.saved("userdata0", key)); }

  // The bubbles of the scene that are up and not on their way out.
  std::vector<Shown> bubbles() {
    std::vector<Shown> shown;
    for (const auto& child : scene->children()) {
      const auto bubble = std::dynamic_pointer_cast<Prompt>(child);
      if (!bubble || bubble->alpha() < 1) continue;
      std::string what = "?";
      const auto text = bubble->numChildren() > 1 ? std::dynamic_pointer_cast<TextField>(bubble->getChildAt(1)) : nullptr;
      if (text) {
        what = text->text();
      } else if (const auto picture = std::dynamic_pointer_cast<Image>(bubble->getChildAt(0))) {
        for (const char* name : {"shu", "yan", "tang", "ji"}) {
          if (picture->texture() == store().getTexture(name)) what = name;
        }
      }
      shown.push_back({what, bubble->position()});
    }
    return shown;
  }
  const AssetStore& store() { return *(scene.get()->*&Ground62::Store::assetManager); }
  struct Store : DurvanScene {
    using DurvanScene::assetManager;
  };

  void ready() { waitForGround(game, *scene); }
  // Taps and lets the bubble grow, and returns what is up then.
  std::vector<Shown> tapAndLook(Point at) {
    game.tap(at.x, at.y);
    game.advanceSeconds(0.6);
    return bubbles();
  }
  // Until every bubble has gone.
  void quiet() { ASSERT_TRUE(game.advanceUntil([&] { return !game.find("scene62/prompt"); }, 10)); }
  int sceneOvers = 0;

  Game game{{{"lastScene", "62"}, {"birdCatched3", true}}};
  bool started = (game.start(), true);
  Ref<Scene62> scene = archeryGround();
  bool counted = (MC::instance().currentModule->addEventListener(
                      DurvanScene::SCENE_OVER, unowned([this] { ++sceneOvers; })),
                  true);
};

TEST_F(Ground62, BeforeTheLionsTaskLineNothingAnswers) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 5);
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "62");
  for (const Point at : {Scene62::gameArea.center(), Point{400, 200}, Point{300, 400}, Point{100, 400}}) {
    game.tap(at.x, at.y);
    game.advanceFrames(2);
  }
  for (const Shown& shown : bubbles()) EXPECT_EQ(shown, (Shown{Scene62::kingLine, Scene62::bubbleAt}));
  EXPECT_FALSE(scene->bowPending());
  EXPECT_TRUE(MC::instance().main->touchable());
  ASSERT_TRUE(game.advanceUntil([&] { return scene->ready(); }, 30));
  EXPECT_FALSE(scene->game());
}

// The first rectangle in the order of the table that holds the point answers.
TEST_F(Ground62, EachTapShowsWhatTheFirstRectangleHoldingItIs) {
  ready();
  const struct {
    Point tap;
    Shown shown;
  } cases[] = {
      {{400, 200}, {Scene62::instrumentText, {399, 270}}},  // the pavilion over the rack
      {{829, 299}, {Scene62::instrumentText, {399, 270}}},
      {{500, 480}, {Scene62::kingLine, Scene62::bubbleAt}},  // the emperor over the rack
      {{682, 493}, {Scene62::kingLine, Scene62::bubbleAt}},
      {{121, 150}, {"shu", {121, 150}}},  // the strip left of the pavilion
      {{191, 300}, {"shu", {191, 300}}},  // the column edges
      {{192, 300}, {"yan", {192, 300}}},
      {{476, 350}, {"阿虎枪", {476, 350}}},
      {{830, 493}, {"ji", {830, 493}}},
      {{140, 400}, {"shu", {140, 400}}},
      {{100, 400}, {Scene62::warriorTexts[0], {118.5, 325.75}}},
      {{990, 470}, {Scene62::warriorTexts[1], {926.5, 313.75}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tap.x << ", " << c.tap.y);
    EXPECT_EQ(tapAndLook(c.tap), std::vector{c.shown});
    quiet();
  }
  // Outside every rectangle, and on the rack's right edge, below the pavilion.
  EXPECT_EQ(tapAndLook({30, 100}), std::vector<Shown>{});
  EXPECT_EQ(tapAndLook({831, 400}), std::vector<Shown>{});
  EXPECT_FALSE(scene->game());
}

TEST_F(Ground62, ANewWeaponBubbleTakesThePlaceOfTheLastOneEvenWhenThatHasGoneByItself) {
  ready();
  EXPECT_EQ(tapAndLook({200, 400}), (std::vector<Shown>{{"yan", {200, 400}}}));
  const Weak<Prompt> first = scene->weaponP();
  EXPECT_EQ(tapAndLook({350, 400}), (std::vector<Shown>{{"yan", {350, 400}}})) << "the same picture again";
  EXPECT_FALSE(first.lock());
  keepGroundShot(game, "ground-rack-bubble.png");

  game.advanceSeconds(3.5);
  EXPECT_FALSE(scene->weaponP()) << "it has closed by itself";
  EXPECT_EQ(tapAndLook({450, 400}), (std::vector<Shown>{{"刀", {450, 400}}}));
  EXPECT_EQ(tapAndLook({580, 450}), (std::vector<Shown>{{"矛", {580, 450}}})) << "below the last one";
}

// The bow's label holds back every touch of the display list until it has closed; then the game opens, and
// a close from its level page ends the scene without the achievement.
TEST_F(Ground62, TheBowOpensTheGameAfterItsLabelAndAnUnplayedCloseEndsTheScene) {
  ready();
  game.tap(870, 300);  // over the right warrior too
  EXPECT_TRUE(scene->bowPending());
  EXPECT_FALSE(MC::instance().main->touchable());
  game.advanceSeconds(0.6);
  EXPECT_EQ(bubbles(), (std::vector<Shown>{{Scene62::BOW, {872.5, 394}}}));
  game.tap(400, 200);
  game.advanceFrames(2);
  EXPECT_EQ(bubbles().size(), 1u) << "a tap during the label";

  ASSERT_TRUE(game.advanceUntil([&] { return scene->game() != nullptr; }, 3));
  EXPECT_TRUE(MC::instance().main->touchable());
  EXPECT_EQ(scene->getChildIndex(scene->game()), scene->numChildren() - 1);
  EXPECT_FALSE(game.find("module6/next"));

  closeArchery(game, *scene);
  EXPECT_EQ(sceneOvers, 1);
  EXPECT_TRUE(game.find("module6/next"));
  EXPECT_FALSE(saved(SOKey::achieve(4)));
  EXPECT_EQ(played("getachieve"), 0);
}

TEST_F(Ground62, LeavingWhileTheBowsLabelIsUpGivesTheTouchesBack) {
  ready();
  game.tap(872, 394);
  ASSERT_FALSE(MC::instance().main->touchable());
  MC::instance().gotoModule(0);
  game.advanceFrames(2);
  EXPECT_TRUE(scene->disposed());
  EXPECT_TRUE(MC::instance().main->touchable());
  game.advanceSeconds(3);
  ASSERT_EQ(game.place(), "module1 -1");
  game.next();
  EXPECT_EQ(game.place(), "module1 0") << "the loading page's Next takes the tap";
}

// A restart opens a new game at its level page and does not end the scene; a ride to the results earns
// achievement 4 once, and a later ride and close ends the scene again without a banner.
TEST_F(Ground62, ARestartGoesOnAndOnlyTheFirstResultsEarnTheAchievement) {
  ready();
  auto archer = openBow(game, *scene);
  ASSERT_TRUE(archer);
  game.advanceSeconds(0.6);
  playRide(game, *archer, ArcherGame::EASY, {});
  EXPECT_TRUE(archer->isWin());
  waitForResultButtons(game);
  game.tap("archergame/restart");
  ASSERT_TRUE(game.advanceUntil([&] { return scene->game() && scene->game() != archer; }, 3)) << "no new game";
  EXPECT_TRUE(archer->disposed());
  EXPECT_TRUE(game.find("archergame/levelPage"));
  EXPECT_EQ(sceneOvers, 0);
  EXPECT_FALSE(saved(SOKey::achieve(4)));

  archer = scene->game();
  game.advanceSeconds(0.6);
  playRide(game, *archer, ArcherGame::HARD, aimedTaps(ArcherGame::HARD, 2));
  game.advanceSeconds(1);
  closeArchery(game, *scene);
  EXPECT_EQ(sceneOvers, 1);
  EXPECT_TRUE(saved(SOKey::achieve(4)));
  EXPECT_EQ(played("getachieve"), 1);
  takeRewards(game, 4);

  archer = openBow(game, *scene);
  ASSERT_TRUE(archer);
  game.advanceSeconds(0.6);
  playRide(game, *archer, ArcherGame::EASY, {});
  game.advanceSeconds(1);
  closeArchery(game, *scene);
  EXPECT_EQ(sceneOvers, 2);
  EXPECT_EQ(played("getachieve"), 1);
  game.advanceSeconds(0.6);
  const auto banner = game.find("scene62/achieveBanner");
  ASSERT_TRUE(banner);
  EXPECT_LT(banner->y(), -169) << "no banner the second time";
  EXPECT_TRUE(game.find("module6/next"));
}

}  // namespace
}  // namespace app
