/*
 * Plays the morning court through the game, from the lion's dialogue to the official's arrival,
 * and checks what taps do at each point. The fixture starts every test in this scene from a
 * prepared save and counts SCENE_OVER. Tests usually call ready() first, because the claw appears
 * only after the dialogue, then tap and compare the bubbles, sounds and saved entries. The derived
 * fixture begins with the rewards already owned.
 */
#include <cstdlib>

#include "app/sound/SoundAssets.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "engine/display/TextField.h"
#include "tests/app/Scene41.h"

namespace app {
namespace {

// Set COURT_SCREENSHOTS to a folder to keep the pictures.
void keepCourtShot(Game& game, const char* name) {
  // Without the variable this does nothing, so ordinary runs write no pictures.
  if (const char* folder = std::getenv("COURT_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// A bubble's words and where it stands.
struct Said {
  std::string text;
  Point at;
  // Compares both words and place, exactly, which lets whole lists of bubbles be compared in one
  // expectation.
  bool operator==(const Said&) const = default;
};
// GoogleTest uses this to show a readable bubble when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Said& said) {
  return out << '"' << said.text << "\" at " << said.at.x << ", " << said.at.y;
}

// Takes the first text field among the direct children. A bubble without one yields "?", so the
// comparison fails visibly.
Said said(const Prompt& bubble) {
  for (const auto& child : bubble.children()) {
    if (const auto text = std::dynamic_pointer_cast<TextField>(child))
      return {text->text(), bubble.position()};
  }
  return {"?", bubble.position()};
}

struct Court41 : ::testing::Test {
  // The game starts in the constructor, where GoogleTest's fatal assertions can't be used. A
  // missing scene therefore stays null here, and each test asserts it first.
  explicit Court41(Json::object_t extra = {}) : game(save(std::move(extra))) {
    game.start();
    scene = courtScene();
    if (scene) {
      MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER,
                                                     unowned([this] { ++sceneOvers; }));
    }
  }
  // Static because it runs while game is still being initialised. emplace leaves an existing key
  // alone, so an entry given by the test wins over the default.
  static Json::object_t save(Json::object_t extra) {
    extra.emplace("lastScene", "41");
    extra.emplace("firstCard", true);
    extra.emplace("isFirstAchieve", true);
    return extra;
  }

  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }
  bool saved(const std::string& key) { return asBool(game.saved("userdata0", key)); }
  // The scene's own bubbles that are up and not on their way out.
  std::vector<Said> bubbles() {
    std::vector<Said> up;
    for (const auto& child : scene->children()) {
      const auto bubble = std::dynamic_pointer_cast<Prompt>(child);
      if (bubble && bubble->alpha() == 1) up.push_back(said(*bubble));
    }
    return up;
  }
  void ready() { tapThroughCourtDialogue(game, *scene); }
  // Looks the claw up and measures it at each call, so a second tap still hits it after it has
  // moved aside.
  void tapClaw() {
    const auto claw = courtClaw(*scene);
    ASSERT_TRUE(claw);
    const Point at = centreOf(*claw);
    game.tap(at.x, at.y);
  }

  Game game;
  Ref<Scene41> scene;
  int sceneOvers = 0;
};

TEST_F(Court41, TheDialogueComesLineByLineUnderAVeilThatKeepsEveryTapOffTheScene) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 10);
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "41");
  EXPECT_EQ(*SoundAssets::crtBGM, "s41bgm");

  // Each line as it comes, with taps on the emperor, the claw's place and the court between.
  std::vector<Said> lines;
  // Weak, so remembering the last bubble doesn't keep it alive. A bubble that differs from it
  // counts as a new line, and each line is recorded once although the loop runs every frame.
  Weak<Prompt> last;
  while (!scene->ready()) {
    ASSERT_LT(game.seconds(), 60) << "the dialogue does not end";
    const auto bubble = LionMC::instance().p().lock();
    if (bubble && bubble != last.lock()) {
      last = bubble;
      lines.push_back(said(*bubble));
      const auto cover = game.find("Main/cover");
      ASSERT_TRUE(cover) << "no veil";
      // The veil is there but fully transparent: it has to stop taps without darkening the court.
      EXPECT_EQ(cover->alpha(), 0);
      for (const Point at : {Scene41::kingArea.center(), Point{920, 610}, Point{300, 300}})
        game.tap(at.x, at.y);
      // Gives a tap that did get through time to show its effect before the checks.
      game.advanceFrames(2);
      EXPECT_EQ(bubbles(), std::vector<Said>{});
      EXPECT_FALSE(game.find("cardPopUp"));
      EXPECT_FALSE(courtClaw(*scene)) << "no claw before the task is over";
    }
    game.advanceFrames(1);
  }
  // Must be fatal, since the checks below index the list up to its fourth entry.
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, Scene41::lines[i]) << i;
  EXPECT_EQ(lines[1].at, Scene41::kingLineAt) << "the question at the emperor";
  EXPECT_EQ(sceneOvers, 0);

  game.waitForLion();
  EXPECT_FALSE(game.find("Main/cover"));
  ASSERT_TRUE(scene->chancellor());
  EXPECT_EQ(scene->chancellor()->position(), Scene41::chancellorAt);
  EXPECT_TRUE(courtClaw(*scene));
  EXPECT_EQ(scene->birdIndex(), Scene41::BIRD);
  EXPECT_EQ(LionMC::instance().lastContent(), Scene41::lines[3]) << "the tail replays the task";
  EXPECT_TRUE(TailBar::instance().touchable());
}

