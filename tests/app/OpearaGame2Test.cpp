#include <algorithm>
#include <cstdlib>
#include <numbers>

#include "app/controllers/MC.h"
#include "app/controllers/Zhuge.h"
#include "app/models/SOService.h"
#include "engine/anim/Tweener.h"
#include "engine/core/Random.h"
#include "tests/Support.h"
#include "tests/app/FreeStage.h"

namespace app {
namespace {

constexpr int easy = OpearaGame2::EASY, hard = OpearaGame2::HARD;
const RecordingStage::Command opening{OperaSwitchEvent::OPEN, false};

// Set FREESTAGE_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("FREESTAGE_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

double dropSeconds(const OperaBody& body) { return 1.5 * (body.stagePt->y + 300) / 1024; }

struct Reports {
  Reports() { Zhuge::supportedForTests = true; }
};

struct FreeStage : ::testing::Test {
  // On the opera module's loading page, where no scene hosts a game of its own or veils the host.
  FreeStage() {
    game.start();
    game.toLoadingPage(5);
  }

  OpearaGame2& open(int level, bool handler = true) {
    if (host) host->removeFromParent(true);
    host = openFreeStage(game, level, handler);
    return *host->game;
  }
  // Taps a button of the stage and lets the frame of the tap pass.
  void press(const std::string& name) {
    pressStageButton(game, *host->game, name);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
  }
  // Presses a button and lifts the finger with these draws queued, so that the button's action has them
  // (particles draw on every frame). Returns where the figure of `body` was as the finger lifted.
  Point pressWith(const std::string& name, std::initializer_list<double> draws, const OperaBody* body = nullptr) {
    const auto button = find(name);
    EXPECT_TRUE(button && game.advanceUntil([&] { return pressable(*button); }, 5)) << name;
    const Point at = centreOf(*button);
    game.press(at);
    const Point where = body ? body->position() : Point{};
    Random::current().queue(draws);
    game.release(at);
    return where;
  }
  Ref<DisplayObject> find(const std::string& path) { return game.find("opearagame2/" + path); }
  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }
  std::int64_t systems() { return game.runtime().counters().objects["engine::ParticleSystem"]; }

