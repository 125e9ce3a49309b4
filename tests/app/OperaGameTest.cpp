#include <cstdlib>

#include "app/controllers/DC.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/components/share/ShareView.h"
#include "engine/anim/Tweener.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "tests/app/Opera.h"

namespace app {
namespace {

using Curtains = OperaHost::Curtains;
using Way = OperaHost::Way;
using Command = RecordingStage::Command;
constexpr int easy = OperaGame::EASY, hard = OperaGame::HARD;
const std::string easyBest = SOKey::gameResult("operagame", easy);
const std::string hardBest = SOKey::gameResult("operagame", hard);
const std::string bestStars = SOKey::numStars("operagame");

// The commands of the stage: opening the start page, closing, the start with its parade, closing and opening.
const Command opening{OperaSwitchEvent::OPEN, false}, closing{OperaSwitchEvent::CLOSE, false},
    starting{OperaSwitchEvent::CLOSE_OPEN, true}, reopening{OperaSwitchEvent::CLOSE_OPEN, false};

// Set OPERA_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("OPERA_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

// A draw that lands on `index` of `count`.
double draw(int index, int count = OperaGame::length) { return (index + 0.5) / count; }

struct Puppet {
  int point, type;
};

struct Opera : ::testing::Test {
  // On the opera module's loading page, where no scene hosts a game of its own or veils the host.
  Opera() {
    game.start();
    game.toLoadingPage(5);
  }

  int played(const std::string& name) { return timesPlayed(game, name); }
  std::string text(const std::string& path) {
    const auto field = game.find<TextField>(path);
    return !field ? "(none)" : field->visible() ? field->text() : "(hidden)";
  }
  int count(const std::string& path, const std::string& name) {
    const auto parent = game.find<Sprite>(path);
    int found = 0;
    if (parent) {
      for (const auto& child : parent->children()) found += child->name() == name;
    }
    return found;
  }
  // Taps an elastic button and waits for its click, which comes 0.8 s after the press.
  void press(std::string_view path) {
    game.tap(path);
    game.advanceSeconds(0.85);
  }
  OperaGame& open(Curtains curtains = Curtains::AtOnce, Way way = Way::Scene) {
    host = openOpera(game, way, curtains);
    masker = std::make_unique<Masker>(game, *host->game);
    return *host->game;
  }
  // The next three puppets come at these points with these types.
  static void queue(const std::array<Puppet, 3>& puppets) {
    for (const Puppet& puppet : puppets) Random::current().queue({draw(puppet.point), draw(puppet.type - 1)});
  }
  // Opens the game at once behind no curtains and starts it at `level` with these puppets.
  OperaGame& play(int level, const std::array<Puppet, 3>& puppets, Curtains curtains = Curtains::AtOnce) {
    OperaGame& opera = open(curtains);
    queue(puppets);
    masker->start(level);
    for (const Puppet& puppet : puppets) {
      EXPECT_TRUE(opera.bodyArr[puppet.point]) << "no puppet at " << puppet.point;
      if (opera.bodyArr[puppet.point]) {
        EXPECT_EQ(opera.bodyArr[puppet.point]->type, std::to_string(puppet.type));
      }
    }
    return opera;
  }
  // Until the puppet at the point is ready.
  Ref<OperaBody> ready(int point) {
    OperaGame& opera = *host->game;
    EXPECT_TRUE(game.advanceUntil([&] { return opera.bodyArr[point] && opera.bodyArr[point]->ready; }, 3))
        << "no ready puppet at " << point;
    return opera.bodyArr[point];
  }
  // One puppet masked and the others kept waiting to the clock's end, with `lost` lives gone first: a win of
  // 1000, to its result.
  OperaGame& scoreOnce(int level, int lost) {
    if (host) host->removeFromParent(true);
    OperaGame& opera = open(Curtains::AtOnce);
    masker->start(level);
    for (int i = 0; i < lost; ++i) opera.setLife(opera.life() - 1);
    keepWaiting();
    int point = -1;
    EXPECT_TRUE(game.advanceUntil(
        [&] {
          for (int at = 0; at < OperaGame::length; ++at) {
            if (opera.bodyArr[at] && opera.bodyArr[at]->ready) point = at;
          }
          return point >= 0;
        },
        3));
    masker->dress(point);
    EXPECT_TRUE(game.advanceUntil([&] { return opera.gameOver; }, 31));
    game.setAfterFrame({});
    masker->finish();
    game.advanceSeconds(1.6);  // the score and the stars are in
    EXPECT_EQ(opera.score(), 1000);
    return opera;
  }
  // Every puppet on the stage waits for ever.
  void keepWaiting() {
    game.setAfterFrame([this] {
      if (!host || !host->game) return;
      for (const auto& body : host->game->bodyArr) {
        if (body) body->timeCount = 240;
      }
    });
  }

