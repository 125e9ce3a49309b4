#include <cstdlib>

#include "app/controllers/DC.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/share/ShareView.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "tests/app/Held.h"
#include "tests/app/MenuGame.h"

namespace app {
namespace {

constexpr int easy = MenuGame::EASY, hard = MenuGame::HARD;
const std::string easyBest = SOKey::gameResult("menugame", easy);
const std::string hardBest = SOKey::gameResult("menugame", hard);
const std::string bestStars = SOKey::numStars("menugame");

// Set MENU_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("MENU_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

struct MenuNames : ::testing::Test {
  MenuNames() { game.start(); }

  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }
  std::string text(const std::string& path) {
    const auto field = game.find<TextField>(path);
    return field ? field->text() : "(none)";
  }
  int stars(const char* colour) {
    int count = 0;
    for (const auto& child : menu()->resultLayer()->children()) count += child->name() == colour;
    return count;
  }
  Ref<MenuGame> menu() { return host->game; }
  const MenuGame::Block& block(int index) { return menu()->blockArr.at(static_cast<std::size_t>(index)); }
  bool inWorld(int index) { return menu()->world->isIn(block(index).body); }
  Point centre(int index) { return menu()->world->position(block(index).body); }

  // A new game from the restart button of the result.
  Ref<MenuGame> restart() {
    game.advanceSeconds(0.6);
    game.click("menugame/result/restart");
    EXPECT_TRUE(game.advanceUntil([&] { return host->restarts > 0 && menu() && menu()->parent(); }, 5));
    host->restarts = 0;
    return menu();
  }
  // A new game at `level` whose dishes have fallen.
  void freshBoard(int level) {
    host->close();
    host->open();
    ASSERT_TRUE(game.advanceUntil([&] { return menu() != nullptr; }, 5));
    startMenuGame(game, *menu(), level);
    game.advanceSeconds(1.5);
  }
  // Plays a game to its result with the clock set to `ticks` up to the last drop.
  void playInTicks(int level, int ticks) {
    const auto shown = menu()->isWin() ? restart() : menu();
    game.setAfterFrame([&, shown] {
      if (shown->checkCount < shown->dishCount()) shown->ticks = ticks;
    });
    playMenuGame(game, *shown, level, false);
    game.setAfterFrame({});
  }

