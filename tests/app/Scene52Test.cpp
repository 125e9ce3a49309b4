#include <cstdlib>
#include <filesystem>

#include "app/models/SOKey.h"
#include "app/views/components/FlipImage.h"
#include "engine/core/Random.h"
#include "tests/app/Scene52.h"

namespace app {
namespace {

// Set OPERA_SCREENSHOTS to a folder to keep the pictures.
void keepStageShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("OPERA_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

constexpr double frame = 0.05;

struct Stage : ::testing::Test {
  bool saved(const std::string& key) { return asBool(game.saved("userdata0", key)); }
  bool open() const { return scene->curtainL()->x() == -scene->offsetX() && scene->curtainR()->x() == 1024; }
  bool shut() const { return scene->curtainL()->x() == 0 && scene->curtainR()->x() == 1024 - scene->offsetX(); }
  bool resting() const { return !scene->curtainsMoving(); }

  // Until the mask game's start page shows between the open curtains.
  void atStartPage() {
    waitForStageGame(game, *scene);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game.advanceUntil([&] { return open() && resting(); }, 5)) << "the curtains never open";
    opera = scene->game();
    ASSERT_TRUE(opera && opera->startPage());
  }

  // ...and on to the result of a game at `level` in which every puppet is left to its countdown.
  void atResult(int level) {
    atStartPage();
    if (HasFatalFailure()) return;
    playOperaGame(game, *opera, level, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game.advanceUntil([&] { return open() && resting(); }, 5));
  }

  // Taps the restart of the result and waits until the curtains have shut on it; returns that moment.
  double restartAndShut() {
    const auto restart = game.find("operagame/result/restart");
    EXPECT_TRUE(restart);
    if (!restart) return 0;
    const Point at = centreOf(*restart);
    game.tap(at.x, at.y);
    EXPECT_TRUE(game.advanceUntil([&] { return shut() && resting(); }, 5)) << "the curtains never shut";
    return game.seconds();
  }

  // What a point on the screen reaches, and whether `target` is it or holds it.
  static bool reaches(Point at, const DisplayObject& target) {
    const Point global = MC::instance().main->localToGlobal(at);
    for (const DisplayObject* hit = target.stage()->hitTest(global); hit; hit = hit->parent()) {
      if (hit == &target) return true;
    }
    return false;
  }

  // The bird is caught before, and the first card's ribbon seen: neither would cross the taps.
  Game game{{{"lastScene", "52"}, {SOKey::birdCatched(Scene52::BIRD), true}, {SOKey::firstCard, true}}};
  bool started = (game.start(), true);
  Ref<Scene52> scene = operaStage();
  Ref<OperaGame> opera;
};

// What the callbacks of a command did, and when, from the moment it was handed over.
struct Log : Sprite {
  std::vector<std::pair<std::string, double>> entries;
  double from = 0;
};

TEST_F(Stage, StartsShutWithTheRightCurtainAMirrorOfTheLeftAndTheEmperorRising) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 13);
  EXPECT_GE(scene->offsetX(), 512);
  EXPECT_TRUE(scene->curtainR()->horizontal);
  EXPECT_EQ(scene->curtainR()->location(), 1);
  EXPECT_TRUE(shut());
  EXPECT_EQ(scene->getChildIndex(scene->holder()), 0);
  EXPECT_EQ(scene->getChildIndex(scene->king()), 3);
  EXPECT_FALSE(scene->king()->isPlaying());
  ASSERT_TRUE(game.advanceUntil([&] { return scene->king()->y() == Scene52::kingUp.y; }, 2));
  EXPECT_FALSE(scene->game());
  atStartPage();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(opera->gamelevel(), OperaGame::EASY);
  EXPECT_EQ(scene->king()->y(), Scene52::kingDown);
  keepStageShot(game, "stage-start.png");
}