  // A returning player on the opera stage.
  Game game{{{"lastScene", "52"}}};
  Ref<OperaHost> host;
  std::unique_ptr<Masker> masker;
};

TEST_F(Opera, TheStartPageOpensTheCurtainsChoosesTheLevelABeganOnAndClosesBehindThem) {
  OperaGame& opera = open(Curtains::Stage);
  const auto& stage = *host->stage;
  EXPECT_EQ(game.saved("userdata0", "operagame"), true);
  EXPECT_EQ(*SoundAssets::crtBGM, "gamebg52");
  EXPECT_TRUE(stage.log.empty());
  game.advanceSeconds(0.5);
  EXPECT_EQ(stage.log, std::vector{opening});
  game.advanceSeconds(1.05);
  EXPECT_FALSE(stage.shut);
  keep(game, "opera-start.png");

  const auto lit = [&](const char* button) {
    return game.find(std::string("operagame/startPage/") + button + "/light")->visible();
  };
  EXPECT_EQ(opera.gamelevel(), easy);
  EXPECT_TRUE(lit("xiyou") && !lit("sanguo"));
  game.drag({{665, 630}, {200, 200}});  // began on the other level, lifted elsewhere
  EXPECT_EQ(opera.gamelevel(), hard);
  EXPECT_TRUE(!lit("xiyou") && lit("sanguo"));
  game.drag({{200, 200}, {355, 637}});  // ends on a button it did not begin on
  EXPECT_EQ(opera.gamelevel(), hard);
  game.tap(355, 637);
  EXPECT_EQ(opera.gamelevel(), easy);

  // The start button shakes for a second and rests five.
  const auto start = game.find("operagame/startPage/start");
  double furthest = 0;
  game.setAfterFrame([&] { furthest = std::max(furthest, std::abs(start->x() - 920)); });
  game.advanceSeconds(6.2);
  game.setAfterFrame({});
  EXPECT_GT(furthest, 2);
  EXPECT_LE(furthest, 5 + 1e-9);

  // The close: the curtains shut first, then the game asks to go.
  press("operagame/closeBtn");
  EXPECT_EQ(stage.log, (std::vector{opening, closing}));
  EXPECT_TRUE(host->game);
  ASSERT_TRUE(game.advanceUntil([&] { return !host->game; }, 1.1));
  EXPECT_TRUE(stage.shut);
  EXPECT_EQ(host->closes, std::vector{false});
  EXPECT_EQ(host->nextGames, 0);
  EXPECT_EQ(stage.parades, 0);
}

// The start on the stage: shut, the parade, the page built behind the curtains, and play once they are open.
TEST_F(Opera, TheStartBuildsThePageAfterTheParadeAndPlaysOnceTheCurtainsOpen) {
  OperaGame& opera = open(Curtains::Stage);
  const auto& stage = *host->stage;
  game.advanceSeconds(1.6);
  game.tap("operagame/startPage/start");
  ASSERT_TRUE(game.advanceUntil([&] { return stage.log.size() == 2; }, 1));
  EXPECT_EQ(stage.log.back(), starting);
  EXPECT_FALSE(opera.startPage()->touchable());
  game.advanceSeconds(5.9);  // 1 s to shut, 5 s of parade
  EXPECT_TRUE(opera.startPage()) << "still there during the parade";
  EXPECT_EQ(stage.parades, 1);
  ASSERT_TRUE(game.advanceUntil([&] { return opera.playPage() != nullptr; }, 0.2));
  EXPECT_FALSE(opera.startPage());
  EXPECT_FALSE(opera.frameStepRunning());
  EXPECT_FALSE(opera.clockRunning());
  EXPECT_EQ(opera.totalTime, 900);

  // Tray, rails and board, in place before play.
  for (int slot = 0; slot < 6; ++slot) {
    const auto mask = opera.maskArr[slot];
    ASSERT_TRUE(mask);
    EXPECT_EQ(Point(mask->x(), mask->y()), Point(971, 190 + 90 * slot));
    EXPECT_EQ(mask->type, std::to_string(slot + 1));
    EXPECT_DOUBLE_EQ(mask->scaleX(), slot == 0 ? 0.8 : 1) << slot;
  }
  for (int row = 0; row < 3; ++row) {
    const auto rail = game.find("operagame/playPage/railing" + std::to_string(row + 1));
    EXPECT_EQ(rail->y(), OperaGame::railYArr[row]);
    EXPECT_EQ(opera.playPage()->getChildIndex(rail),
              opera.playPage()->getChildIndex(game.find("operagame/playPage/row" + std::to_string(row))) + 1)
        << "each row hangs just behind its rail";
  }
  EXPECT_EQ(text("operagame/playPage/info/score"), "0");
  EXPECT_EQ(opera.bar()->clipRect()->width, 470);

  // Point 4 with type 2; point 4 again, taken, so point 1 with type 3; point 5 with type 6.
  Random::current().queue({draw(4), draw(1), draw(4), draw(1), draw(2), draw(5), draw(5)});
  ASSERT_TRUE(game.advanceUntil([&] { return opera.frameStepRunning(); }, 2.6));
  EXPECT_TRUE(stage.shut == false);
  EXPECT_TRUE(opera.clockRunning());
  ASSERT_TRUE(opera.bodyArr[4] && opera.bodyArr[1] && opera.bodyArr[5]);
  EXPECT_EQ(opera.bodyArr[4]->type, "2");
  EXPECT_EQ(opera.bodyArr[1]->type, "3");
  EXPECT_EQ(opera.bodyArr[5]->type, "6");
  EXPECT_EQ(opera.bodyArr[5]->fixY, 0) << "only on the hard level";
  EXPECT_EQ(opera.bodyArr[4]->offsetsXY, (Point{-31, 86}));
  EXPECT_EQ(opera.bodyArr[4]->maskPos, (Point{32, 50}));
  EXPECT_EQ(opera.bodyArr[4]->parent(), game.find("operagame/playPage/row2").get());
  EXPECT_EQ(opera.bodyArr[1]->parent(), game.find("operagame/playPage/row0").get());
  EXPECT_EQ(played("bodyfall") > 0, true);

  // The top row lands first; each shows 8 once it has; the ropes follow.
  game.advanceSeconds(0.8);
  EXPECT_TRUE(opera.bodyArr[1]->ready);
  EXPECT_FALSE(opera.bodyArr[4]->ready);
  game.advanceSeconds(0.75);
  EXPECT_TRUE(opera.bodyArr[4]->ready && opera.bodyArr[5]->ready);
  EXPECT_EQ(Point(opera.bodyArr[5]->x(), opera.bodyArr[5]->y()), (Point{600, 708}));
  const auto rope = game.find("operagame/playPage/row2/rope5");
  ASSERT_TRUE(rope);
  const Rect line = rope->bounds();
  EXPECT_NEAR(line.y, -200, 2);
  EXPECT_NEAR(line.y + line.height, 708, 2);
  EXPECT_NEAR(line.x + line.width / 2, 600, 2);
  game.advanceFrames(1);
  EXPECT_LT(opera.bodyArr[1]->timeCount, 240);
  keep(game, "opera-puppets.png");
}

// The drop test, by point order: a puppet of another type under the drop sounds wrong and the next one takes
// the mask; a puppet that is falling, leaving or already masked takes none, and the mask glides home.
TEST_F(Opera, TheDropGoesByPointOrderAndOnlyAReadyUnmaskedPuppetOfTheTypeTakesIt) {
  OperaGame& opera = play(easy, {Puppet{0, 5}, {1, 2}, {2, 4}});
  const auto first = ready(0), second = ready(1), third = ready(2);
  ASSERT_TRUE(first && second && third);
  second->setPosition(120, 230);  // hung over the first
  const int wrong = played("maskwrong"), ok = played("maskok");
  const auto taken = opera.maskArr[1];
  masker->carry(*taken, {110, 200});
  EXPECT_EQ(played("maskwrong") - wrong, 1);
  EXPECT_EQ(played("maskok") - ok, 1);
  EXPECT_TRUE(second->isMatched);
  EXPECT_FALSE(first->isMatched);
  ASSERT_TRUE(taken->parent());
  EXPECT_EQ(taken->parent()->parent(), second.get()) << "on its head";
  EXPECT_EQ(Point(taken->x(), taken->y()), second->maskPos);
  second->setPosition(500, 230);  // back to its own place
  // A new mask of the type slides into the slot from the right.
  const auto refill = opera.maskArr[1];
  ASSERT_TRUE(refill);
  EXPECT_GT(refill->x(), 1000);
  game.advanceSeconds(0.55);
  EXPECT_EQ(Point(refill->x(), refill->y()), (Point{971, 280}));
  keep(game, "opera-masked.png");

  struct Case {
    const char* name;
    std::function<Ref<OperaBody>()> puppet;
  };
  const Case cases[] = {
      {"matched", [&] { return second; }},
      {"falling",
       [&] {
         // The third puppet leaves at once and the next one drops at point 3, a type 4.
         Random::current().queue({draw(3), draw(3)});
         third->timeCount = 1;
         EXPECT_TRUE(game.advanceUntil([&] { return opera.bodyArr[3] != nullptr; }, 3));
         return opera.bodyArr[3];
       }},
      {"leaving",
       [&] {
         first->timeCount = 1;
         game.advanceFrames(2);
         return first;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto body = c.puppet();
    ASSERT_TRUE(body);
    const auto mask = opera.maskArr[std::stoi(body->type) - 1];
    const int score = opera.score(), wrongs = played("maskwrong"), oks = played("maskok");
    const Point home{mask->x(), mask->y()};
    // Let go over the puppet where it is at that moment.
    game.press(home);
    game.move({400, 400});
    game.move({body->x(), body->y() - 20});
    game.release({body->x(), body->y() - 20});
    EXPECT_EQ(played("maskwrong") - wrongs, 1);
    EXPECT_EQ(played("maskok") - oks, 0);
    EXPECT_EQ(opera.maskArr[std::stoi(body->type) - 1], mask) << "still the tray's";
    EXPECT_EQ(opera.score(), score);
    game.advanceSeconds(0.55);
    EXPECT_EQ(Point(mask->x(), mask->y()), home) << "back in its slot";
  }
  // The matched one left a second after its mask, for 1000.
  EXPECT_EQ(opera.score(), 1000);
}

// One mask at a time: a second finger on another mask moves nothing until the first has dropped its own.
TEST_F(Opera, ASecondFingerTakesNoMaskWhileOneIsHeld) {
  OperaGame& opera = play(easy, {Puppet{0, 1}, {1, 2}, {3, 3}});
  ready(3);
  const auto one = opera.maskArr[0], two = opera.maskArr[1];
  const Point twoHome{two->x(), two->y()};
  game.press({one->x(), one->y()}, 0);
  game.move({600, 300}, 0);
  game.press(twoHome, 1);
  game.move(twoHome - Point{300, 0}, 1);
  EXPECT_EQ(opera.dragged(), one);
  EXPECT_EQ(Point(two->x(), two->y()), twoHome) << "not taken by the second finger";
  game.move({610, 300}, 0);
  EXPECT_EQ(one->x(), 610) << "the first finger moves its own";
  game.release(twoHome - Point{300, 0}, 1);
  EXPECT_EQ(opera.dragged(), one);
  game.release({610, 300}, 0);
  EXPECT_FALSE(opera.dragged());

  // The first finger's mask dropped, the next touch takes a mask again.
  masker->carry(*opera.maskArr[2], Masker::head(*opera.bodyArr[3]));
  EXPECT_TRUE(opera.bodyArr[3]->isMatched);
}

// Near the end: a mask put on less than a second before the clock runs out does not score, and the send-away
// due after the end neither scores nor costs a life. The clock's bar and the alert run down with it.
TEST_F(Opera, AMatchTooLateAndASendAwayAfterTheEndCountForNothing) {
  OperaGame& opera = play(easy, {Puppet{0, 1}, {1, 2}, {2, 3}});
  keepWaiting();
  ASSERT_TRUE(game.advanceUntil([&] { return opera.totalTime <= 140; }, 30));
  EXPECT_NEAR(opera.bar()->clipRect()->width, 470.0 * opera.totalTime / 900, 1e-9);
  ASSERT_TRUE(opera.redAlert());
  EXPECT_FALSE(opera.redAlert()->touchable());
  EXPECT_EQ(opera.getChildIndex(opera.redAlert()), opera.numChildren() - 1);
  for (const int ticks : {29, 20, 15, 14, 1, 0}) {
    ASSERT_TRUE(game.advanceUntil([&] { return opera.totalTime % 30 == ticks; }, 2));
    const int n = opera.totalTime % 30;
    EXPECT_NEAR(opera.redAlert()->alpha(), (n < 15 ? n : 29 - n) / 15.0, 1e-9) << n;
  }
  ASSERT_TRUE(game.advanceUntil([&] { return opera.totalTime <= 33; }, 3));
  // About 0.9 s before the end a mask goes on: the release comes five frames after the press.
  const auto body = opera.bodyArr[0];
  ASSERT_TRUE(body && body->ready);
  masker->carry(*opera.maskArr[0], Masker::head(*body));
  EXPECT_TRUE(body->isMatched);
  EXPECT_LT(opera.totalTime, 30);
  EXPECT_GT(opera.totalTime, 20);
  const int lives = opera.life();
  game.setAfterFrame({});
  ASSERT_TRUE(game.advanceUntil([&] { return opera.gameOver; }, 1.1));
  const int waiting = opera.bodyArr[1]->timeCount;
  EXPECT_EQ(opera.totalTime, 0);
  EXPECT_FALSE(opera.redAlert());
  EXPECT_FALSE(opera.clockRunning());
  game.advanceSeconds(2.5);
  EXPECT_EQ(opera.score(), 0);
  EXPECT_EQ(opera.life(), lives);
  EXPECT_EQ(opera.bodyArr[0], body) << "still on the stage";
  EXPECT_EQ(opera.bodyArr[1]->timeCount, waiting) << "countdowns stop with the game";
  EXPECT_EQ(opera.ends(), 1);
  masker->finish();
  EXPECT_FALSE(opera.isWin()) << "lives left but no score";
  EXPECT_TRUE(game.find("operagame/result/lose-panel"));
  EXPECT_EQ(game.saved("userdata0", easyBest), nullptr);
}

// The last life ends the game at once with time left; that puppet still rises away, and no new one comes.
TEST_F(Opera, TheLastLifeEndsTheGameAtOnce) {
  OperaGame& opera = play(hard, {Puppet{0, 1}, {2, 6}, {4, 3}});
  EXPECT_EQ(opera.bodyArr[2]->fixY, 38);
  EXPECT_DOUBLE_EQ(opera.maskArr[3]->scaleX(), 0.9);
  for (const int point : {0, 2, 4}) ready(point);
  opera.setLife(2);
  const auto icon = game.find<Image>("operagame/playPage/info/life2");
  const auto lost = opera.getImage("lifeicon-lost");
  EXPECT_NE(icon->texture(), lost->texture());
  game.advanceSeconds(0.25);
  EXPECT_EQ(icon->texture(), lost->texture());
  opera.setLife(1);
  const int losses = played("gameLose");
  const auto last = opera.bodyArr[4];
  last->timeCount = 1;
  game.advanceFrames(1);
  EXPECT_EQ(opera.life(), 0);
  EXPECT_TRUE(opera.gameOver);
  EXPECT_GT(opera.totalTime, 600);
  EXPECT_FALSE(opera.clockRunning());
  EXPECT_EQ(played("gameLose") - losses, 1);
  EXPECT_FALSE(last->ready) << "rising";
  ASSERT_TRUE(game.advanceUntil([&] { return opera.bodyArr[4] == nullptr; }, 2));
  EXPECT_TRUE(last->disposed());
  game.advanceSeconds(1);
  EXPECT_EQ(opera.bodyArr[4], nullptr) << "no new puppet";
  masker->finish();
  EXPECT_EQ(opera.ends(), 1);
  EXPECT_FALSE(opera.isWin());
  EXPECT_EQ(count("operagame/result", "star-red") + count("operagame/result", "star-grey"), 0);
  EXPECT_EQ(game.saved("userdata0", bestStars), nullptr);
}

// A won game keeps its score only above a lower best (absent and 0 count as none); nothing is stored for
// stars on the easy level.
TEST_F(Opera, RecordsBeatOnlyALowerBest) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool record;
    int best;
  };
  const Case cases[] = {
      {"none stored", {}, true, 1000},
      {"a stored 0", 0, true, 1000},
      {"an equal best", 1000, false, 1000},
      {"a higher best", 5000, false, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) SOService::instance().setSO(easyBest, *c.stored);
    const int records = played("gamerecord"), wins = played("gameWin");
    OperaGame& opera = scoreOnce(easy, 0);
    EXPECT_TRUE(opera.isWin());
    EXPECT_EQ(text("operagame/result/scoreValue"), "1000");
    EXPECT_EQ(text("operagame/result/bestValue"), std::to_string(c.best));
    EXPECT_EQ(game.saved("userdata0", easyBest), c.best);
    EXPECT_EQ(game.find("operagame/result/record") != nullptr, c.record);
    EXPECT_EQ(played("gamerecord") - records, c.record ? 1 : 0);
    EXPECT_EQ(played("gameWin") - wins, 1);
    EXPECT_EQ(count("operagame/result", "star-red") + count("operagame/result", "star-grey"), 0);
    EXPECT_TRUE(ShareView::instance().visible());
  }
  EXPECT_EQ(game.saved("userdata0", bestStars), nullptr);
  keep(game, "opera-result.png");
}

// On the hard level the red stars are the lives left, and the best count stays.
TEST_F(Opera, OnTheHardLevelTheStarsAreTheLivesLeft) {
  struct Case {
    int lost, stars, best;
  };
  for (const auto& [lost, stars, best] : {Case{1, 2, 2}, {0, 3, 3}, {2, 1, 3}}) {
    SCOPED_TRACE(lost);
    scoreOnce(hard, lost);
    EXPECT_EQ(count("operagame/result", "star-red"), stars);
    EXPECT_EQ(count("operagame/result", "star-grey"), 3 - stars);
    EXPECT_EQ(game.saved("userdata0", bestStars), best);
    EXPECT_EQ(game.saved("userdata0", hardBest), 1000);
  }
}

// Every path of the stage, with its commands in order.
TEST_F(Opera, EachPathOnTheStageSendsItsCommandsInOrder) {
  struct Case {
    const char* name;
    const char* button;
    std::vector<Command> log;
    int nextGames, restarts;
  };
  const Case cases[] = {
      {"next show", "operagame/result/startShow", {opening, starting, reopening, closing}, 1, 0},
      {"restart", "operagame/result/restart", {opening, starting, reopening, reopening, opening}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (host) host->removeFromParent(true);
    OperaGame& opera = open(Curtains::Stage);
    playOperaGame(game, opera, easy);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(opera.isWin());
    EXPECT_FALSE(opera.closeBtn->visible() || opera.closeBtn->enable()) << "the stage has its own way on";
    EXPECT_FALSE(host->stage->shut);
    press(c.button);
    ASSERT_TRUE(game.advanceUntil([&] { return host->nextGames + host->restarts > 0; }, 1.1));
    EXPECT_TRUE(host->stage->shut);
    EXPECT_FALSE(ShareView::instance().visible());
    // A new game opens the curtains on its start page 0.5 s later.
    game.advanceSeconds(0.6);
    EXPECT_EQ(host->stage->log, c.log);
    EXPECT_EQ(host->nextGames, c.nextGames);
    EXPECT_EQ(host->restarts, c.restarts);
    EXPECT_EQ(host->stage->parades, 1);
  }
}

// The best stars are kept as soon as the result page is in place: a next show taken while the curtains still
// open stops the opening, whose stars, stamp and share bar then never come, but the stars are stored.
TEST_F(Opera, ANextShowDuringTheOpeningKeepsTheStarsItNeverShows) {
  OperaGame& opera = open(Curtains::Stage);
  masker->start(hard);
  masker->play(0);
  ASSERT_TRUE(game.advanceUntil([&] { return opera.result() && opera.result()->parent(); }, 15));
  EXPECT_EQ(game.saved("userdata0", bestStars), 3);
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("operagame/result/startShow") != nullptr; }, 2));
  EXPECT_TRUE(host->stage->shut && !host->stage->moving()) << "not yet opening";
  game.advanceSeconds(0.6);
  EXPECT_TRUE(host->stage->moving()) << "opening";
  press("operagame/result/startShow");
  EXPECT_EQ(host->stage->log.back(), closing);
  game.advanceSeconds(0.5);  // past the end of the stopped opening, not yet shut
  ASSERT_TRUE(host->game);
  EXPECT_EQ(count("operagame/result", "star-red"), 0);
  EXPECT_FALSE(game.find<ElasticButton>("operagame/result/restart")->enable());
  EXPECT_FALSE(game.find("operagame/result/record"));
  ASSERT_TRUE(game.advanceUntil([&] { return host->nextGames == 1; }, 0.5));
  EXPECT_EQ(game.saved("userdata0", bestStars), 3);
  EXPECT_GT(asInt(game.saved("userdata0", hardBest)), 0);
}