// A tap inside the emperor's rectangle shows his question; another while it is up, or shrinking, only closes
// it; outside the rectangle nothing answers.
TEST_F(Court41, TheEmperorAsksAgainWhenTappedAndASecondTapOnlyClosesTheQuestion) {
  ASSERT_TRUE(scene);
  ready();
  const Said question{Scene41::lines[1], Scene41::kingTapAt};
  // The points sit on either side of each edge. For x, 486 and 563 answer while 485 and 564 don't;
  // for y, 329 and 414 answer while 328 and 415 don't.
  const struct {
    Point tap;
    bool asks;
  } taps[] = {
      {{486, 329}, true},  {{563, 414}, true},  {{485, 360}, false},
      {{520, 415}, false}, {{564, 360}, false}, {{520, 328}, false},
  };
  for (const auto& t : taps) {
    SCOPED_TRACE(::testing::Message() << t.tap.x << ", " << t.tap.y);
    game.tap(t.tap.x, t.tap.y);
    game.advanceSeconds(0.6);
    EXPECT_EQ(bubbles(), t.asks ? std::vector{question} : std::vector<Said>{});
    // The bubble must be gone before the next point is tried, because a tap while it is up would
    // only close it.
    ASSERT_TRUE(game.advanceUntil([&] { return !game.find("scene41/prompt"); }, 10));
  }

  const Point king = Scene41::kingArea.center();
  game.tap(king.x, king.y);
  game.advanceSeconds(0.6);
  // Weak, so the test can later see that this very bubble was destroyed and not merely hidden.
  const Weak<Prompt> first = scene->chatP();
  ASSERT_TRUE(first.lock());
  game.tap(king.x, king.y);
  // Short enough that the bubble is still shrinking when the next tap comes, yet it no longer
  // counts as up because its alpha has left 1.
  game.advanceSeconds(0.2);
  EXPECT_EQ(bubbles(), std::vector<Said>{}) << "closed";
  game.tap(king.x, king.y);  // while it shrinks
  game.advanceSeconds(0.6);
  EXPECT_FALSE(first.lock());
  EXPECT_EQ(bubbles(), std::vector<Said>{}) << "the taps during the close show nothing";
  game.tap(king.x, king.y);
  game.advanceSeconds(0.6);
  EXPECT_EQ(bubbles(), std::vector{question});
  EXPECT_EQ(sceneOvers, 0) << "the emperor is no task";
}

