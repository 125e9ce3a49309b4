/*
 * Drives a carousel of five robes through game time and checks its angle, how its items look and
 * what it reports. The fixture sends both callbacks of the carousel into one list, so a test sees
 * what was reported and in which order. Nothing moves until initCircle has run; after that a test
 * sets an angle, releases with a speed and lets time pass until the snap ends in a report. Item i
 * stands on an ellipse at angle + pi/2 + i steps, where pi/2 is the front.
 */
#include <cmath>
#include <numbers>

#include "app/views/module1/ClothCircle.h"
#include "engine/testing/LogCapture.h"
#include "tests/app/Scene12.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
const std::vector<std::string>& robes = scene12Robes;

// Set SCENE12_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("SCENE12_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// Puts one level into all three colour channels: 64 gives 0x404040.
std::uint32_t greyOf(int g) { return static_cast<std::uint32_t>(g << 16 | g << 8 | g); }

struct Carousel : ::testing::Test {
  Carousel() {
    game.start();
    host = game.host();
    store = loadScene12(game);
    const CarouselOnHost built = buildCarousel(*host, *store);
    circle = built.circle;
    front = built.front;
    back = built.back;
    circle->checkIndex = {circle, [this](const std::string& type) { reports.push_back(type); }};
    circle->readyCallback = {circle, [this] { reports.push_back("ready"); }};
  }

  // Leaves the carousel at rest with an empty list. The fly-out takes about 2.5 s, so 3.6 s covers
  // it; "ready" has to be cleared, or the exact checks on the list that follow would still find
  // it.
  void start() {
    circle->initCircle();
    game.advanceSeconds(3.6);
    ASSERT_THAT(reports, ElementsAre("ready"));
    reports.clear();
  }

  // Declared first and so destroyed last: the references below are released while the game still
  // exists.
  Game game{{{"lastScene", "11"}}};
  Ref<Container> host;
  Ref<AssetStore> store;
  Ref<Sprite> front, back;
  Ref<ClothCircle> circle;
  std::vector<std::string> reports;
};