// With no handler set the game takes the direct steps: the start plays at once and the next show acts at once.
TEST_F(Opera, WithNoHandlerTheStartPlaysAndTheNextShowLeadsOnAtOnce) {
  OperaGame& opera = open(Curtains::Unset);
  playOperaGame(game, opera, easy);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_TRUE(opera.isWin());
  EXPECT_FALSE(opera.closeBtn->visible());
  game.advanceSeconds(2);
  press("operagame/result/startShow");
  EXPECT_EQ(host->nextGames, 1);
  EXPECT_TRUE(host->stage->log.empty());

  // The close of a start page goes at once too.
  host->open();
  ASSERT_TRUE(game.advanceUntil([&] { return host->game != nullptr; }, 2));
  game.advanceSeconds(0.6);
  press("operagame/closeBtn");
  EXPECT_FALSE(host->game);
  EXPECT_EQ(host->closes, (std::vector{true, false}));
}

// From the game centre: no command is ever sent, the close stays the way out, and the records reach its list.
TEST_F(Opera, FromTheGameCentreNoCommandGoesAndTheRecordsReachItsList) {
  OperaGame& opera = open(Curtains::Stage, Way::Centre);
  EXPECT_TRUE(opera.fromCenter);
  playOperaGame(game, opera, hard);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_TRUE(opera.isWin());
  EXPECT_TRUE(opera.closeBtn->visible() && opera.closeBtn->enable());
  EXPECT_EQ(opera.getChildIndex(opera.closeBtn), opera.numChildren() - 1) << "above the result";
  game.advanceSeconds(2.5);
  EXPECT_FALSE(game.find("operagame/result/startShow"));
  const GameDataVO entry = DC::instance().getGameDatas()[3];
  EXPECT_TRUE(entry.isOpend);
  EXPECT_EQ(entry.resultHard, std::to_string(opera.score()));
  EXPECT_EQ(entry.numStars, 3);

  press("operagame/result/restart");
  ASSERT_TRUE(game.advanceUntil([&] { return host->restarts > 0 && host->game && host->game->parent(); }, 5));
  game.advanceSeconds(1);
  press("operagame/closeBtn");
  EXPECT_FALSE(host->game);
  EXPECT_TRUE(host->stage->log.empty());
}