  // Wide, so that a drag can end in the side bars.
  Game game{{{"lastScene", "32"}}, {.size = {1280, 800}}};
  Ref<MenuHost> host;
};

TEST(MenuGameData, TwentyRandomDishesGoToTheEnd) {
  engine::testing::Driver driver;
  // Each draw takes the dish at that place out and puts it last.
  const double draws[] = {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0.999, 0.5,
                          0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.1, 0.2};
  Random::current().queue(draws);
  EXPECT_EQ(MenuGame::shuffleData(), (std::vector<std::string>{"11", "12", "1", "2", "3", "4", "8", "9", "10", "5",
                                                              "6", "7"}));
  EXPECT_EQ(Random::current().next(), 0.1) << "no more than 20 draws";
}

TEST_F(MenuNames, TheStartPageChoosesALevelShakesItsButtonAndCloses) {
  host = openMenuGame(game, MenuHost::Way::Scene);
  const auto shown = menu();
  EXPECT_EQ(game.saved("userdata0", "menugame"), true) << "marked when built";
  const auto simple = game.find<Image>("menugame/startPage/simple");
  const auto harder = game.find<Image>("menugame/startPage/hard");
  const auto shows = [&](const Ref<Image>& button, const char* name) {
    return button->texture() == host->store->getTexture(name);
  };
  EXPECT_EQ(shown->gamelevel(), easy);
  EXPECT_TRUE(shows(simple, "menu-simple-down") && shows(harder, "menu-hard"));
  keep(game, "menu-start.png");

  // A touch counts for the button it began on, wherever it ends.
  game.drag({centreOf(*harder), {600, 300}});
  EXPECT_EQ(shown->gamelevel(), hard);
  EXPECT_TRUE(shows(simple, "menu-simple") && shows(harder, "menu-hard-down"));
  game.drag({{600, 300}, centreOf(*simple)});
  EXPECT_EQ(shown->gamelevel(), hard);
  game.tap("menugame/startPage/simple");
  EXPECT_EQ(shown->gamelevel(), easy);

  // Four shakes in a second, then five seconds still, again and again.
  const auto start = game.find("menugame/startPage/start");
  std::vector<std::pair<double, double>> shakes;  // from the first frame off its place to the last
  double furthest = 0;
  // A shake begins after half a second in place (it passes its place within one); one under way when this
  // begins is not counted.
  int stillFrames = 0;
  game.setAfterFrame([&] {
    const double off = std::abs(start->x() - 891);
    if (off == 0) {
      ++stillFrames;
      return;
    }
    if (std::exchange(stillFrames, 0) > 15) shakes.emplace_back(game.seconds(), 0);
    if (shakes.empty()) return;
    furthest = std::max(furthest, off);
    shakes.back().second = game.seconds();
  });
  game.advanceSeconds(14);
  game.setAfterFrame({});
  ASSERT_GE(shakes.size(), 2u);
  EXPECT_GT(furthest, 3);
  EXPECT_LE(furthest, 5);
  for (std::size_t i = 0; i + 1 < shakes.size(); ++i) {
    EXPECT_LE(shakes[i].second - shakes[i].first, 1);
    EXPECT_NEAR(shakes[i + 1].first - shakes[i].first, 6, 0.1);
  }

  game.click("menugame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !menu(); }, 2));
  EXPECT_EQ(host->closes, std::vector{false});
  EXPECT_TRUE(shown->disposed());
  EXPECT_EQ(game.saved("userdata0", easyBest), nullptr);
  EXPECT_EQ(game.saved("userdata0", hardBest), nullptr);
}

// Hosted as the dining hall: the board, a wrong dish pushed off its slot, the clock that stops at the last
// right drop, the lion, a record with stars, and the next button.
TEST_F(MenuNames, AHardGameInTheDiningHallEndsInARecord) {
  SoundAssets::setBgmVol(0.8);
  const std::string musicBefore = *SoundAssets::crtBGM;
  host = openMenuGame(game, MenuHost::Way::Scene);
  const auto shown = menu();
  EXPECT_EQ(*SoundAssets::crtBGM, "gameBGM");
  game.tap("menugame/startPage/hard");
  game.tap("menugame/startPage/start");
  ASSERT_TRUE(game.advanceUntil([&] { return !shown->closeBtn->visible(); }, 2)) << "no way out once started";
  const auto page = game.find("menugame/startPage");
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->touchable());
  game.advanceSeconds(0.9);
  EXPECT_EQ(page->y(), 0) << "it waits a second";
  // The dishes' draws come once the page has gone up; the twelve stay in order, then six places across.
  ASSERT_TRUE(game.advanceUntil([&] { return page->y() < -767; }, 3));
  const double draws[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 0.99};
  Random::current().queue(draws);
  ASSERT_TRUE(game.advanceUntil([&] { return shown->playLayer() != nullptr; }, 1));
  EXPECT_EQ(game.find("menugame/startPage"), nullptr);
  EXPECT_EQ(shown->menuArr, (std::vector<std::string>{"9", "10", "11", "12", "1", "2"}));

  // The bars drop in 1.2 s with the time bar; then the world is built.
  const auto bars = game.find<Sprite>("menugame/playLayer/bars");
  EXPECT_EQ(bars->y(), -566);
  EXPECT_EQ(shown->world, nullptr);
  ASSERT_TRUE(game.advanceUntil([&] { return shown->world != nullptr; }, 2));
  EXPECT_EQ(bars->y(), 0);
  EXPECT_EQ(game.find("menugame/timeBar")->x(), 822);
  EXPECT_EQ(text("menugame/timeBar/clock"), "00:00:00");
  std::map<double, int> ropes;  // pieces by column
  for (const auto& child : bars->children()) {
    if (child->name() == "rope") ++ropes[child->x()];
  }
  EXPECT_EQ(ropes, (std::map<double, int>{{112, 21}, {300, 21}, {470, 21}, {625, 21}}));
  const double tops[] = {10, 101, 192, 283, 374, 465};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const auto bar = game.find<Image>("menugame/playLayer/bars/bar" + std::to_string(k));
    EXPECT_EQ(bar->texture(), host->store->getTexture("menu-" + shown->menuArr[k] + "-bar"));
    EXPECT_EQ(Point(bar->x(), bar->y()), Point(88, tops[k]));
    const auto strip = shown->checkArr[k];
    EXPECT_EQ(Point(strip->x(), strip->y()), Point(85, tops[k] - 2));
    EXPECT_EQ(*strip->clipRect(), Rect(567, 0, 567, 91)) << "hidden at first";
    EXPECT_EQ(shown->hotareaArr[k], Rect(593, tops[k] - 3, 196, 81));
    EXPECT_EQ(block(k).graphic->index, k);
    EXPECT_NEAR(centre(k).x, 100 + 160 * k - (k == 5 ? 8 : 0), 0.01) << "dropped in along the top";
    EXPECT_EQ(centre(k).y, 0);
  }
  EXPECT_EQ(shown->world->bodyCount(), 4 + 6) << "the walls and the dishes";
  EXPECT_EQ(shown->world->gravity(), Point(0, 3000));
  game.advanceSeconds(1);
  EXPECT_EQ(text("menugame/timeBar/clock"), "00:01:00");
  keep(game, "menu-board.png");

