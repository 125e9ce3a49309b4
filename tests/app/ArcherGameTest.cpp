/*
 * Rides through the archery game frame by frame and checks its shots, targets, scores, records,
 * stars, scenery and music. A host opens the game as a scene or from the game centre and notes its
 * closes and restarts, while a rider steps to exact frame numbers, so a tap's outcome can be
 * worked out beforehand. The fixture starts one game for each test, and some tests play several
 * rides in it, each begun by a restart from the results. Saved bests and the list of played sounds
 * carry over between those rides, so the order of their cases matters.
 */
#include <cstdlib>

#include "app/controllers/DC.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/share/ShareView.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "tests/app/Archery.h"

namespace app {
namespace {

constexpr int easy = ArcherGame::EASY, hard = ArcherGame::HARD;
const std::string hardBest = SOKey::gameResult("archergame", hard);
const std::string easyBest = SOKey::gameResult("archergame", easy);
const std::string bestStars = SOKey::numStars("archergame");

// Set ARCHERY_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  // With the variable unset nothing is written, so an ordinary run leaves no pictures behind.
  if (const char* folder = std::getenv("ARCHERY_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

double frameRate() { return FrameLoop::current().frameRate(); }

struct Archery : ::testing::Test {
  // The game member is declared last, yet it is ready here, since members are built before the
  // constructor's body runs.
  Archery() { game.start(); }

  // Counts from the start of the game, not of the ride, so a test with several rides compares the
  // counts before and after.
  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }
  std::string text(const std::string& path) {
    const auto field = game.find<TextField>(path);
    // A missing field gives "(none)", which a check can tell from a field that is there but empty.
    return field ? field->text() : "(none)";
  }
  // To be called only while the results are showing, as it goes straight to their children.
  int redStars() {
    const auto result = game.find<Sprite>("archergame/result");
    int count = 0;
    for (const auto& child : result->children()) count += child->name() == "star-red";
    return count;
  }
  // A restart from the results, and the new game.
  Ref<ArcherGame> restart(ArcheryHost& host) {
    // The results take no tap while they open, so the restart has to wait for the buttons.
    waitForResultButtons(game);
    game.tap("archergame/restart");
    EXPECT_TRUE(game.advanceUntil([&] { return host.restarts > 0 && host.game && host.game->parent(); }, 5));
    // Cleared so that the wait in the next restart cannot be met by this one.
    host.restarts = 0;
    return host.game;
  }

  // A returning player: a new one's guide holds every touch.
  Game game{{{"lastScene", "62"}}};
};

TEST_F(Archery, TheLevelPageChoosesTheLevelAButtonBeganOnAndCloses) {
  const auto host = openArchery(game, ArcheryHost::Way::Scene);
  // Keeps the game alive after the host lets go of it, so that its disposal can still be checked
  // at the end.
  const auto archer = host->game;
  EXPECT_EQ(frameRate(), 60) << "from the moment it shows";
  const auto simple = game.find<Image>("archergame/levelPage/simple");
  const auto harder = game.find<Image>("archergame/levelPage/hard");
  const auto shows = [&](const Ref<Image>& button, const char* name) {
    return button->texture() == host->store->getTexture(name);
  };
  EXPECT_EQ(archer->level(), easy);
  EXPECT_TRUE(shows(simple, "simple-on") && shows(harder, "hard"));
  keep(game, "archery-level-page.png");

  // A touch counts for the button it began on, wherever it ends.
  game.drag({{320, 450}, {700, 700}});
  // The drag began on the hard button and ended on neither, and hard is chosen. The next one
  // begins on the easy button and ends on the hard one, and easy is chosen.
  EXPECT_EQ(archer->level(), hard);
  EXPECT_TRUE(shows(simple, "simple") && shows(harder, "hard-on"));
  game.drag({{320, 300}, {320, 450}});
  EXPECT_EQ(archer->level(), easy);
  // A touch outside both buttons leaves the choice as it was.
  game.tap(600, 200);
  EXPECT_EQ(archer->level(), easy);

  game.tap("archergame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !host->game; }, 2));
  // The host notes for each close whether the game was won; leaving from the level page counts as
  // not won.
  EXPECT_EQ(host->closes, std::vector{false});
  EXPECT_TRUE(archer->disposed());
  EXPECT_EQ(frameRate(), 30);
}

// Hosted as scene 62: a 10, a tap in the cool-down and a miss, the end, the results and the next button.
TEST_F(Archery, AHardRideScoresAMissesAndEndsInARecord) {
  // A level set by the player, so that the later checks can tell it from the level the game ducks
  // the music to: the saved value must still be 0.8.
  SoundAssets::setBgmVol(0.8);
  const std::string musicBefore = *SoundAssets::crtBGM;
  const auto host = openArchery(game, ArcheryHost::Way::Scene);
  const auto archer = host->game;
  EXPECT_EQ(*SoundAssets::crtBGM, "gameBGM");
  Rider rider(game, *archer);
  rider.start(hard);
  ASSERT_EQ(archer->targets.size(), 27u);
  EXPECT_DOUBLE_EQ(archer->totalLength, 29104);
  EXPECT_DOUBLE_EQ(archer->fieldSpeed, 11.7);
  EXPECT_DOUBLE_EQ(archer->targets[0]->scaleX(), 0.7);

  // The recycled scenery always covers the screen.
  int gaps = 0;
  // Samples every eighth pixel across the screen after each frame. Each x must lie under a wall
  // tile and under a field tile, or a gap is counted; the total is checked after the ride.
  game.setAfterFrame([&] {
    if (!archer->ride()) return;
    for (const auto& tiles : {archer->walls, archer->fields}) {
      for (double x = 0; x < 1024; x += 8) {
        gaps += std::ranges::none_of(tiles, [&](const auto& tile) { return tile->x() <= x && x < tile->x() + tile->width(); });
      }
    }
  });

  const int shot = rider.frame() + 2;
  // Taken too early for any target, so this arrow flies its whole course and shows how a miss
  // ends.
  rider.tapAt(shot);
  EXPECT_EQ(played("shoot"), 1);
  ASSERT_EQ(archer->arrows.size(), 1u);
  const auto arrow = archer->arrows[0];
  EXPECT_EQ(archer->king()->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(arrow->x(), 318);
  EXPECT_DOUBLE_EQ(arrow->y(), 549);
  // The king holds his shooting frame for nine frames, 9 / 60 = 0.15 s: shot + 8 is the last of
  // them and shot + 9 the first after.
  rider.until(shot + 8);
  EXPECT_EQ(archer->king()->currentFrame(), 1);
  rider.until(shot + 9);
  EXPECT_EQ(archer->king()->currentFrame(), 0) << "0.15 s on";
  rider.tapAt(shot + 30);  // half a second on: no arrow
  EXPECT_EQ(archer->arrows.size(), 1u);
  EXPECT_EQ(played("shoot"), 1);
  rider.until(shot + 38);
  EXPECT_EQ(arrow->parent(), game.find("archergame/ride/field/back").get()) << "a miss passes behind the targets";
  // The tap's own frame counts as the first, so shot + 39 is the arrow's 40th.
  rider.until(shot + 39);
  EXPECT_TRUE(archer->arrows.empty()) << "gone on its 40th frame";
  EXPECT_TRUE(arrow->disposed());

  // A 10: the first target is 234 right of x 508 when the tap lands.
  const int ten = tapFrame(hard, 0);
  rider.tapAt(ten);
  const auto first = archer->targets[0];
  rider.until(ten + 18);
  EXPECT_EQ(first->score, 0);
  rider.until(ten + 19);
  ASSERT_EQ(archer->arrows.size(), 1u);
  const auto hit = archer->arrows[0];
  EXPECT_TRUE(hit->hitted);
  EXPECT_DOUBLE_EQ(hit->x(), 508);
  EXPECT_DOUBLE_EQ(hit->y(), 264);
  EXPECT_NEAR(hit->scaleX(), 0.6, 1e-12);
  // Taps fall on whole frames, so the target can be up to half a step, 5.85, away from the arrow.
  // That is well inside the ring for a 10, which reaches 23 * 0.7 = 16.1 at this scale.
  EXPECT_NEAR(first->x(), 508, 11.7 / 2);
  EXPECT_EQ(first->score, 10);
  EXPECT_EQ(archer->score, 10);
  EXPECT_EQ(text("archergame/ride/info/score"), "10");
  EXPECT_EQ(played("hitted"), 1);
  EXPECT_NE(game.find("archergame/ride/field/targets/plus"), nullptr);
  EXPECT_FALSE(archer->bg->visible()) << "under the sky and the field";
  EXPECT_TRUE(first->visible());
  EXPECT_FALSE(archer->targets[5]->visible()) << "off the screen, so not drawn";
  rider.until(ten + 24);
  keep(game, "archery-hit.png");
  // The bar is uncovered by widening its clip, from 0 at the start to 470 when the last target
  // reaches x 0. With that target halfway, at 14552, it is 235 wide.
  const double progress = game.find<Sprite>("archergame/ride/info/progress")->clipRect()->width;
  EXPECT_NEAR(progress, (1 - archer->targets.back()->x() / 29104) * 470, 12);

  // The second target is left to pass: it is marked once it is left of x 308, the first never is.
  const auto second = archer->targets[1];
  // The target starts at x 3104 and has 2796 to go to x 308. 2796 / 11.7 is 238.97, so after 238
  // frames it is still right of the mark and after 239 it stands at 307.7.
  const int marked = static_cast<int>(std::floor((3104 - 308) / 11.7)) + 1;
  rider.until(marked - 1);
  EXPECT_FALSE(second->missed);
  rider.until(marked);
  EXPECT_TRUE(second->missed);
  EXPECT_LT(second->x(), 308);
  EXPECT_NE(game.find("archergame/ride/field/targets/miss"), nullptr);
  // A target that was hit is never marked as missed, though it too has passed x 308.
  EXPECT_FALSE(first->missed);
  EXPECT_TRUE(std::ranges::none_of(archer->arrows, [](const auto& a) { return a->x() < -200; }));

  // The last target passes x 0 after 2,488 frames; the next one ends the ride.
  rider.until(2489 - 1);
  EXPECT_EQ(frameRate(), 60);
  EXPECT_TRUE(archer->bgMoving && archer->ride());
  rider.until(2489);
  // Taken off before the results, as the count concerns the ride alone.
  game.setAfterFrame({});
  EXPECT_EQ(gaps, 0);
  EXPECT_EQ(frameRate(), 30);
  EXPECT_EQ(*SoundAssets::crtBGM, "");
  EXPECT_EQ(played("gameWin"), 1);
  EXPECT_EQ(game.saved("userdata0", SOKey::BGMVOL), 0.8) << "the duck leaves the player's level alone";
  ASSERT_NE(LionMC::instance().clip(), nullptr);
  EXPECT_EQ(LionMC::instance().clip()->name(), "LionHappy");
  // Noted so that the frames after the end can show that nothing moves any more.
  const double lastX = archer->targets.back()->x();
  rider.tapAt(2489 + 60);
  EXPECT_TRUE(archer->arrows.empty()) << "no shot after the end";
  EXPECT_EQ(archer->targets.back()->x(), lastX) << "the ride stands still";
  EXPECT_EQ(game.find("archergame/result"), nullptr) << "the results wait for the lion";

  rider.finish();
  EXPECT_EQ(archer->ride(), nullptr);
  EXPECT_TRUE(archer->bg->visible());
  EXPECT_TRUE(archer->isWin());
  EXPECT_EQ(text("archergame/result/scoreValue"), "10");
  EXPECT_EQ(text("archergame/result/bestValue"), "10");
  EXPECT_EQ(game.saved("userdata0", hardBest), 10);
  EXPECT_EQ(redStars(), 1);
  EXPECT_EQ(game.saved("userdata0", bestStars), 1);
  ASSERT_NE(game.find("archergame/record"), nullptr);
  // The last index belongs to the record, which lies on top. The close button comes next below it,
  // above the rest of the results.
  EXPECT_EQ(archer->getChildIndex(archer->closeBtn), archer->numChildren() - 2) << "below only the record";
  EXPECT_TRUE(ShareView::instance().visible());
  game.advanceSeconds(0.5);
  EXPECT_DOUBLE_EQ(game.find("archergame/record")->scaleX(), 1);
  EXPECT_EQ(played("gamerecord"), 1);
  game.advanceSeconds(1);  // the stars are in
  keep(game, "archery-record.png");
  game.advanceSeconds(7);
  EXPECT_EQ(*SoundAssets::crtBGM, "") << "the music stays stopped on the results";
  EXPECT_EQ(game.saved("userdata0", SOKey::BGMVOL), 0.8);

  game.tap("archergame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !host->game; }, 2));
  // Closing from the results reports a win, where closing from the level page reports none.
  EXPECT_EQ(host->closes, std::vector{true});
  EXPECT_FALSE(ShareView::instance().visible());
  EXPECT_EQ(*SoundAssets::crtBGM, musicBefore);
  EXPECT_EQ(frameRate(), 30);
}

// A ride without a hit is won too, with a star on hard; the restart opens a new game at its level page, which a
// close leaves unwon.
TEST_F(Archery, ARestartComesBackToTheLevelPageWhereACloseIsNoWin) {
  const auto host = openArchery(game, ArcheryHost::Way::Scene);
  // An empty list of taps rides to the end without a shot.
  playRide(game, *host->game, hard, {});
  EXPECT_TRUE(host->game->isWin());
  EXPECT_EQ(frameRate(), 30);
  game.advanceSeconds(1.5);
  EXPECT_EQ(redStars(), 1);
  EXPECT_EQ(game.saved("userdata0", bestStars), 1);
  EXPECT_EQ(game.find("archergame/record"), nullptr);
  // A zero ride saves no best at all, so the key is still absent.
  EXPECT_EQ(game.saved("userdata0", hardBest), nullptr);
  const auto first = host->game;
  const auto again = restart(*host);
  EXPECT_TRUE(first->disposed());
  EXPECT_NE(again, first);
  EXPECT_EQ(frameRate(), 60);
  EXPECT_NE(game.find("archergame/levelPage"), nullptr);
  EXPECT_FALSE(ShareView::instance().visible());
  game.tap("archergame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !host->game; }, 2));
  EXPECT_EQ(host->closes, std::vector{false});
  EXPECT_EQ(frameRate(), 30);
}

// A child still tapping to shoot when the results come up taps where the restart button is.
TEST_F(Archery, TheResultsTakeNoTapUntilTheirOpeningHasEnded) {
  const auto host = openArchery(game, ArcheryHost::Way::Scene);
  playRide(game, *host->game, easy, {});
  const double shown = game.seconds();
  const Point next = game.find("archergame/closeBtn")->getBounds(MC::instance().main.get()).center();
  // Taps both buttons every 0.2 s for the first 1.3 s of the results, as an eager player would.
  while (game.seconds() < shown + 1.3) {
    game.tap(512, 512);
    game.tap(next.x, next.y);
    game.advanceSeconds(0.2);
  }
  // A restart or close needs a moment to reach the host, so an early tap that was taken would show
  // up by now.
  game.advanceSeconds(1);
  EXPECT_EQ(host->restarts, 0) << "restarted before the score was seen";
  EXPECT_TRUE(host->closes.empty());
  EXPECT_TRUE(game.find("archergame/result"));

  // The same spot works once the opening has ended, which shows that the earlier taps were refused
  // for their time and not their place.
  game.tap(512, 512);
  EXPECT_TRUE(game.advanceUntil([&] { return host->restarts > 0; }, 2)) << "the restart button takes no tap";
}

// The game centre loads a store for each game, and reads the records back.
TEST_F(Archery, FromTheGameCentreTheRecordsReachItsList) {
  const auto host = openArchery(game, ArcheryHost::Way::Centre);
  EXPECT_TRUE(host->game->fromCenter);
  // Ten shots at the centre give 100, just enough for the second star.
  playRide(game, *host->game, hard, aimedTaps(hard, 10));
  EXPECT_EQ(text("archergame/result/scoreValue"), "100");
  EXPECT_EQ(redStars(), 2);
  // The list holds the bests as text, and an unplayed level reads "0".
  const GameDataVO archery = DC::instance().getGameDatas()[0];
  EXPECT_TRUE(archery.isOpend);
  EXPECT_EQ(archery.resultHard, "100");
  EXPECT_EQ(archery.resultEasy, "0");
  EXPECT_EQ(archery.numStars, 2);

  // Held here so that the store can still be asked about its textures after the restart has
  // replaced it.
  const auto firstStore = host->store;
  restart(*host);
  EXPECT_FALSE(firstStore->hasTexture("sky")) << "the game's own store goes with it";
  EXPECT_TRUE(host->store->hasTexture("sky"));
  EXPECT_EQ(frameRate(), 60);
  game.tap("archergame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !host->game; }, 2));
  EXPECT_EQ(host->closes, std::vector{false});
  // The second game was closed without a ride, which must leave the record alone.
  EXPECT_EQ(DC::instance().getGameDatas()[0].resultHard, "100");
}

// On easy, one 10 or no hit, against each best there can be. A zero ride is never a record: a stored 0 reads
// as no best, so it would otherwise be one every time.
TEST_F(Archery, OnlyAScoreAboveTheBestIsARecordAndNeverAZero) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool scores;
    bool record;
    Json storedAfter;
    const char* best;
  };
  // The two cases with none stored must come first: the zero ride saves nothing, so the second
  // still finds no best. Each later case writes its own best before it rides.
  const Case cases[] = {
      {"a zero ride with none stored", {}, false, false, nullptr, "0"},
      {"none stored", {}, true, true, 10, "10"},
      {"a stored 0", 0, true, true, 10, "10"},
      {"an equal best", 10, true, false, 10, "10"},
      {"a higher best", 20, true, false, 20, "20"},
      {"a lower best", 5, true, true, 10, "10"},
      {"a zero ride with a best", 5, false, false, 5, "5"},
  };
  const auto host = openArchery(game, ArcheryHost::Way::Scene);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) SOService::instance().setSO(easyBest, *c.stored);
    // Only a finished game has a restart button. The first case plays the game just opened, and
    // each later one restarts from the results of the case before.
    const auto archer = host->game->isWin() ? restart(*host) : host->game;
    const int records = played("gamerecord");
    playRide(game, *archer, easy, c.scores ? aimedTaps(easy, 1) : std::vector<int>{});
    game.advanceSeconds(0.5);
    EXPECT_EQ(text("archergame/result/scoreValue"), c.scores ? "10" : "0");
    EXPECT_EQ(text("archergame/result/bestValue"), c.best);
    EXPECT_EQ(game.find("archergame/record") != nullptr, c.record);
    EXPECT_EQ(played("gamerecord") - records, c.record ? 1 : 0);
    EXPECT_EQ(game.saved("userdata0", easyBest), c.storedAfter);
    EXPECT_EQ(redStars(), 0) << "no stars on easy";
    EXPECT_EQ(game.saved("userdata0", bestStars), nullptr);
  }
}

// Stars on hard: 1 below 100, 2 from 100, 3 from 200; the best count stays.
TEST_F(Archery, HardScoresEarnStarsAtOneAndTwoHundred) {
  struct Case {
    int tens, nines, stars, bestStars;
  };
  const auto host = openArchery(game, ArcheryHost::Way::Scene);
  // The scores are 99, 100, 199 and 200, each pair lying on either side of a border. They only
  // rise, so the best count equals the stars just earned.
  for (const auto& [tens, nines, stars, best] : {Case{9, 1, 1, 1}, {10, 0, 2, 2}, {19, 1, 2, 2}, {20, 0, 3, 3}}) {
    const int score = 10 * tens + 9 * nines;
    SCOPED_TRACE(score);
    const auto archer = host->game->isWin() ? restart(*host) : host->game;
    // The list {0} picks one shot to land in the ring for 9, so that 19 tens and a nine make 199.
    playRide(game, *archer, hard, aimedTaps(hard, tens + nines, nines ? std::vector{0} : std::vector<int>{}));
    EXPECT_EQ(archer->score, score);
    EXPECT_EQ(redStars(), stars);
    EXPECT_EQ(game.saved("userdata0", bestStars), best);
  }
}

// Each ring of the face, on both levels, measured from the centre along the row.
TEST_F(Archery, TheRingsScoreTenNineAndEightAndAMissedTargetRefuses) {
  // Scoring needs only positions and scale, so the arrow and the targets are made without a store.
  const auto arrow = make<Arrow>(nullptr);
  struct Case {
    double scale, offset;
    int score;  // 0: refused
  };
  // The rings end at 23, 49 and 70 from the centre, and a distance of exactly 23 already scores 9.
  // They shrink with the target: at scale 0.7 the borders are 16.1, 34.3 and 49, so the offsets
  // lie just inside and just outside these.
  for (const auto& [scale, offset, score] : {Case{1, 0, 10},     {1, -22.9, 10}, {1, 23, 9},     {1, 48.9, 9},
                                             {1, -49, 8},        {1, 69.9, 8},   {1, 70, 0},     {1, -70, 0},
                                             {0.7, 16.09, 10},   {0.7, 16.11, 9}, {0.7, -34.29, 9}, {0.7, 34.31, 8},
                                             {0.7, 48.99, 8},    {0.7, 49.01, 0}}) {
    const auto target = make<Target>(nullptr, nullptr, scale);
    target->setX(508);
    int heard = 0;
    target->addEventListener(Target::HITTED, {target.get(), [&] { ++heard; }});
    arrow->setX(508 + offset);
    EXPECT_EQ(target->checkArrow(*arrow), score != 0) << scale << " " << offset;
    EXPECT_EQ(target->score, score) << scale << " " << offset;
    // A hit is announced once, and a refused arrow not at all.
    EXPECT_EQ(heard, score != 0 ? 1 : 0);
  }
  const auto marked = make<Target>(nullptr, nullptr);
  marked->setX(508);
  marked->miss(nullptr);
  // Dead centre would score 10, so the refusal can come only from the mark.
  arrow->setX(508);
  EXPECT_FALSE(marked->checkArrow(*arrow));
}

// Clouds and jars come by chance, a jar not while the last one is near, and both leave their lists off the
// left edge.
TEST_F(Archery, CloudsAndJarsComeByChanceAndLeaveTheirLists) {
  const auto host = openArchery(game, ArcheryHost::Way::Scene);
  const auto archer = host->game;
  Rider rider(game, *archer);
  rider.start(easy);
  EXPECT_EQ(archer->targets.size(), 27u);
  EXPECT_DOUBLE_EQ(archer->totalLength, 22624);
  // A cloud of the third kind at y 20, and a jar.
  Random::current().queue({0.0089, 0.0119, 0.9, 0.5});
  // The first two queued numbers lie just under the odds for a cloud, 0.009, and for a jar, 0.012.
  // The other two settle the cloud's kind and height.
  rider.until(1);
  keep(game, "archery-ride.png");
  ASSERT_EQ(archer->clouds.size(), 1u);
  EXPECT_EQ(archer->clouds[0]->texture(), host->store->getTexture("cloud3"));
  EXPECT_DOUBLE_EQ(archer->clouds[0]->x(), 1124 - 4);
  EXPECT_DOUBLE_EQ(archer->clouds[0]->y(), 20);
  ASSERT_EQ(archer->jars.size(), 1u);
  EXPECT_DOUBLE_EQ(archer->jars[0]->x(), 1124 - 9);
  EXPECT_DOUBLE_EQ(archer->jars[0]->y(), 208);
  // Not yet left of x 1000: no jar.
  Random::current().queue({0.5, 0.0});
  rider.until(2);
  EXPECT_EQ(archer->jars.size(), 1u);
  // A draw must be below the odds to count: exactly 0.009 brings no cloud.
  Random::current().queue({0.009, 0.012});
  rider.until(3);
  EXPECT_EQ(archer->clouds.size(), 1u);
  EXPECT_EQ(archer->jars.size(), 1u);
  // Each frame draws one number for the clouds and one for the jars, so frames 4 to 14 need eleven
  // pairs. The 0.0 would always bring a jar, so only the distance to the last one holds it back.
  for (int frame = 4; frame <= 14; ++frame) Random::current().queue({0.5, 0.0});
  rider.until(14);
  EXPECT_EQ(archer->jars.size(), 1u) << "the first is still at x 1007";
  Random::current().queue({0.5, 0.0});
  // The jar moves 9 a frame from x 1124 and the chance comes before the move. Frame 14 therefore
  // sees it at 1124 - 13 * 9 = 1007, and frame 15 at 998, which is left of 1000.
  rider.until(15);
  EXPECT_EQ(archer->jars.size(), 2u) << "the first is left of x 1000 now";

  // The rider gallops between his two heights.
  const auto horse = game.find("archergame/ride/rider");
  double highest = horse->y(), lowest = horse->y();
  game.setAfterFrame([&] {
    // Y grows downwards, so the highest point is the smallest y.
    highest = std::min(highest, horse->y());
    lowest = std::max(lowest, horse->y());
  });
  const auto sky = game.find<Sprite>("archergame/ride/sky");
  const auto back = game.find<Sprite>("archergame/ride/field/back");
  // The 2,400 frames end at frame 2415. At 9 a frame the last target needs 22624 / 9, about 2,514
  // frames, so the ride is still on and its scenery can be looked up throughout.
  for (int step = 0; step < 20; ++step) {
    rider.until(rider.frame() + 120);
    for (const auto& cloud : archer->clouds) EXPECT_GE(cloud->x(), -cloud->width());
    for (const auto& jar : archer->jars) EXPECT_GE(jar->x(), -jar->width());
    // The sky has one child besides its clouds, and the back layer holds only jars because no
    // arrow is shot here. Equal counts show that what leaves the lists leaves the display too.
    EXPECT_EQ(sky->numChildren(), std::ssize(archer->clouds) + 1);
    EXPECT_EQ(back->numChildren(), std::ssize(archer->jars));
  }
  game.setAfterFrame({});
  EXPECT_GT(archer->clouds.size() + archer->jars.size(), 0u) << "the seed brings some";
  EXPECT_NEAR(highest, 557, 0.5);
  EXPECT_NEAR(lowest, 580, 0.5);
}

}  // namespace
// However long the scene's store takes to load and however long the scene has stood, the same taps score the
// same: a game on the stepped clock plays the same every time.
TEST(ArcheryTiming, TheSameTapsScoreTheSameWhateverTheLoadsTake) {
  const struct {
    double latency, waited;  // seconds
  } cases[] = {{0, 0}, {0.4, 0}, {0, 3.7}, {1.3, 11}};
  for (const auto& c : cases) {
    Game game{{{"lastScene", "62"}}};
    // Slows only the files under this folder, so the scene's loads end at different moments in
    // each case.
    game.files().setLatency("assets/module6", c.latency);
    ASSERT_TRUE(game.advanceUntil([] { return MC::instance().currentModule != nullptr; }, 30)) << "no module";
    game.advanceSeconds(c.waited);
    const auto host = openArchery(game, ArcheryHost::Way::Scene);
    ASSERT_TRUE(host->game);
    // One tap for each of the 27 targets. All must score 10 to reach 270, so a tap that landed in
    // an outer ring or missed would show in the total.
    playRide(game, *host->game, ArcherGame::HARD, aimedTaps(ArcherGame::HARD, 27));
    EXPECT_EQ(host->game->score, 270) << "loads slowed by " << c.latency << " s, " << c.waited << " s waited";
  }
}

}  // namespace app