// Each action from open curtains, with callbacks and without: when each callback comes, and where the
// curtains end. A forced parade is honoured only with a close-open; an unknown action only stops.
TEST_F(Stage, TheHandlerRunsEachActionWithItsCallbacksInTime) {
  atStartPage();
  ASSERT_FALSE(HasFatalFailure());
  using Entries = std::vector<std::pair<std::string, double>>;
  const struct {
    const char* action;
    bool callbacks, forceInit;
    Entries expected;
    bool endsOpen;
  } cases[] = {
      {OperaSwitchEvent::OPEN, true, false, {{"open", 1}}, true},
      {OperaSwitchEvent::OPEN, false, false, {}, true},
      {OperaSwitchEvent::CLOSE, true, true, {{"close", 1}}, false},
      {OperaSwitchEvent::CLOSE, false, false, {}, false},
      {OperaSwitchEvent::OPEN_CLOSE, true, false, {{"open", 1}, {"close", 3.5}}, false},
      {OperaSwitchEvent::OPEN_CLOSE, false, false, {}, false},
      {OperaSwitchEvent::CLOSE_OPEN, true, false, {{"close", 1}, {"open", 3.5}}, true},
      {OperaSwitchEvent::CLOSE_OPEN, false, false, {}, true},
      {OperaSwitchEvent::CLOSE_OPEN, true, true, {{"close", 6}, {"open", 8.5}}, true},
      {"curtain-up", true, false, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.action) + (c.callbacks ? " with callbacks" : "") + (c.forceInit ? " +parade" : ""));
    const auto log = make<Log>();
    const int parades = scene->parades();
    const auto note = [&](const char* what) {
      return Action{log.get(), [&log = *log, what, &game = game] {
                      log.entries.emplace_back(what, game.seconds() - log.from);
                    }};
    };
    log->from = game.seconds();
    scene->onOperaSwitch(c.callbacks ? OperaSwitchEvent(c.action, note("open"), note("close"))
                                     : OperaSwitchEvent(c.action),
                         c.forceInit);
    game.advanceSeconds(9);
    ASSERT_EQ(log->entries.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(log->entries[i].first, c.expected[i].first);
      EXPECT_NEAR(log->entries[i].second, c.expected[i].second, frame) << log->entries[i].first;
    }
    EXPECT_EQ(scene->parades() - parades, c.forceInit && c.expected.size() == 2 ? 1 : 0);
    EXPECT_TRUE(resting());
    EXPECT_EQ(open(), c.endsOpen);
    EXPECT_EQ(shut(), !c.endsOpen);
    if (!c.endsOpen) {
      scene->onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::OPEN));
      game.advanceSeconds(1.1);
    }
  }
}

// A new command stops the movement under way where it is, and the stopped command's callbacks never come;
// nor does the pending second movement of an older command, which would stop the newer one in its turn.
TEST_F(Stage, ANewerCommandStopsTheMovementAndDropsEveryStepOfTheOlderOne) {
  atStartPage();
  ASSERT_FALSE(HasFatalFailure());
  const auto log = make<Log>();
  const auto note = [&](const char* what) {
    return Action{log.get(), [&log = *log, what, &game = game] {
                    log.entries.emplace_back(what, game.seconds() - log.from);
                  }};
  };
  log->from = game.seconds();
  scene->onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::CLOSE, note("first open"), note("first close")));
  game.advanceSeconds(0.5);
  const double halfWay = scene->curtainL()->x();
  EXPECT_GT(halfWay, -scene->offsetX());
  EXPECT_LT(halfWay, 0);
  keepStageShot(game, "stage-half-open.png");
  scene->onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::OPEN, note("second open"), note("second close")));
  game.advanceFrames(1);
  EXPECT_LT(scene->curtainL()->x(), halfWay) << "from where it stood";
  game.advanceSeconds(2);
  ASSERT_EQ(log->entries.size(), 1u);
  EXPECT_EQ(log->entries[0].first, "second open");
  EXPECT_NEAR(log->entries[0].second, 1.5, frame) << "a movement takes 1 s, also from half-way";
  EXPECT_TRUE(open());

  // A close-open shuts; during its pause a close comes, which the older opening, due 1.5 s after the shut,
  // must not stop.
  log->entries.clear();
  log->from = game.seconds();
  scene->onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::CLOSE_OPEN, note("older open"), note("older close")));
  game.advanceSeconds(1.2);
  scene->onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::CLOSE, note("newer open"), note("newer close")));
  game.advanceSeconds(4);
  ASSERT_EQ(log->entries.size(), 2u);
  EXPECT_EQ(log->entries[0].first, "older close");
  EXPECT_EQ(log->entries[1].first, "newer close");
  EXPECT_NEAR(log->entries[1].second, 2.2, frame);
  EXPECT_TRUE(shut()) << "the older opening came after all";
}