TEST_F(Carousel, DoesNothingBeforeItIsStarted) {
  circle->setAngle(1);
  circle->tweenPlay(0.06);
  circle->startDrag();
  // Two seconds outlast the longest snap, which is 1 s, so one started by tweenPlay would have
  // reported by now.
  game.advanceSeconds(2);
  EXPECT_EQ(circle->angle(), 0);
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(Carousel, SnapsToTheStepTheReleaseAsksForAndReportsTheFrontRobe) {
  start();
  struct Case {
    double step;  // where it stands, in steps
    double speed;
    int target;
    double seconds;
  };
  // A positive speed lowers the step, a negative one raises it and zero takes the nearest. A
  // moving carousel goes to the next step in its direction, however slow: 2.7 at 0.01 ends on 2.
  // Above 0.05 it goes one step further: 4.5 at -0.06 passes 5 and ends on 6. Up to 0.02 the snap
  // lasts 0.5 s, above that 1 s.
  const std::vector<Case> cases{
      {0, 0.06, -1, 1},    {4.5, -0.06, 6, 1},  {4.5, -0.01, 5, 0.5}, {2.5, 0, 3, 0.5},
      {2.3, 0, 2, 0.5},    {2.3, 0.02, 2, 0.5}, {2.3, 0.0201, 2, 1},  {2.3, 0.05, 2, 1},
      {2.3, 0.0501, 1, 1}, {2.3, -0.05, 3, 1},  {2.3, -0.0501, 4, 1}, {2.7, 0.01, 2, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at step " << c.step << ", speed " << c.speed);
    circle->setAngle(c.step * circle->dAngle());
    circle->tweenPlay(c.speed);
    // The report has to fall between 0.07 s before and 0.03 s after the time the case gives.
    game.advanceSeconds(c.seconds - 0.07);
    EXPECT_THAT(reports, IsEmpty()) << "too early";
    game.advanceSeconds(0.1);
    // Turning by one step brings the previous item to the front, so item -target modulo 5 is
    // there. Target 6 gives (-1 % 5 + 5) % 5 = 4; the added 5 is needed because % keeps the minus
    // sign.
    const int front = ((5 - c.target) % 5 + 5) % 5;
    EXPECT_THAT(reports, ElementsAre(robes[front]));
    const double expected = std::fmod(c.target * circle->dAngle() + 4 * pi, 2 * pi);
    // An angle a hair under a full turn is the same place as 0; the 1e-9 lifts it over the wrap so
    // that both sides come out near 0.
    EXPECT_NEAR(std::fmod(circle->angle() + 1e-9, 2 * pi), std::fmod(expected + 1e-9, 2 * pi), 1e-6);
    EXPECT_THAT(circle->dataArr[front]->position(), NearPoint(Point{0, 20}));
    reports.clear();
  }
  // The three ends that wrap.
  for (const auto& [target, angle] :
       std::vector<std::pair<int, double>>{{-1, 8 * pi / 5}, {6, 2 * pi / 5}, {5, 0}}) {
    circle->setAngle((target < 0 ? 0 : 4.5) * circle->dAngle());
    circle->tweenPlay(target < 0 ? 0.06 : target == 6 ? -0.06 : -0.01);
    game.advanceSeconds(1.1);
    // Compared without fmod, because angle() itself has to come back within one turn.
    EXPECT_NEAR(circle->angle(), angle, 1e-9) << "step " << target;
    reports.clear();
  }
}

TEST_F(Carousel, AReplacedSnapReportsOnceAndADragHoldsIt) {
  start();
  circle->tweenPlay(0.06);
  game.advanceSeconds(0.3);
  // The first snap still has 0.7 s to run here; if it survived the new one, two reports would
  // arrive.
  circle->tweenPlay(0);
  game.advanceSeconds(1.5);
  EXPECT_EQ(reports.size(), 1u);

  reports.clear();
  circle->tweenPlay(-0.06);
  game.advanceSeconds(0.3);
  circle->startDrag();
  const double held = circle->angle();
  EXPECT_GT(held, 0.01);
  game.advanceSeconds(1.5);
  EXPECT_EQ(circle->angle(), held);
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(Carousel, DepthSetsScaleHolderGreyAndHat) {
  start();
  const auto& item = *circle->dataArr[0];
  const auto setA = [&](double a) { circle->setAngle(a - pi / 2); };  // item 0 stands at a

  setA(pi / 2);
  EXPECT_DOUBLE_EQ(item.scaleX(), 1);
  EXPECT_THAT(item.position(), NearPoint(Point{0, 20}));
  EXPECT_EQ(item.parent(), front.get());
  EXPECT_EQ(item.cloth->color(), greyOf(255));
  EXPECT_EQ(item.hat->color(), greyOf(255));
  EXPECT_DOUBLE_EQ(item.hat->y(), -395);
  EXPECT_DOUBLE_EQ(item.hat->scaleX(), 1);

  setA(0.01);
  EXPECT_NEAR(item.scaleX(), 0.5625, 0.01);
  EXPECT_EQ(item.parent(), front.get());
  // The holder changes with the sign of the sine: 0.01 is still in front, -0.01 already behind.
  setA(-0.01);
  EXPECT_EQ(item.parent(), back.get());
  setA(pi);
  EXPECT_NEAR(item.scaleX(), 0.5625, 1e-9);

  setA(-pi / 2);
  EXPECT_DOUBLE_EQ(item.scaleX(), 0.5);
  EXPECT_EQ(item.parent(), back.get());
  EXPECT_EQ(item.cloth->color(), greyOf(64));
  EXPECT_DOUBLE_EQ(item.hat->y(), -295);
  EXPECT_DOUBLE_EQ(item.hat->scaleX(), 0.5);
  setA(-0.4);  // s about -0.39: still the smallest
  EXPECT_DOUBLE_EQ(item.scaleX(), 0.5);

  // Every item and its shadow follow; the shadows sit 20 points under the front item's feet.
  for (int i = 0; i < 5; ++i) {
    const double a = circle->angle() + pi / 2 + i * circle->dAngle();
    EXPECT_THAT(circle->dataArr[i]->position(), NearPoint(Point{360 * std::cos(a), 90 * std::sin(a) - 70}));
  }
}

TEST_F(Carousel, FliesOutOneByOneOverTheMidpointAndIsReadyAfterTwoAndAHalfSeconds) {
  circle->initCircle();
  EXPECT_DOUBLE_EQ(circle->alpha(), 0.3);
  const auto inHolder = [&](int i) { return circle->dataArr[i]->parent() != nullptr; };
  std::vector<double> joined(5, -1);
  double highest = 1000;
  for (int frame = 0; frame < 90; ++frame) {
    game.advanceFrames(1);
    for (int i = 0; i < 5; ++i) {
      if (joined[i] < 0 && inHolder(i)) joined[i] = frame / 30.0;
    }
    // y grows downwards, so the smallest value is the top of the flight.
    highest = std::min(highest, circle->dataArr[0]->y());
    // Frame 73 is the 74th to run, which is 74 / 30 = 2.47 s after the start.
    if (frame == 73) {
      EXPECT_THAT(reports, IsEmpty()) << "ready too early";
    }
  }
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(joined[i], i * 0.2, 0.05) << "item " << i;
  // Item 0 flies from (290, 20) to the front at (0, 20): its arc peaks 300 points above.
  EXPECT_NEAR(highest, 20 - 300, 3);
  EXPECT_THAT(circle->dataArr[0]->position(), NearPoint(Point{0, 20}));
  EXPECT_EQ(circle->dataArr[0]->parent(), front.get());
  EXPECT_THAT(reports, ElementsAre("ready"));
}

TEST_F(Carousel, MidSnapAsThePlayerSeesIt) {
  start();
  circle->tweenPlay(0.06);
  game.advanceSeconds(0.3);
  keep(game, "carousel-mid-snap.png");
  const Pixels shot = game.screenshot();
  // The front holder draws over the back one, and some robe stands near the middle of the ellipse.
  int coloured = 0;
  for (int x = 300; x < 760; x += 10) {
    const Rgba pixel = shot.at(x, 500);
    if (pixel.r != pixel.g || pixel.g != pixel.b) ++coloured;
  }
  EXPECT_GT(coloured, 5);
}

}  // namespace
}  // namespace app