  // A dish is lifted, turned upright, raised and dragged.
  dragBlockTo(game, *shown, 2, {500, 300}, {{400, 300}});
  EXPECT_EQ(shown->blockArr[2].graphic, shown->playLayer()->children().back()) << "raised";
  // The driver has released it; the same again, held.
  const auto at = grip(*shown, 3);
  ASSERT_TRUE(at);
  game.press(touchPoint(*shown, *at));
  game.move(touchPoint(*shown, {450, 420}));
  EXPECT_EQ(shown->draggingBlock, 3);
  EXPECT_FALSE(inWorld(3));
  EXPECT_EQ(block(3).graphic->rotation(), 0);
  EXPECT_NEAR(block(3).graphic->x(), 450, 0.01);
  EXPECT_NEAR(block(3).graphic->y(), 420, 0.01);
  keep(game, "menu-lifted.png");
  game.release(touchPoint(*shown, {450, 420}));
  EXPECT_TRUE(inWorld(3));

  // The last right drop stops the clock at once; the lion comes when its glide and wipe have begun.
  int stoppedAt = -1;
  game.setAfterFrame([&] {
    if (stoppedAt < 0 && shown->checkCount == 6) stoppedAt = shown->ticks;
  });
  dragBlock(game, *shown, 0, 1);
  game.advanceSeconds(0.4);
  EXPECT_TRUE(block(0).waiting);
  dragBlock(game, *shown, 1, 1);
  EXPECT_TRUE(inWorld(0)) << "pushed off by the right dish";
  for (const int k : {0, 2, 3, 4}) dragBlock(game, *shown, k, k);
  const int wins = played("gameWin");
  dragBlock(game, *shown, 5, 5);
  EXPECT_FALSE(shown->gameTimer()->running());
  EXPECT_EQ(played("gameWin"), wins) << "the glide comes first";
  game.advanceSeconds(0.35);
  EXPECT_EQ(played("gameWin"), wins + 1);
  EXPECT_EQ(played("blockmatch"), 6);
  keep(game, "menu-wipe.png");
  const double clip = shown->checkArr[5]->clipRect()->x;
  EXPECT_GT(clip, 0);
  EXPECT_LT(clip, 567);
  ASSERT_NE(LionMC::instance().clip(), nullptr);
  EXPECT_EQ(LionMC::instance().clip()->name(), "LionHappy");
  EXPECT_EQ(game.saved("userdata0", SOKey::BGMVOL), 0.8) << "the duck leaves the player's level alone";

  finishMenuGame(game, *shown);
  game.setAfterFrame({});
  ASSERT_GT(stoppedAt, 0);
  EXPECT_EQ(shown->ticks, stoppedAt) << "the clock stood through the lion";
  EXPECT_EQ(shown->playLayer(), nullptr);
  EXPECT_EQ(game.find("menugame/timeBar"), nullptr);
  EXPECT_TRUE(shown->isWin());
  const std::string time = shown->getStringFormTime(stoppedAt);
  EXPECT_EQ(text("menugame/result/resultText"), time);
  EXPECT_EQ(text("menugame/result/bestText"), time);
  EXPECT_EQ(game.saved("userdata0", hardBest), stoppedAt);
  const int earned = stoppedAt < 600 ? 3 : stoppedAt < 1200 ? 2 : 1;
  game.advanceSeconds(1.5);  // the stars are in
  EXPECT_EQ(stars("star-red"), earned);
  EXPECT_EQ(game.saved("userdata0", bestStars), earned);
  ASSERT_NE(game.find("menugame/result/record"), nullptr);
  EXPECT_DOUBLE_EQ(game.find("menugame/result/record")->scaleX(), 1);
  EXPECT_EQ(played("gamerecord"), 1);
  EXPECT_EQ(shown->getChildIndex(shown->closeBtn), shown->numChildren() - 1);
  EXPECT_TRUE(ShareView::instance().visible());
  keep(game, "menu-record.png");
  game.advanceSeconds(6);
  EXPECT_EQ(game.saved("userdata0", SOKey::BGMVOL), 0.8);

