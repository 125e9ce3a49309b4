#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>

#include "app/models/SOService.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/books/BooksManager.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// A player in a module, with the guide's folder loaded as `Main` loads it for a new player.
struct GuideStep : ::testing::Test {
  GuideStep() {
    game.start();
    DurvanGuide::init();
    game.advanceFrames(2);
  }
  Ref<DurvanGuide> add(int index) {
    MC::instance().addGuide(index, counting(calls));
    return game.find<DurvanGuide>("guide");
  }

  Game game{{{"lastScene", "41"}}};
  int calls = 0;
};

TEST_F(GuideStep, OnlyTheStepsGestureInsideItsAreaCompletesIt) {
  const struct {
    int step;
    std::vector<Point> path;
    bool completes;
  } cases[] = {
      {1, {{960, 50}, {960, 50}}, true},
      {1, {{960, 50}, {900, 150}}, false},               // ends outside
      {1, {{920, 5}, {1010, 100}, {918, 105}}, true},    // a long slide within the area
      {1, {{900, 50}, {960, 50}}, false},                // begins outside
      {4, {{800, 660}, {789, 660}}, true},               // 11 to the left
      {4, {{800, 660}, {790, 660}}, false},              // 10 to the left
      {4, {{800, 660}, {500, 300}}, true},               // ending anywhere
      {4, {{800, 600}, {700, 600}}, false},              // begins outside
      {4, {{800, 660}, {800, 660}}, false},              // a tap is no swipe
  };
  for (const auto& [step, path, completes] : cases) {
    SCOPED_TRACE(std::to_string(step) + " " + std::to_string(path.back().x));
    calls = 0;
    const auto shown = add(step);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(MC::instance().main->touchable());
    game.drag(path);
    game.advanceFrames(1);
    EXPECT_EQ(calls, completes ? 1 : 0);
    EXPECT_EQ(shown->disposed(), completes);
    EXPECT_EQ(MC::instance().main->touchable(), !completes);
    if (!completes) shown->removeFromParent(true);
  }
}

TEST_F(GuideStep, TouchesOutsideTheAreaReachNothingBeneath) {
  int touches = 0;
  game.find<Sprite>("contentLayer")->addEventListener(TouchEvent::TOUCH, counting(touches));
  game.find<Sprite>("topBarLayer")->addEventListener(TouchEvent::TOUCH, counting(touches));
  const auto shown = add(6);
  for (const Point at : {Point{500, 400}, Point{20, 700}, Point{1000, 20}}) game.tap(at.x, at.y);
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(calls, 0);
  game.tap(60, 60);
  EXPECT_EQ(calls, 1);
}

TEST_F(GuideStep, TheArrowBobsAlongItsAxisAndTheHandMimesASwipe) {
  const auto shown = add(4);
  const auto arrow = shown->arrow();
  const auto hand = shown->hand();
  ASSERT_TRUE(arrow && hand);
  EXPECT_NEAR(std::abs(shown->arrowHolder()->rotation()), std::numbers::pi, 1e-9);
  EXPECT_EQ(shown->arrowHolder()->x(), 812);
  double lowest = 0, highest = 0, handLeft = 888;
  for (int frame = 0; frame < 124; ++frame) {
    const double before = arrow->x(), handBefore = hand->x();
    game.advanceFrames(1);
    lowest = std::min(lowest, arrow->x());
    highest = std::max(highest, arrow->x());
    handLeft = std::min(handLeft, hand->x());
    // Smaller on the way towards the control (outwards), full size on the way back.
    if (arrow->x() > before && arrow->x() > 0) {
      EXPECT_EQ(arrow->scaleX(), 0.99);
    }
    if (hand->x() < handBefore) {
      EXPECT_EQ(hand->scaleX(), 0.8);
    }
  }
  EXPECT_EQ(lowest, -1);
  EXPECT_EQ(highest, 31);
  EXPECT_EQ(handLeft, 768);
  EXPECT_FALSE(hand->touchable());
  EXPECT_FALSE(add(1)->hand());
}

TEST_F(GuideStep, DisposeAllEndsTheGuide) {
  MC::needGuide = true;
  MC::instance().main->setTouchable(false);
  EXPECT_TRUE(DurvanGuide::loaded());
  EXPECT_TRUE(DurvanGuide::getImage("other_0"));
  DurvanGuide::disposeAll();
  EXPECT_FALSE(DurvanGuide::loaded());
  EXPECT_FALSE(DurvanGuide::getImage("other_0"));
  EXPECT_FALSE(MC::needGuide);
  EXPECT_TRUE(MC::instance().main->touchable());
  // A step asked for with no guide loaded is passed over, so the road goes on.
  MC::instance().addGuide(7, counting(calls));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(game.find("guide"));
}