TEST_F(Court41, TheClawGrantsTheCardAndTheAchievementThenTheOfficialWalksInAndEndsTheTask) {
  ASSERT_TRUE(scene);
  // With the bird already caught, the claw is the only task left.
  SOService::instance().setSO(SOKey::birdCatched(Scene41::BIRD), true);
  ready();
  tapClaw();
  EXPECT_EQ(played("popup"), 1);
  EXPECT_TRUE(saved("collection_card_9collected"));
  ASSERT_TRUE(game.find("cardPopUp"));
  EXPECT_FALSE(saved(SOKey::achieve(Scene41::ACHIEVEMENT))) << "the achievement after the card";
  const auto claw = courtClaw(*scene);
  game.advanceSeconds(0.6);
  // The claw ends 50 to the right of where it was placed.
  EXPECT_EQ(claw->x(), Scene41::crawAt.x + 20 + 30) << "moved aside";
  EXPECT_FALSE(claw->touchable());
  keepCourtShot(game, "court-card.png");
  tapClaw();
  EXPECT_EQ(played("popup"), 1) << "the claw works once";

  ASSERT_TRUE(game.advanceUntil([&] { return saved(SOKey::achieve(Scene41::ACHIEVEMENT)); }, 4));
  // The achievement is saved first and the official moves only later, so at this instant he must
  // still be at his starting x.
  EXPECT_EQ(scene->chancellor()->x(), Scene41::chancellorAt.x) << "he waits for the banner";
  ASSERT_TRUE(game.advanceUntil([&] { return scene->chancellor()->x() < Scene41::chancellorAt.x; }, 4));
  // Taken at the first frame that shows him moved, so it can lag the true start slightly. The
  // tolerance of 0.1 s covers that.
  const double started = game.seconds();
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 2));
  EXPECT_NEAR(game.seconds() - started, 0.5, 0.1);
  EXPECT_EQ(scene->chancellor()->x(), Scene41::chancellorStop);
  EXPECT_TRUE(game.find("module4/next"));

  // The tip once by itself; taps on the official while it is up do nothing.
  game.advanceSeconds(0.6);
  const Said tip{Scene41::hintArr, Scene41::tipAt()};
  EXPECT_EQ(bubbles(), std::vector{tip});
  keepCourtShot(game, "court-tip.png");
  // Measured after he has stopped, so the later taps at this point still hit him.
  const Point official = centreOf(*scene->chancellor());
  game.tap(official.x, official.y);
  game.advanceFrames(2);
  EXPECT_EQ(bubbles(), std::vector{tip});
  ASSERT_TRUE(game.advanceUntil([&] { return !game.find("scene41/prompt"); }, 12));
  // Two quiet seconds after the tip has gone show that it doesn't come back unasked.
  game.advanceSeconds(2);
  EXPECT_EQ(bubbles(), std::vector<Said>{}) << "once";
  game.tap(official.x, official.y);
  game.advanceSeconds(0.6);
  EXPECT_EQ(bubbles(), std::vector{tip}) << "again when the official is tapped";
  EXPECT_EQ(sceneOvers, 1);
}

// Starts with the card, the achievement and the bird already saved, so the claw has nothing new to
// grant.
struct Court41Owned : Court41 {
  Court41Owned()
      : Court41({{"collection_card_9collected", true}, {"21_achieve", true}, {"birdCatched9", true}}) {}
};

TEST_F(Court41Owned, RewardsOwnedBeforeLetTheOfficialInAtOnceAndThePopStillSounds) {
  ASSERT_TRUE(scene);
  ready();
  tapClaw();
  EXPECT_EQ(played("popup"), 1);
  game.advanceFrames(1);
  EXPECT_FALSE(game.find("cardPopUp"));
  EXPECT_LT(scene->chancellor()->x(), Scene41::chancellorAt.x) << "on his way";
  game.advanceSeconds(0.5);
  EXPECT_EQ(sceneOvers, 1);
  // Counts can't be negative, so a sum of zero means that neither reward sound was played.
  EXPECT_EQ(played("getcard") + played("getachieve"), 0);
  const auto banner = game.find("scene41/achieveBanner");
  // A banner may exist as long as it stays out of view: y of -170 or less passes, -169 fails.
  EXPECT_FALSE(banner && banner->y() > -170) << "no banner";
}

// This save has no bird entry, so the helper has to catch the bird itself before it taps the claw.
TEST_F(Court41, TheBirdComesAfterTheDialogueAndThePlayHelperEndsTheScene) {
  ASSERT_TRUE(scene);
  playScene41(game);
  EXPECT_TRUE(saved(SOKey::birdCatched(Scene41::BIRD)));
  EXPECT_TRUE(saved(SOKey::achieve(Scene41::ACHIEVEMENT)));
  EXPECT_EQ(sceneOvers, 1);
  keepCourtShot(game, "court-over.png");
}

}  // namespace
}  // namespace app