  game.click("menugame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !menu(); }, 2));
  EXPECT_EQ(host->closes, std::vector{true});
  EXPECT_FALSE(ShareView::instance().visible());
  EXPECT_EQ(*SoundAssets::crtBGM, musicBefore);
}

// The game centre loads a store for each game and reads the records back.
TEST_F(MenuNames, FromTheGameCentreTheRecordsReachItsList) {
  host = openMenuGame(game, MenuHost::Way::Centre);
  EXPECT_TRUE(menu()->fromCenter);
  playMenuGame(game, *menu(), easy, true);
  const int ticks = menu()->ticks;
  const GameDataVO menuGame = DC::instance().getGameDatas()[1];
  EXPECT_TRUE(menuGame.isOpend);
  EXPECT_EQ(menuGame.resultEasy, std::to_string(ticks));
  EXPECT_EQ(menuGame.resultHard, "0");
  EXPECT_EQ(menuGame.numStars, 0) << "no stars on easy";

  const auto firstStore = host->store;
  restart();
  EXPECT_FALSE(firstStore->hasTexture("menu-area")) << "the game's own store goes with it";
  EXPECT_TRUE(host->store->hasTexture("menu-area"));
  playMenuGame(game, *menu(), hard, false);
  EXPECT_EQ(DC::instance().getGameDatas()[1].resultHard, std::to_string(menu()->ticks));
  EXPECT_GT(DC::instance().getGameDatas()[1].numStars, 0);
  restart();
  game.click("menugame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !menu(); }, 2));
  EXPECT_EQ(host->closes, std::vector{false});
}

// Each kind of drop on a fresh hard board: where the dish ends up, and what else it moves.
TEST_F(MenuNames, ADropLandsOnItsSlotOrFallsBackIntoTheWorld) {
  struct Case {
    const char* name;
    // Readies the board; gives the dish to drop and where, in the game's space.
    std::function<std::pair<int, Point>()> arrange;
    bool inWorld;
    int boxindex;
    bool matched, waiting;
    int checkCount;
    // Right after the drop.
    std::function<void(int dish)> check;
  };
  const auto slot = [&](int k) { return menu()->hotareaArr[static_cast<std::size_t>(k)].center(); };
  const auto settle = [&] { game.advanceSeconds(0.5); };
  const Case cases[] = {
      {"outside every slot", [&] { return std::pair{2, Point{300, 300}}; }, true, -1, false, false, 0,
       [&](int dish) {
         EXPECT_NEAR(centre(dish).x, 300, 0.01);
         EXPECT_NEAR(centre(dish).y, 300, 5) << "from where it was let go";
       }},
      {"a matched slot",
       [&] {
         const Point matched = slot(0);
         dragBlock(game, *menu(), 0, 0);
         settle();
         return std::pair{1, matched};
       },
       true, -1, false, false, 1,
       [&](int) {
         EXPECT_TRUE(block(0).matched);
         EXPECT_FALSE(inWorld(0));
         // A matched dish does not come up again.
         settle();
         const Point on = touchPoint(*menu(), centre(0));
         game.press(on);
         EXPECT_EQ(menu()->draggingBlock, -1);
         game.release(on);
       }},
      {"a slot holding a wrong dish",
       [&] {
         dragBlock(game, *menu(), 0, 1);
         settle();
         EXPECT_TRUE(block(0).waiting);
         return std::pair{2, slot(1)};
       },
       false, 1, false, true, 0,
       [&](int) {
         EXPECT_TRUE(inWorld(0)) << "pushed off";
         EXPECT_EQ(block(0).boxindex, -1);
         EXPECT_FALSE(block(0).waiting);
       }},
      {"a wrong dish lifted and dropped back on its slot",
       [&] {
         dragBlock(game, *menu(), 0, 1);
         settle();
         return std::pair{0, slot(1)};
       },
       false, 1, false, true, 0, [](int) {}},
      {"a slot the wrong dish has left since",
       [&] {
         dragBlock(game, *menu(), 0, 1);
         settle();
         dragBlockTo(game, *menu(), 0, {300, 150});
         return std::pair{2, slot(1)};
       },
       false, 1, false, true, 0,
       [&](int) {
         EXPECT_TRUE(inWorld(0));
         EXPECT_EQ(block(0).boxindex, -1);
         // It falls on from where it was, not from rest.
         const double y = centre(0).y;
         game.advanceFrames(1);
         EXPECT_GT(centre(0).y - y, 8) << "a dish put back starts from rest, at 3.3 points a frame";
       }},
      {"its own slot", [&] { return std::pair{3, slot(3)}; }, false, 3, true, false, 1,
       [&](int) {
         EXPECT_EQ(menu()->hotareaArr[3], Rect(-1000, -1000, 0, 0)) << "takes no more drops";
         const int matches = played("blockmatch");
         EXPECT_EQ(menu()->checkArr[3]->clipRect()->x, 567) << "not before the glide";
         game.advanceSeconds(0.35);
         EXPECT_EQ(played("blockmatch"), matches + 1);
         EXPECT_LT(menu()->checkArr[3]->clipRect()->x, 567);
         EXPECT_NEAR(centre(3).x, 691, 0.01);
         EXPECT_NEAR(centre(3).y, 283 - 3 + 40.5, 0.01) << "on the middle of the slot";
         game.advanceSeconds(0.7);
         EXPECT_EQ(menu()->checkArr[3]->clipRect()->x, 0);
       }},
      {"the side bar", [&] { return std::pair{4, Point{-80, 400}}; }, true, -1, false, false, 0,
       [&](int dish) {
         EXPECT_NEAR(centre(dish).x, 94, 3) << "kept inside the walls, which touch it";
         EXPECT_NEAR(centre(dish).y, 400, 5);
       }},
  };
  host = openMenuGame(game, MenuHost::Way::Scene);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshBoard(hard);
    const auto [dish, at] = c.arrange();
    if (HasFatalFailure()) return;
    dragBlockTo(game, *menu(), dish, at, {(at + centre(dish)) * 0.5});
    c.check(dish);
    settle();
    EXPECT_EQ(inWorld(dish), c.inWorld);
    EXPECT_EQ(block(dish).boxindex, c.boxindex);
    EXPECT_EQ(block(dish).matched, c.matched);
    EXPECT_EQ(block(dish).waiting, c.waiting);
    EXPECT_EQ(menu()->checkCount, c.checkCount);
    EXPECT_EQ(menu()->draggingBlock, -1);
    EXPECT_TRUE(menu()->gameTimer()->running());
  }
}

// Of two dishes under the finger the one drawn on top comes up; a second finger neither lifts nor drops.
TEST_F(MenuNames, OnlyTheFirstFingerLiftsAndTheTopmostDishComesUp) {
  host = openMenuGame(game, MenuHost::Way::Scene);
  freshBoard(easy);
  const auto shown = menu();
  PhysicsWorld& world = *shown->world;
  const auto overlap = [&] {
    world.setTransform(block(0).body, {400, 400}, 0);
    world.setTransform(block(1).body, {440, 400}, 0);
  };
  const Point both = touchPoint(*shown, {420, 400});
  overlap();
  EXPECT_EQ(world.bodiesAt({420, 400}).size(), 2u);
  game.press(both);
  EXPECT_EQ(shown->draggingBlock, 1) << "added last, drawn on top";
  game.release(both);
  // Dish 0 comes up and goes down again: now it is on top, though found first.
  dragBlockTo(game, *shown, 0, {300, 200});
  overlap();
  game.press(both);
  EXPECT_EQ(shown->draggingBlock, 0);
  game.release(both);
  game.advanceSeconds(1.5);

  // A first finger on nothing holds the game for itself.
  game.press(touchPoint(*shown, {512, 60}), 0);
  auto at = grip(*shown, 2);
  ASSERT_TRUE(at);
  game.press(touchPoint(*shown, *at), 1);
  EXPECT_EQ(shown->draggingBlock, -1);
  game.release(touchPoint(*shown, shown->hotareaArr[2].center()), 1);
  game.release(touchPoint(*shown, {512, 60}), 0);
  EXPECT_TRUE(inWorld(2));

  // A second finger on another dish does nothing, nor does its drop on that dish's slot.
  at = grip(*shown, 2);
  auto other = grip(*shown, 3);
  ASSERT_TRUE(at && other);
  game.press(touchPoint(*shown, *at), 0);
  EXPECT_EQ(shown->draggingBlock, 2);
  game.press(touchPoint(*shown, *other), 1);
  EXPECT_EQ(shown->draggingBlock, 2);
  EXPECT_TRUE(inWorld(3));
  game.move(touchPoint(*shown, shown->hotareaArr[3].center()), 1);
  game.release(touchPoint(*shown, shown->hotareaArr[3].center()), 1);
  EXPECT_EQ(block(3).boxindex, -1);
  EXPECT_EQ(shown->draggingBlock, 2) << "the first finger still holds its dish";
  const Point slot = shown->hotareaArr[2].center();
  game.move(touchPoint(*shown, slot), 0);
  game.release(touchPoint(*shown, slot), 0);
  EXPECT_TRUE(block(2).matched);
  EXPECT_EQ(shown->checkCount, 1);

  // The first finger drops in the same frame as the second moves.
  at = grip(*shown, 3);
  ASSERT_TRUE(at);
  game.press(touchPoint(*shown, *at), 0);
  game.press(touchPoint(*shown, {512, 60}), 1);
  const Point third = touchPoint(*shown, shown->hotareaArr[3].center());
  game.move(third, 0);
  game.touch({{0, TouchPhase::Ended, third}, {1, TouchPhase::Moved, touchPoint(*shown, {520, 70})}});
  EXPECT_TRUE(block(3).matched);
  game.release(touchPoint(*shown, {520, 70}), 1);
  EXPECT_EQ(shown->checkCount, 2);
}

// Gravity follows the tilt; a dish that leaves the screen comes back.
TEST_F(MenuNames, GravityFollowsTheTiltAndLostDishesComeBack) {
  host = openMenuGame(game, MenuHost::Way::Scene);
  freshBoard(hard);
  const auto shown = menu();
  EXPECT_EQ(shown->world->gravity(), Point(0, 3000)) << "no reading, no tilt";
  double before = 0, after = 0;
  for (int k = 0; k < 6; ++k) {
    EXPECT_GT(centre(k).y, 500) << "fallen to the floor";
    before += centre(k).x;
  }
  game.tilt(0.5, 0);
  EXPECT_EQ(shown->world->gravity(), Point(-1500, 0));
  const double left = centre(5).x;
  game.advanceSeconds(1.5);
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(inWorld(k));
    after += centre(k).x;
  }
  EXPECT_LT(centre(5).x, left - 200) << "the rightmost one slid across";
  EXPECT_LT(after, before - 600) << "all slid left";