// The indexes of the steps as they come up.
std::vector<int> playedSteps(Game& game) {
  std::vector<int> order;
  game.setAfterFrame([&] {
    const auto step = game.find<DurvanGuide>("guide");
    if (step && !step->disposed() && (order.empty() || order.back() != step->index())) order.push_back(step->index());
  });
  game.playGuide();
  game.setAfterFrame({});
  return order;
}

TEST(FirstRun, TheGuideLeadsThroughBothBooksAndBackToTheFirstTask) {
  Game game;
  game.start();
  EXPECT_EQ(game.place(), "guide");
  EXPECT_EQ(Map::map->get()->to, -1);
  EXPECT_FALSE(MC::instance().main->touchable());
  const std::vector<int> order = playedSteps(game);
  EXPECT_EQ(order, (std::vector<int>{6, 7, 8, 5, 1, 2, 3, 4, 5}));
  EXPECT_EQ(BooksManager::requested().book, 1);
  EXPECT_FALSE(MC::needGuide);
  EXPECT_FALSE(DurvanGuide::loaded());
  EXPECT_TRUE(MC::instance().main->touchable());
  EXPECT_EQ(game.place(), "map -1>0");
  game.playMap();
  EXPECT_EQ(game.place(), "module1 -1");
}

// The map's guide counter belongs to one player's guide: a second new player in the same run sees it all.
TEST(FirstRun, ASecondNewPlayerInTheSameRunGetsTheWholeGuide) {
  Game game;
  game.start();
  EXPECT_EQ(playedSteps(game).front(), 6);
  SOService::instance().editUser(1, UserVO{"小美", "2018-12-31", 1}, true);
  MC::instance().restart();
  game.skipInterlude();
  game.advanceFrames(2);
  ASSERT_EQ(game.place(), "guide");
  EXPECT_EQ(playedSteps(game), (std::vector<int>{6, 7, 8, 5, 1, 2, 3, 4, 5}));
}

// A copy of the stand-in pack whose guide folder is broken in one way.
struct BrokenGuide {
  const char* what;
  std::function<void(const std::filesystem::path& guide)> breakIt;
};

// Without a guide that reads, a new player is not held on a veil: the map gives the first task at once.
TEST(FirstRun, AGuideFolderThatDoesNotReadIsSkippedForTheMapsFirstTask) {
  namespace fs = std::filesystem;
  const auto writeTable = [](const fs::path& guide, const std::string& text) {
    std::ofstream(guide / "guide.json", std::ios::trunc) << text;
  };
  const std::vector<BrokenGuide> cases{
      {"no folder", [](const fs::path& guide) { fs::remove_all(guide); }},
      {"no table", [](const fs::path& guide) { fs::remove(guide / "guide.json"); }},
      {"not JSON", [&](const fs::path& guide) { writeTable(guide, "{\"guide\": [1, 2"); }},
      {"seven steps", [&](const fs::path& guide) {
         std::ifstream in(guide / "guide.json");
         Json table = Json::parse(in);
         table["guide"].erase(table["guide"].end() - 1);
         writeTable(guide, table.dump());
       }},
      {"a step of wrong types", [&](const fs::path& guide) {
         std::ifstream in(guide / "guide.json");
         Json table = Json::parse(in);
         table["guide"][3]["area"] = "everywhere";
         writeTable(guide, table.dump());
       }},
  };
  for (const BrokenGuide& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder pack;
    fs::copy(engine::testing::standInPack(), pack.path(), fs::copy_options::recursive);
    c.breakIt(pack.path() / "assets" / "guide");
    const LogCapture log;
    Game game{{}, {.assets = pack.path()}};
    game.start();
    EXPECT_THAT(log.text(), HasSubstr("the guide is skipped"));
    EXPECT_FALSE(game.find("guide"));
    EXPECT_FALSE(DurvanGuide::loaded());
    EXPECT_FALSE(MC::needGuide);
    EXPECT_TRUE(MC::instance().main->touchable());
    EXPECT_EQ(game.place(), "map -1>0");
    game.playMap();
    EXPECT_EQ(game.place(), "module1 -1");
  }
}

}  // namespace
}  // namespace app