  Reports reports;
  Game game{{{"lastScene", "52"}}};
  Ref<FreeStageHost> host;
};

// The stage as it is built, on both levels: the figures from the index tables, hanging above the screen,
// masked where a mask picture exists; their rows and rails; the level's scenery, parked or closed; the bar.
TEST_F(FreeStage, BuildsEachLevelFromItsTables) {
  struct Case {
    int level;
    std::array<int, 6> rows;
    std::vector<std::string> scenery, buttons;
  };
  const Case cases[] = {
      {easy, {0, 1, 1, 2, 2, 2}, {"moutain", "fireMountain"}, {"mountainBtn", "fireMountainBtn"}},
      {hard, {0, 0, 0, 1, 1, 1}, {"boat", "cloud"}, {"boatBtn", "cloudBtn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    OpearaGame2& stage = open(c.level);
    EXPECT_EQ(stage.gameName(), "opearagame2");
    EXPECT_EQ(game.saved("userdata0", "opearagame2"), true);
    for (int i = 0; i < 6; ++i) {
      const auto& plan = OpearaGame2::figure(c.level, i);
      const auto body = stage.bodyArr[i];
      ASSERT_TRUE(body);
      EXPECT_EQ(body->type, std::to_string(plan.type));
      EXPECT_EQ(*body->stagePt, plan.rest);
      EXPECT_EQ(body->offsetsXY, plan.offset);
      EXPECT_EQ(body->maskPos, plan.mask);
      EXPECT_EQ(body->position(), (Point{plan.rest.x, -300})) << "hangs above the screen";
      EXPECT_EQ(body->fixY, c.level == hard && i == 5 ? 38 : 0);
      EXPECT_EQ(body->parent(), find("row" + std::to_string(c.rows[i])).get()) << i;
      EXPECT_EQ(body->parent()->getChildIndex(body),
                body->parent()->getChildIndex(find("row" + std::to_string(c.rows[i]) + "/rope" + std::to_string(i))) + 1)
          << "the rope goes first";
      const bool bare = c.level == easy && plan.type == 7;
      EXPECT_EQ(game.find("opearagame2/row" + std::to_string(c.rows[i]) + "/body" + std::to_string(i) + "/mask") !=
                    nullptr,
                !bare)
          << i;
      EXPECT_FALSE(body->isMatched) << "a mask worn from the start is no match";
    }
    for (int row = 0; row < 3; ++row) {
      const auto rail = find("railing" + std::to_string(row + 1) + "2");
      ASSERT_TRUE(rail);
      EXPECT_EQ(rail->y(), OpearaGame2::railYArr[row]);
      EXPECT_FALSE(rail->touchable());
      EXPECT_EQ(stage.getChildIndex(rail), stage.getChildIndex(find("row" + std::to_string(row))) + 1);
    }
    for (const auto& name : c.scenery) EXPECT_TRUE(find(name)) << name;
    if (c.level == easy) {
      EXPECT_DOUBLE_EQ(stage.mountain()->scaleX(), 0.01);
      EXPECT_DOUBLE_EQ(stage.fireMountain()->scaleX(), 0.01);
      EXPECT_EQ(stage.mountain()->position(), (Point{762, 695}));
      EXPECT_LT(stage.getChildIndex(stage.fireMountain()), stage.getChildIndex(find("row0")));
    } else {
      EXPECT_EQ(stage.boat()->position(), (Point{1100, 501}));
      EXPECT_EQ(stage.cloud()->position(), (Point{1100, 3}));
      EXPECT_LT(stage.getChildIndex(stage.boat()), stage.getChildIndex(find("row0")));
      EXPECT_GT(stage.getChildIndex(stage.cloud()), stage.getChildIndex(find("row2")));
    }
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(find("figureBtn" + std::to_string(i))->position(), (Point{56.0 + 100 * i, 729}));
    }
    EXPECT_EQ(find(c.buttons[0])->position(), (Point{870, 729}));
    EXPECT_EQ(find(c.buttons[1])->position(), (Point{970, 729}));
    EXPECT_EQ(find("fireBtn")->position(), (Point{770, 729}));
    EXPECT_FALSE(stage.fireButton()->visible() || stage.fireButton()->touchable());
    EXPECT_EQ(find("scorebg")->y() + find("scorebg")->height(), 768);
    EXPECT_TRUE(MC::instance().topBarLayer->visible()) << "the stage keeps the top bar";
    EXPECT_FALSE(MC::instance().mcLayer->visible());
  }
}

// 0.5 s after it is built, and not before, the stage asks for the curtains to open; with no handler set the
// request goes nowhere.
TEST_F(FreeStage, AsksForTheCurtainsHalfASecondAfterItIsBuilt) {
  open(easy);
  EXPECT_TRUE(host->stage->log.empty());
  game.advanceSeconds(0.45);
  EXPECT_TRUE(host->stage->log.empty());
  game.advanceSeconds(0.1);
  EXPECT_EQ(host->stage->log, std::vector{opening});
  game.advanceSeconds(1.1);
  EXPECT_FALSE(host->stage->shut);

  open(hard, false);
  game.advanceSeconds(1);
  EXPECT_TRUE(host->stage->log.empty());
  playFreeStage(game, *host->game);
  EXPECT_EQ(host->gameOvers, 1);
}

// The flow on both levels: "gameOver" once, after all eight, to a host that keeps the stage playable.
TEST_F(FreeStage, PlayedThroughOnEachLevelItEndsOnceAndStaysPlayable) {
  for (const int level : {easy, hard}) {
    SCOPED_TRACE(level);
    OpearaGame2& stage = open(level);
    playFreeStage(game, stage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(host->gameOvers, 1);
    EXPECT_TRUE(std::ranges::all_of(stage.checkArr, [](bool used) { return used; }));
    EXPECT_EQ(host->stage->log, std::vector{opening});
    EXPECT_TRUE(host->game->stage()) << "still up";
    playFreeStage(game, stage);
    EXPECT_EQ(host->gameOvers, 1) << "played again, nothing more";
    if (level == easy) {
      EXPECT_EQ(stage.fires().size(), 5u);
      keep(game, "freestage-fires.png");
    }
  }
}

// "gameOver" only once all eight counted controls have been used, whatever the order and however often the
// others and the fire button were pressed; later uses send nothing.
TEST_F(FreeStage, EndsOnlyAfterAllEightAndOnlyOnceAndTheFireButtonNeverCounts) {
  for (const int level : {easy, hard}) {
    SCOPED_TRACE(level);
    OpearaGame2& stage = open(level);
    const auto names = countedButtons(level);
    game.advanceSeconds(1.6);
    // The last scenery button first, so that the fire button can be pressed; then in reverse order.
    for (int k = 7; k >= 1; --k) {
      press(names[k]);
      if (k == 7 || k == 6) {
        for (int fire = 0; fire < 3; ++fire) {
          if (pressable(*stage.fireButton())) press("fireBtn");
          game.advanceSeconds(0.6);
        }
      }
      EXPECT_EQ(host->gameOvers, 0) << names[k];
      EXPECT_TRUE(stage.isMoved);
    }
    for (int again = 0; again < 3; ++again) {
      press(names[3]);
      game.advanceSeconds(0.6);
    }
    EXPECT_EQ(host->gameOvers, 0);
    EXPECT_FALSE(stage.checkArr[0]);
    press(names[0]);
    EXPECT_EQ(host->gameOvers, 1);
    EXPECT_EQ(stage.ends(), 1);
    for (const auto& name : names) {
      press(name);
      game.advanceSeconds(0.1);
    }
    game.advanceSeconds(3.5);
    for (const auto& name : names) press(name);
    EXPECT_EQ(host->gameOvers, 1);
  }
}

// A figure button during a fall starts the fall again from where the figure is, with the full time; during a
// rise it sends the figure down again. Standing, it rises.
TEST_F(FreeStage, AFigureButtonOnTheWayRestartsTheDropFromWhereTheFigureIs) {
  OpearaGame2& stage = open(easy);
  game.advanceSeconds(1.6);
  const auto body = stage.bodyArr[5];
  const double full = dropSeconds(*body);
  EXPECT_NEAR(full, 1.383, 0.001);
  struct Case {
    const char* name;
    double after;
  };
  // Into the drop, or into the rise once it has landed.
  for (const Case& c : {Case{"falling", 0.2}, Case{"rising", 0.2}}) {
    SCOPED_TRACE(c.name);
    press("figureBtn5");
    if (std::string(c.name) == "rising") {
      ASSERT_TRUE(game.advanceUntil([&] { return body->ready; }, 2));
      press("figureBtn5");
      EXPECT_FALSE(body->ready);
    }
    game.advanceSeconds(c.after);
    const Point before = pressWith("figureBtn5", {}, body.get());
    const double pressed = game.seconds();
    EXPECT_GT(before.y, -300);
    EXPECT_LT(before.y, 644);
    EXPECT_NEAR(body->y(), before.y, 5) << "goes on from where it was";
    game.advanceFrames(3);
    EXPECT_GT(body->y(), before.y) << "downwards";
    EXPECT_TRUE(game.advanceUntil([&] { return body->ready; }, 2));
    EXPECT_NEAR(game.seconds() - pressed, full, 2 / 30.0) << "the full time";
    EXPECT_EQ(body->position(), *body->stagePt);
    // Up and away again for the next case.
    press("figureBtn5");
    ASSERT_TRUE(game.advanceUntil([&] { return body->y() == -300; }, 2));
  }
  EXPECT_EQ(played("bodyfall") >= 4, true);
}

// Only the first two drops of the stage swing when they land, whichever figures they are.
TEST_F(FreeStage, OnlyTheFirstTwoDropsSwing) {
  OpearaGame2& stage = open(hard);
  game.advanceSeconds(1.6);
  for (const int i : {0, 1, 2}) press("figureBtn" + std::to_string(i));
  EXPECT_EQ(stage.clickCount, 3);
  ASSERT_TRUE(game.advanceUntil([&] { return stage.bodyArr[2]->ready && stage.bodyArr[0]->ready; }, 2));
  double swung[3] = {};
  for (int frame = 0; frame < 20; ++frame) {
    game.advanceFrames(1);
    for (int i = 0; i < 3; ++i) swung[i] = std::max(swung[i], std::abs(stage.bodyArr[i]->angle()));
  }
  EXPECT_GT(swung[0], 0.05);
  EXPECT_GT(swung[1], 0.05);
  EXPECT_EQ(swung[2], 0);
  EXPECT_LE(swung[0], std::numbers::pi / 20 + 1e-9);
}

// The mountains open and close in 0.5 s, a press on the way turning the movement back from where it is.
// The fire mountain's fires go at the end of a closing, not with a closing turned back; opened again, it
// shows no fire until the fire button is pressed.
TEST_F(FreeStage, FiresGoAtTheEndOfAClosingAndStayWhenTheClosingTurnsBack) {
  OpearaGame2& stage = open(easy);
  game.advanceSeconds(1.6);
  press("mountainBtn");
  game.advanceSeconds(0.25);
  const double halfway = stage.mountain()->scaleX();
  EXPECT_GT(halfway, 0.3);
  EXPECT_LT(halfway, 1);
  press("mountainBtn");
  EXPECT_NEAR(stage.mountain()->scaleX(), halfway, 0.15) << "turned back from where it was";
  game.advanceSeconds(0.55);
  EXPECT_DOUBLE_EQ(stage.mountain()->scaleX(), 0.01);

  press("fireMountainBtn");
  EXPECT_TRUE(stage.fireButton()->visible() && stage.fireButton()->touchable());
  game.advanceSeconds(0.55);
  EXPECT_DOUBLE_EQ(stage.fireMountain()->scaleX(), 1);
  const int fires = played("fire");
  press("fireBtn");
  EXPECT_EQ(played("fire") - fires, 1);
  ASSERT_EQ(stage.fires().size(), 5u);
  const Point points[] = {{28, 121}, {73, 73}, {164, 88}, {216, 60}, {287, 114}};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(stage.fires()[k]->parent(), stage.fireMountain().get());
    EXPECT_EQ(stage.fires()[k]->position(), points[k]);
  }
  game.advanceSeconds(1);
  EXPECT_EQ(systems(), 5);

  // A closing turned back keeps them.
  press("fireMountainBtn");
  EXPECT_FALSE(stage.fireButton()->visible() || stage.fireButton()->touchable()) << "hidden at once";
  game.advanceSeconds(0.2);
  press("fireMountainBtn");
  EXPECT_TRUE(stage.fireButton()->visible());
  game.advanceSeconds(1);
  EXPECT_EQ(stage.fires().size(), 5u);
  EXPECT_EQ(systems(), 5);

  // A closing to its end puts them out then, not before.
  press("fireMountainBtn");
  game.advanceSeconds(0.4);
  EXPECT_EQ(stage.fires().size(), 5u);
  game.advanceSeconds(0.15);
  EXPECT_DOUBLE_EQ(stage.fireMountain()->scaleX(), 0);
  EXPECT_TRUE(stage.fires().empty());
  game.advanceFrames(1);
  EXPECT_EQ(systems(), 0);

  press("fireMountainBtn");
  game.advanceSeconds(0.6);
  EXPECT_EQ(systems(), 0) << "no fire until the button is pressed";
  press("fireBtn");
  EXPECT_EQ(stage.fires().size(), 5u);
}

// The fire button again shrinks the fires and puts them out 0.51 s after the press, the button taking touches
// meanwhile only if the mountain closed and opened again; then the fires lit anew are not the ones put out.
// A closing that ends while they shrink puts out the same ones a second time, harmlessly.
TEST_F(FreeStage, TheDelayedPutOutTakesOnlyTheFiresItShrank) {
  OpearaGame2& stage = open(easy);
  game.advanceSeconds(1.6);
  press("fireMountainBtn");
  game.advanceSeconds(0.6);
  press("fireBtn");
  game.advanceSeconds(0.5);

  press("fireBtn");
  const auto shrinking = stage.fires();
  EXPECT_TRUE(stage.fires().empty()) << "the list holds only live fires";
  EXPECT_FALSE(stage.fireButton()->touchable());
  game.advanceSeconds(0.1);
  press("fireMountainBtn");  // closing
  press("fireMountainBtn");  // and turned back
  EXPECT_TRUE(stage.fireButton()->touchable());
  press("fireBtn");
  ASSERT_EQ(stage.fires().size(), 5u);
  const auto lit = stage.fires();
  game.advanceSeconds(0.6);
  EXPECT_EQ(stage.fires(), lit) << "still burning";
  for (const auto& fire : lit) EXPECT_FALSE(fire->disposed());
  EXPECT_EQ(systems(), 5);
  EXPECT_TRUE(stage.fireButton()->touchable());

  // Shrinking while the mountain closes: both put them out, once each time.
  press("fireBtn");
  const auto last = std::vector(lit);
  game.advanceFrames(1);
  press("fireMountainBtn");
  game.advanceSeconds(0.8);
  for (const auto& fire : last) EXPECT_TRUE(fire->disposed());
  EXPECT_EQ(systems(), 0);
  EXPECT_FALSE(stage.fireButton()->touchable()) << "the mountain is closed";
}

// Closed to scale 0, the fire mountain is nothing to a finger: taps on it or through it change nothing and
// report nothing.
TEST_F(FreeStage, AClosedFireMountainTakesNoTap) {
  OpearaGame2& stage = open(easy);
  game.advanceSeconds(1.6);
  press("fireMountainBtn");
  game.advanceSeconds(0.6);
  press("fireBtn");
  press("fireMountainBtn");
  game.advanceSeconds(0.6);
  ASSERT_EQ(stage.fireMountain()->scaleX(), 0);
  const auto flags = stage.checkArr;
  const std::size_t calls = game.analytics().calls.size(), sounds = game.sounds().played().size();
  const LogCapture log;
  for (const Point at : {Point{387, 200}, Point{387, 120}, Point{300, 150}, Point{500, 100}}) {
    game.tap(at.x, at.y);
  }
  game.advanceSeconds(1);
  EXPECT_EQ(stage.checkArr, flags);
  EXPECT_TRUE(stage.fires().empty());
  EXPECT_FALSE(stage.fireButton()->visible());
  EXPECT_EQ(stage.fireMountain()->scaleX(), 0);
  EXPECT_EQ(game.analytics().calls.size(), calls);
  EXPECT_EQ(game.sounds().played().size(), sounds);
  EXPECT_EQ(log.text(), "");
}

// The boat sails in to a drawn place, and only then shows the fire button; each fire press fades the last
// fire and lights one at a drawn place on the boat. Sailing out hides the button at once and takes the fire
// only once the boat has left. The cloud drifts in to a drawn place and out again. Neither button takes a
// touch while its movement runs.
TEST_F(FreeStage, TheBoatCarriesItsFireAwayAndTheCloudDriftsInAndOut) {
  OpearaGame2& stage = open(hard);
  game.advanceSeconds(1.6);
  pressWith("boatBtn", {0.25});
  EXPECT_FALSE(find("boatBtn")->touchable());
  EXPECT_FALSE(stage.fireButton()->visible());
  game.advanceSeconds(2.9);
  EXPECT_FALSE(stage.fireButton()->visible()) << "not before the boat is in";
  game.advanceSeconds(0.15);
  EXPECT_DOUBLE_EQ(stage.boat()->x(), 25);
  EXPECT_TRUE(find("boatBtn")->touchable());
  EXPECT_TRUE(stage.fireButton()->visible() && stage.fireButton()->touchable());

  const int fires = played("fire");
  pressWith("fireBtn", {0.5});
  EXPECT_EQ(played("fire") - fires, 1);
  const auto first = stage.boatFire();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parent(), stage.boat().get());
  EXPECT_EQ(first->position(), (Point{480, 150}));
  pressWith("fireBtn", {0.1});
  EXPECT_EQ(stage.boatFire()->position(), (Point{80, 150}));
  EXPECT_FALSE(first->disposed()) << "fading";
  game.advanceSeconds(0.5);
  EXPECT_LT(first->alpha(), 1);
  EXPECT_LT(first->scaleX(), 1);
  game.advanceSeconds(0.55);
  EXPECT_TRUE(first->disposed());
  EXPECT_DOUBLE_EQ(first->scaleX(), 0.5);
  keep(game, "freestage-boat.png");

  pressWith("cloudBtn", {0.5});
  EXPECT_FALSE(find("cloudBtn")->touchable());
  game.advanceSeconds(3.05);
  EXPECT_DOUBLE_EQ(stage.cloud()->x(), 300);
  EXPECT_TRUE(find("cloudBtn")->touchable());
  keep(game, "freestage-boat-cloud.png");

  const auto burning = stage.boatFire();
  press("boatBtn");
  EXPECT_FALSE(stage.fireButton()->visible() || stage.fireButton()->touchable()) << "hidden at once";
  game.advanceSeconds(1.4);
  EXPECT_FALSE(burning->disposed()) << "it goes with the boat";
  EXPECT_EQ(stage.boatFire(), burning);
  game.advanceSeconds(0.15);
  EXPECT_TRUE(burning->disposed());
  EXPECT_FALSE(stage.boatFire());
  EXPECT_EQ(stage.boat()->x(), 1100);
  EXPECT_TRUE(find("boatBtn")->touchable());
  game.advanceFrames(1);
  EXPECT_EQ(systems(), 0);

  press("cloudBtn");
  game.advanceSeconds(1.45);
  EXPECT_LT(stage.cloud()->x(), -900);
  game.advanceSeconds(0.1);
  EXPECT_EQ(stage.cloud()->x(), 1100);
  EXPECT_TRUE(find("cloudBtn")->touchable());
}

// However often a fire is lit, the effects share one texture.
TEST_F(FreeStage, TwentyFirePressesMakeNoTexture) {
  for (const int level : {easy, hard}) {
    SCOPED_TRACE(level);
    OpearaGame2& stage = open(level);
    game.advanceSeconds(1.6);
    press(level == easy ? "fireMountainBtn" : "boatBtn");
    ASSERT_TRUE(game.advanceUntil([&] { return pressable(*stage.fireButton()); }, 4));
    press("fireBtn");
    game.advanceSeconds(1.1);
    const std::int64_t textures = game.runtime().counters().textures.textures;
    for (int k = 1; k < 20; ++k) {
      press("fireBtn");
      game.advanceSeconds(0.6);
    }
    game.advanceSeconds(1.1);
    EXPECT_EQ(game.runtime().counters().textures.textures, textures);
    EXPECT_LE(systems(), 5);
  }
}

// The hint comes at frame 240 while nothing has been used, on the first four visits only, bobbing up first
// between y 586 and 536; the first counted use takes it away, or keeps it from coming.
TEST_F(FreeStage, TheHintComesOnTheFirstFourVisitsAndGoesAtTheFirstUse) {
  for (int visit = 1; visit <= 5; ++visit) {
    SCOPED_TRACE(visit);
    OpearaGame2& stage = open(easy);
    EXPECT_EQ(stage.hintRunning(), visit <= 4);
    game.advanceFrames(238);
    EXPECT_FALSE(stage.hint());
    game.advanceFrames(2);
    if (visit > 4) {
      EXPECT_FALSE(stage.hint());
      continue;
    }
    ASSERT_TRUE(stage.hint());
    EXPECT_FALSE(stage.hint()->touchable());
    EXPECT_EQ(stage.hint()->position(), (Point{36, 586}));
    double top = 586, bottom = 0;
    game.advanceFrames(1);
    EXPECT_EQ(stage.hint()->y(), 581) << "up first";
    for (int frame = 0; frame < 30; ++frame) {
      game.advanceFrames(1);
      top = std::min(top, stage.hint()->y());
      bottom = std::max(bottom, stage.hint()->y());
    }
    EXPECT_EQ(top, 536);
    EXPECT_EQ(bottom, 586);
    if (visit == 1) keep(game, "freestage-hint.png");
    press(visit % 2 ? "figureBtn3" : "mountainBtn");
    EXPECT_FALSE(stage.hint());
    EXPECT_FALSE(stage.hintRunning());
  }
  // A use before frame 240 keeps it away.
  SOService::instance().setSO(OpearaGame2::HINT_KEY, 0);
  OpearaGame2& stage = open(easy);
  ASSERT_TRUE(stage.hintRunning());
  game.advanceSeconds(1.6);
  press("figureBtn0");
  EXPECT_FALSE(stage.hintRunning());
  game.advanceFrames(240);
  EXPECT_FALSE(stage.hint());
}

// Taken away with everything moving, the stage leaves nothing running.
TEST_F(FreeStage, DisposedMidwayItLeavesNothingBehind) {
  const auto before = game.runtime().counters();
  open(easy);
  game.advanceSeconds(1.6);
  press("fireMountainBtn");
  game.advanceSeconds(0.6);
  press("fireBtn");
  press("figureBtn2");
  press("mountainBtn");
  press("fireBtn");  // shrinking, put out in 0.51 s
  const auto during = game.runtime().counters();
  EXPECT_GT(during.objects.at("engine::ParticleSystem"), 0);
  EXPECT_GT(during.objects.at("app::OperaBody"), 0);
  const Weak<OpearaGame2> held = host->game;
  host->removeChild(std::exchange(host->game, nullptr), true);
  EXPECT_FALSE(held.lock());
  game.advanceSeconds(2);
  EXPECT_TRUE(MC::instance().topBarLayer->visible());
  EXPECT_TRUE(MC::instance().mcLayer->visible());
  const auto after = game.runtime().counters();
  for (const char* name : {"app::OperaBody", "app::DurvanParticle", "engine::ParticleSystem", "engine::Canvas"}) {
    EXPECT_EQ(after.objects.contains(name) ? after.objects.at(name) : 0,
              before.objects.contains(name) ? before.objects.at(name) : 0)
        << name;
  }
}

}  // namespace
}  // namespace app