  // Lying flat, nothing pulls.
  game.tilt(0, 0);
  EXPECT_EQ(shown->world->gravity(), Point(0, 0));

  // Whatever put it beyond the walls, the next frame brings it back.
  shown->world->setTransform(block(1).body, {-150, 400}, 0);
  game.advanceFrames(1);
  EXPECT_NEAR(centre(1).x, 512, 0.01);
  EXPECT_NEAR(centre(1).y, 100, 0.01);
  EXPECT_NEAR(block(1).graphic->x(), 512, 0.01);
}

// On easy, against each best there can be; never the stars' key.
TEST_F(MenuNames, OnlyATimeBelowTheBestIsARecord) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool record;
    int storedAfter;
    const char* best;
  };
  const Case cases[] = {
      {"none stored", {}, true, 900, "00:30:00"},    {"a stored 0", 0, true, 900, "00:30:00"},
      {"an equal best", 900, false, 900, "00:30:00"}, {"a lower best", 800, false, 800, "00:26:20"},
      {"a higher best", 1000, true, 900, "00:30:00"},
  };
  host = openMenuGame(game, MenuHost::Way::Scene);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) SOService::instance().setSO(easyBest, *c.stored);
    const int records = played("gamerecord");
    playInTicks(easy, 900);
    EXPECT_EQ(text("menugame/result/resultText"), "00:30:00");
    EXPECT_EQ(text("menugame/result/bestText"), c.best);
    EXPECT_EQ(game.find("menugame/result/record") != nullptr, c.record);
    EXPECT_EQ(played("gamerecord") - records, c.record ? 1 : 0);
    EXPECT_EQ(game.saved("userdata0", easyBest), c.storedAfter);
    game.advanceSeconds(1.5);
    EXPECT_EQ(stars("star-red") + stars("star-grey"), 0) << "no stars on easy";
    EXPECT_EQ(game.saved("userdata0", bestStars), nullptr);
  }
}