// The game's close callback makes it ask for its replacement, and the scene disposes it inside that
// dispatch, inside the curtain's completion: nothing of the old game runs after, its open callback included.
TEST_F(Stage, AGameDisposedInsideItsOwnDispatchRunsNoLaterStep) {
  atStartPage();
  ASSERT_FALSE(HasFatalFailure());
  int opened = 0;
  OperaGame* const old = opera.get();
  scene->onOperaSwitch(OperaSwitchEvent(OperaSwitchEvent::CLOSE_OPEN, {old, [&opened] { ++opened; }},
                                        {old, [old] { old->dispatchEventWith(DurvanGame::GAME_RESTART); }}));
  game.advanceSeconds(1.1);
  EXPECT_TRUE(opera->disposed());
  EXPECT_FALSE(opera->parent());
  EXPECT_EQ(scene->gamesBuilt(), 2);
  ASSERT_NE(scene->game(), opera);
  game.advanceSeconds(4);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(open()) << "the new game opened them";
  EXPECT_TRUE(scene->game()->startPage());
  opera = nullptr;
}

// From the start button: shut at 1 s with the parade on them until 6 s, when the play page is built; open
// from 7.5 s, and play at 8.5 s. A figure that waits 1.49 s finishes its rise as the holder goes.
TEST_F(Stage, TheStartTimelineRunsTheParadeThenOpensOnPlay) {
  atStartPage();
  ASSERT_FALSE(HasFatalFailure());
  game.tap(std::string("operagame/startPage/") + OperaGame::operaArr[OperaGame::HARD]);
  ASSERT_EQ(opera->gamelevel(), OperaGame::HARD);
  const auto page = opera->startPage();
  game.tap("operagame/startPage/start");
  ASSERT_TRUE(game.advanceUntil([&] { return !page->touchable(); }, 2)) << "no click";
  const double start = game.seconds();
  ASSERT_TRUE(game.advanceUntil([&] { return shut() && resting(); }, 2));
  // The parade's draws come in this frame, so the queued waits are theirs.
  Random::current().queue(std::vector<double>(Scene52::castSize, 1.49 / Scene52::paradeLongestWait));
  ASSERT_TRUE(game.advanceUntil([&] { return scene->parade() != nullptr; }, 1));
  EXPECT_NEAR(game.seconds() - start, 1, frame);
  const auto parade = scene->parade();
  EXPECT_EQ(scene->getChildIndex(parade), scene->numChildren() - 1);
  const auto caption = game.find<TextField>("scene52/parade/caption5");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text(), Scene52::bodyArr1[5]);
  const auto figure = game.find("scene52/parade/figure0");
  ASSERT_TRUE(figure);
  game.advanceSeconds(2.2);
  EXPECT_EQ(figure->y(), Scene52::figureLands);
  EXPECT_GT(caption->alpha(), 0);
  keepStageShot(game, "stage-parade.png");
  double lastY = 0;
  while (scene->parade()) {
    lastY = figure->y();
    EXPECT_FALSE(opera->playPage()) << "the page waits for the parade";
    game.advanceFrames(1);
  }
  EXPECT_NEAR(game.seconds() - start, 6, frame);
  EXPECT_NEAR(lastY, Scene52::figureAbove, 1) << "its rise ends with the holder";
  EXPECT_TRUE(parade->disposed());
  EXPECT_TRUE(opera->playPage());
  EXPECT_TRUE(shut());
  ASSERT_TRUE(game.advanceUntil([&] { return !shut(); }, 3));
  EXPECT_NEAR(game.seconds() - start, 7.5, frame);
  EXPECT_FALSE(opera->frameStepRunning());
  ASSERT_TRUE(game.advanceUntil([&] { return opera->frameStepRunning(); }, 3));
  EXPECT_NEAR(game.seconds() - start, 8.5, frame);
  EXPECT_TRUE(open());
}

// A restart from the result: the curtains shut, a fresh game is built behind them and opens them 0.5 s later,
// with no parade. A player's tap on its start button or its close 1.2 s after the shut, where the opening
// curtains leave it bare, is not undone by the restart's own opening, still due then.
struct Restart : Stage {
  // Taps what a finger can reach of the button beside the opening right curtain.
  void tapBare(const DisplayObject& button) {
    const Rect bounds = button.getBounds(MC::instance().main.get());
    const Point at{(bounds.x + std::min(bounds.x + bounds.width, scene->curtainR()->x())) / 2, bounds.center().y};
    ASSERT_LT(at.x, scene->curtainR()->x());
    EXPECT_TRUE(reaches(at, button)) << "a curtain takes the tap";
    game.tap(at.x, at.y);
  }
  // The result, the restart, and on until 1.2 s after the shut; the fresh game is `opera`.
  void restartThenWait() {
    atResult(OperaGame::EASY);
    if (HasFatalFailure()) return;
    const int parades = scene->parades();
    const auto old = opera;
    const double shutAt = restartAndShut();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(old->disposed());
    opera = scene->game();
    ASSERT_TRUE(opera && opera != old);
    EXPECT_TRUE(opera->startPage());
    ASSERT_TRUE(game.advanceUntil([&] { return !shut(); }, 2));
    EXPECT_NEAR(game.seconds() - shutAt, 0.5, frame) << "the fresh game's own opening";
    ASSERT_TRUE(game.advanceUntil([&] { return game.seconds() - shutAt >= 1.2; }, 2));
    EXPECT_FALSE(open());
    EXPECT_EQ(scene->parades(), parades);
  }
};