// Taken away in the middle of play, the game leaves no clock, frame step or send-away behind.
TEST_F(Opera, DisposedInPlayTheClockFrameStepAndSendAwaysStop) {
  const auto before = game.runtime().counters();
  OperaGame& opera = play(easy, {Puppet{0, 1}, {3, 2}, {5, 3}});
  const auto body = ready(3);
  masker->carry(*opera.maskArr[1], Masker::head(*body));
  ASSERT_TRUE(body->isMatched);
  const Ref<OperaGame> held = host->game;
  const int delayed = Tweener::current().counts().delayedCalls;
  host->removeChild(host->game, true);
  EXPECT_TRUE(held->disposed());
  EXPECT_FALSE(held->clockRunning());
  EXPECT_FALSE(held->frameStepRunning());
  EXPECT_LT(Tweener::current().counts().delayedCalls, delayed);
  const int ticks = held->totalTime;
  game.advanceSeconds(10);
  EXPECT_EQ(held->totalTime, ticks);
  EXPECT_EQ(held->score(), 0) << "the send-away never came";
  EXPECT_EQ(held->life(), 3);
  EXPECT_FALSE(ShareView::instance().visible());
  const auto after = game.runtime().counters();
  for (const char* name : {"OperaBody", "OperaMask", "Timer", "Canvas"}) {
    EXPECT_EQ(after.objects.contains(name) ? after.objects.at(name) : 0,
              before.objects.contains(name) ? before.objects.at(name) : 0)
        << name;
  }
}

}  // namespace
}  // namespace app