// On hard: 3 stars under 20 s, 2 under 40 s, else 1; the best count stays.
TEST_F(MenuNames, HardTimesEarnStarsUnderFortyAndTwentySeconds) {
  struct Case {
    int ticks, stars, best;
  };
  host = openMenuGame(game, MenuHost::Way::Scene);
  for (const auto& [ticks, earned, best] : {Case{1200, 1, 1}, {1199, 2, 2}, {600, 2, 2}, {599, 3, 3}, {1300, 1, 3}}) {
    SCOPED_TRACE(ticks);
    playInTicks(hard, ticks);
    game.advanceSeconds(1.5);
    EXPECT_EQ(stars("star-red"), earned);
    EXPECT_EQ(stars("star-grey"), 3 - earned);
    EXPECT_EQ(game.saved("userdata0", bestStars), best);
  }
}

// Taken away at any of these moments, nothing of the game goes on: no sound, key, tween, timer or world.
TEST_F(MenuNames, TakenAwayMidwayNothingOfTheGameGoesOn) {
  struct Case {
    const char* name;
    std::function<bool(MenuGame&)> when;
  };
  const Case cases[] = {
      {"mid-glide", [](MenuGame& m) { return m.checkCount == m.dishCount() && m.blockArr.back().glide.active(); }},
      {"mid-wipe",
       [](MenuGame& m) {
         return m.checkCount == m.dishCount() && !m.blockArr.back().glide.active() &&
                m.checkArr.back()->clipRect()->x > 100;
       }},
      {"during the lion",
       [](MenuGame& m) {
         return m.checkCount == m.dishCount() && m.playLayer() && m.checkArr.back()->clipRect()->x == 0;
       }},
      {"during the result's drop", [](MenuGame& m) { return m.resultLayer() && m.resultLayer()->y() < -300; }},
  };
  SoundAssets::setBgmVol(0.8);
  // Over the breakfast's loading page, where nothing else moves: the dining hall's claw would come and go.
  game.toLoadingPage(3);
  host = openMenuGame(game, MenuHost::Way::Scene);
  // Once through, so that what a first game makes for good (the lion's clips, the share bar) is there.
  playMenuGame(game, *menu(), easy, false);
  host->close();
  game.advanceSeconds(10);
  const Held baseline = held();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->open();
    ASSERT_TRUE(game.advanceUntil([&] { return menu() != nullptr; }, 5));
    auto shown = menu();
    startMenuGame(game, *shown, easy);
    // The last dish is dropped by the driver's release; the moment is looked for after every frame.
    bool reached = false;
    game.setAfterFrame([&] {
      if (!reached && menu() && c.when(*menu())) {
        reached = true;
        host->close();
      }
    });
    for (int k = 0; k < 4 && !reached; ++k) dragBlock(game, *shown, k, k);
    ASSERT_TRUE(game.advanceUntil([&] { return reached; }, 20)) << "never came";
    game.setAfterFrame({});
    EXPECT_TRUE(shown->disposed());
    const auto sounds = game.sounds().played().size();
    const Json store = game.saved("userdata0", easyBest);
    game.tilt(0.3, 0.9);
    game.advanceSeconds(15);
    const Weak<MenuGame> gone = shown;
    shown.reset();
    EXPECT_FALSE(gone.lock()) << "something holds the game";
    EXPECT_EQ(game.sounds().played().size(), sounds) << "a sound played";
    EXPECT_EQ(game.saved("userdata0", easyBest), store);
    EXPECT_EQ(game.saved("userdata0", SOKey::BGMVOL), 0.8);
    EXPECT_EQ(held(), baseline);
  }
}

}  // namespace
}  // namespace app