TEST_F(Restart, AStartTapAsTheFreshPageShowsPlaysWithItsParade) {
  restartThenWait();
  ASSERT_FALSE(HasFatalFailure());
  const int parades = scene->parades();
  tapBare(*game.find("operagame/startPage/start"));
  ASSERT_TRUE(game.advanceUntil([&] { return scene->parades() == parades + 1; }, 4)) << "no parade";
  ASSERT_TRUE(game.advanceUntil([&] { return opera->playPage() != nullptr; }, 6)) << "no play page";
  ASSERT_TRUE(game.advanceUntil([&] { return opera->frameStepRunning(); }, 4)) << "no play";
  EXPECT_TRUE(open());
}

TEST_F(Restart, ACloseTapAsTheFreshPageShowsEndsTheGame) {
  restartThenWait();
  ASSERT_FALSE(HasFatalFailure());
  int gameOvers = 0;
  opera->addEventListener(DurvanGame::GAME_OVER, counting(gameOvers));
  tapBare(*opera->closeBtn);
  ASSERT_TRUE(game.advanceUntil([&] { return gameOvers == 1; }, 4)) << "the game never ends";
  EXPECT_TRUE(shut());
}

// Closed from its start page at the highlighted level: the emperor still reacts, no card or achievement
// comes, and the free stage opens at that level; its end grants 27 and ends the scene once, and the Next
// leads to the ending.
TEST_F(Stage, AClosedStartPageLeadsToTheFreeStageAtItsLevelWithoutRewards) {
  atStartPage();
  ASSERT_FALSE(HasFatalFailure());
  game.tap(std::string("operagame/startPage/") + OperaGame::operaArr[OperaGame::HARD]);
  int scenesOver = 0;
  scene->addEventListener(DurvanScene::SCENE_OVER, counting(scenesOver));
  pressOnStage(game, "operagame/closeBtn");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(game.advanceUntil([&] { return scene->king()->y() == Scene52::kingUp.y; }, 4)) << "no emperor";
  ASSERT_TRUE(game.advanceUntil([&] { return scene->game2() != nullptr; }, 10)) << "no free stage";
  EXPECT_FALSE(game.find("cardPopUp"));
  for (const int achievement : {28, 29}) EXPECT_FALSE(saved(SOKey::achieve(achievement)));
  for (const char* card : {"10", "11"}) EXPECT_FALSE(saved(SOKey::cardCollected(card)));
  EXPECT_EQ(scene->lvl(), OperaGame::HARD);
  EXPECT_EQ(scene->game2()->lvl(), OperaGame::HARD);
  EXPECT_TRUE(opera->disposed());
  EXPECT_FALSE(scene->game());
  EXPECT_FALSE(scene->king()) << "the emperor has gone with the mask game";
  EXPECT_EQ(scene->birdIndex(), Scene52::BIRD);
  ASSERT_TRUE(game.advanceUntil([&] { return open() && resting(); }, 3));
  EXPECT_FALSE(saved(SOKey::achieve(Scene52::FREE_STAGE_ACHIEVEMENT)));
  playFreeStage(game, *scene->game2());
  ASSERT_FALSE(HasFatalFailure());
  keepStageShot(game, "stage-free.png");
  EXPECT_TRUE(saved(SOKey::achieve(Scene52::FREE_STAGE_ACHIEVEMENT)));
  EXPECT_EQ(scenesOver, 1);
  takeRewards(game, 2);
  for (const char* button : {"figureBtn0", "cloudBtn", "figureBtn0"}) {
    pressStageButton(game, *scene->game2(), button);
    ASSERT_FALSE(HasFatalFailure());
    game.advanceSeconds(1.5);
  }
  EXPECT_EQ(scenesOver, 1);
  game.next();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "interlude"; }, 5));
}

}  // namespace
}  // namespace app
