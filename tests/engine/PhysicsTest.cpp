/*
 * Checks a physics world of boxes measured in screen points, with y pointing down. Most tests take
 * walledWorld(), add blocks, run a number of fixed steps of a thirtieth of a second and then
 * compare positions. Bodies are named by ids only, so every question and change goes through the
 * world that gave the id. Beyond plain motion they cover taking bodies out and putting them back,
 * finding them at a point, repeatable results, refused input and the counts of living objects.
 */
#include "engine/physics/PhysicsWorld.h"
#include "tests/Support.h"

namespace engine {
namespace {

constexpr double frame = 1.0 / 30;
constexpr Point down{0, 3000};
constexpr double blockW = 188, blockH = 70;
// Where a block lies on the floor: Box2D keeps boxes a point or two apart.
constexpr double onFloor = 768 - blockH / 2;

// Measures the straight distance, so the tolerance holds for x and y together.
MATCHER_P(Resting, expected, "is within 2 points of " + ::testing::PrintToString(expected)) {
  return distance(arg, expected) < 2;
}

// Walls 200 thick just outside a 1024 by 768 screen.
Ref<PhysicsWorld> walledWorld(Point gravity = down) {
  // The walls are thick for a reason: a fall down the whole screen at 3000 ends near 2150 points a
  // second, about 70 in a step, far less than the 200 of a wall. The four of them count as bodies.
  auto world = make<PhysicsWorld>(gravity);
  for (const Rect& wall : {Rect{-200, -200, 1224, 200}, Rect{-200, 768, 1224, 200}, Rect{-200, 0, 200, 768},
                           Rect{1024, 0, 200, 768}})
    world->addStaticBox(wall);
  return world;
}

BodyId addBlock(PhysicsWorld& world, Point centre) {
  return world.addDynamicBox(centre, blockW, blockH, Material::wood());
}

void steps(PhysicsWorld& world, int count) {
  for (int i = 0; i < count; ++i) world.step(frame);
}

// The upright box around a block as it lies now.
Rect boundsOf(const PhysicsWorld& world, BodyId id, double width = blockW, double height = blockH) {
  // Width and height of the upright box come from the absolute cosine and sine of the angle:
  // unturned it is 188 by 70, after a quarter turn 70 by 188.
  const double c = std::abs(std::cos(world.angle(id))), s = std::abs(std::sin(world.angle(id)));
  const double w = c * width + s * height, h = s * width + c * height;
  const Point centre = world.position(id);
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

TEST(PhysicsWorld, ABoxDroppedFromTheTopRestsOnTheFloorWithinTwoSeconds) {
  const auto world = walledWorld();
  const BodyId block = addBlock(*world, {400, 0});  // half inside the top wall
  steps(*world, 60);
  const Point rest = world->position(block);
  EXPECT_THAT(rest, Resting(Point{400, onFloor}));
  steps(*world, 30);
  // An exact comparison, which holds only if the block no longer moves at all.
  EXPECT_EQ(world->position(block), rest) << "at rest, asleep";
  EXPECT_NEAR(world->angle(block), 0, 1e-3);
}

TEST(PhysicsWorld, GravityTurnedLeftCarriesRestingBoxesToTheLeftWall) {
  const auto world = walledWorld();
  const std::vector blocks{addBlock(*world, {300, 600}), addBlock(*world, {520, 600}),
                           addBlock(*world, {760, 600})};
  steps(*world, 90);
  world->setGravity({-3000, 0});  // they sleep by now: a change of gravity must wake them
  steps(*world, 90);
  double left = 1024;
  for (const BodyId block : blocks) {
    const Rect bounds = boundsOf(*world, block);
    // Lying side by side, three blocks take 3 * 188 = 564 points, and 6 more are allowed for the
    // gaps.
    EXPECT_LT(bounds.right(), 3 * blockW + 6);  // a point or two between each two
    left = std::min(left, bounds.x);
  }
  // The leftmost edge has to touch the wall at x = 0; without this, blocks that stopped halfway
  // could pass.
  EXPECT_NEAR(left, 0, 2);
}

TEST(PhysicsWorld, ABoxTakenOutKeepsItsPlaceTouchesNothingAndIsNotFound) {
  const auto world = walledWorld();
  // The second block starts right above the first, so it has to pass through that place to reach
  // the floor.
  const BodyId held = addBlock(*world, {500, 400}), falling = addBlock(*world, {500, 100});
  steps(*world, 3);
  const Point place = world->position(held);
  world->takeOut(held);
  EXPECT_FALSE(world->isIn(held));
  steps(*world, 60);
  EXPECT_EQ(world->position(held), place);
  EXPECT_THAT(world->position(falling), Resting(Point{500, onFloor})) << "it fell through";
  EXPECT_THAT(world->bodiesAt(place), IsEmpty());

  // A body that is out can still be moved, and stays where it is put while the world steps on.
  world->setTransform(held, {200, 300}, 0);  // dragged
  steps(*world, 5);
  EXPECT_EQ(world->position(held), (Point{200, 300}));
  EXPECT_THAT(world->bodiesAt({200, 300}), IsEmpty());
  // From here on it is found, falls and collides again, starting from the place it was moved to.
  world->putBack(held);
  EXPECT_THAT(world->bodiesAt({200, 300}), ElementsAre(held));
  steps(*world, 60);
  EXPECT_THAT(world->position(held), Resting(Point{200, onFloor}));
}

// A block put back onto a slot that an older drop still names gets put back a second time.
TEST(PhysicsWorld, TakingOutOrPuttingBackTwiceChangesNothing) {
  // Plays one fixed scene, with or without the repeated calls, and returns where the block ends.
  const auto play = [](bool twice) {
    const auto world = walledWorld();
    const BodyId block = addBlock(*world, {500, 100});
    steps(*world, 10);
    world->takeOut(block);
    steps(*world, 3);
    if (twice) world->takeOut(block);
    world->setTransform(block, {300, 200}, 0);
    world->putBack(block);
    // The block needs speed here: if the second putBack reset its motion, the end position would
    // differ.
    steps(*world, 8);  // falling fast by now
    if (twice) world->putBack(block);
    steps(*world, 4);
    return std::pair{world->position(block), world->angle(block)};
  };
  const auto once = play(false);
  // Makes sure the block did move, as two blocks that never fell would agree as well.
  EXPECT_GT(once.first.y, 300) << "it fell";
  EXPECT_EQ(play(true), once);
}

TEST(PhysicsWorld, FindsTheBoxesUnderAPointInTheOrderTheyCameAndNoneJustOutside) {
  PhysicsWorld world;
  // A static box is given by its corner and size, a dynamic one by its centre and size.
  const BodyId wall = world.addStaticBox({50, 50, 100, 100});                    // [50, 150)
  const BodyId a = world.addDynamicBox({100, 100}, 40, 20, Material::wood());    // [80, 120) x [90, 110)
  const BodyId b = world.addDynamicBox({112.5, 100}, 40, 20, Material::wood());  // [92.5, 132.5)
  const BodyId turned = world.addDynamicBox({300, 300}, 100, 20, Material::wood());
  // A quarter turn swaps its sides, so (300, 345) is inside and (315, 300) is not, the reverse of
  // how it was created.
  world.setTransform(turned, {300, 300}, pi / 2);  // [290, 310] x [250, 350]
  // Left and top edges belong to a box, right and bottom ones do not: (80, 90) finds a, while
  // (120, 95) no longer does. A point that is not a number finds nothing.
  const struct {
    Point at;
    std::vector<BodyId> found;
  } cases[] = {
      {{100, 100}, {wall, a, b}}, {{80, 90}, {wall, a}},      {{119.99, 95}, {wall, a, b}},
      {{120, 95}, {wall, b}},     {{132.5, 95}, {wall}},      {{100, 109.99}, {wall, a, b}},
      {{100, 110}, {wall}},       {{149.99, 149.99}, {wall}}, {{150, 100}, {}},
      {{100, 150}, {}},           {{50, 50}, {wall}},         {{49.99, 100}, {}},
      {{300, 345}, {turned}},     {{308, 300}, {turned}},     {{300, 355}, {}},
      {{315, 300}, {}},           {{NAN, 100}, {}},
  };
  for (const auto& c : cases) {
    const auto found = world.bodiesAt(c.at);
    EXPECT_EQ(found, c.found) << "at " << ::testing::PrintToString(c.at);
  }
  world.takeOut(a);
  EXPECT_EQ(world.bodiesAt({100, 100}), (std::vector{wall, b}));
}

// The six blocks of the hard level, dropped where the game drops them.
void dropSixBlocks(PhysicsWorld& world, std::vector<BodyId>& blocks) {
  // All start half inside the top wall, and those at 480.25 and 520 overlap each other, being 188
  // wide; the world has to push them apart.
  for (const double x : {130.0, 315.5, 480.25, 520.0, 707.0, 880.75})
    blocks.push_back(addBlock(world, {x, 0}));
}

TEST(PhysicsWorld, TwoWorldsFedTheSameStepsAgreeBitForBit) {
  const auto play = [] {
    const auto world = walledWorld();
    std::vector<BodyId> blocks;
    dropSixBlocks(*world, blocks);
    std::vector<double> state;
    for (int i = 0; i < 300; ++i) {
      // Swings the gravity about without ever repeating simply, which keeps the blocks colliding
      // for all 300 steps.
      world->setGravity({-3000 * std::sin(i * 0.05), 3000 * std::cos(i * 0.03)});
      world->step(frame);
    }
    for (const BodyId block : blocks) {
      state.insert(state.end(), {world->position(block).x, world->position(block).y, world->angle(block)});
    }
    return state;
  };
  const auto first = play();
  // Compared without tolerance, so a difference in the last bit of any value fails.
  EXPECT_EQ(play(), first);
}

TEST(PhysicsWorld, BlocksThrownAboutForThreeThousandStepsStayInsideTheWalls) {
  const auto world = walledWorld();
  std::vector<BodyId> blocks;
  dropSixBlocks(*world, blocks);
  for (int i = 0; i < 3000; ++i) {
    // Turns gravity over every ten steps: down for steps 0 to 9, up for 10 to 19, and so on.
    if (i % 10 == 0) world->setGravity(i / 10 % 2 == 0 ? down : Point{0, -3000});
    world->step(frame);
    for (const BodyId block : blocks) {
      const Point at = world->position(block);
      // Checked from the very first step, unlike the bounds below.
      ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(world->angle(block)))
          << "step " << i;
      // The wall pushes the blocks started half inside it out within a few steps.
      if (i < 5) continue;
      const Rect bounds = boundsOf(*world, block);
      ASSERT_GT(bounds.x, -2) << "step " << i;
      ASSERT_GT(bounds.y, -2) << "step " << i;
      ASSERT_LT(bounds.right(), 1024 + 2) << "step " << i;
      ASSERT_LT(bounds.bottom(), 768 + 2) << "step " << i;
    }
  }
}

TEST(PhysicsWorld, IdsOfAClearedOrAnotherWorldDoNothing) {
  PhysicsWorld world, other;
  const BodyId old = world.addDynamicBox({100, 100}, 10, 10, Material::wood());
  const BodyId stranger = other.addDynamicBox({100, 100}, 10, 10, Material::wood());
  world.clear();
  EXPECT_EQ(world.bodyCount(), 0);
  // Added after the clearing, so it may well take the place of the old body; the old id must still
  // not reach it.
  const BodyId fresh = world.addDynamicBox({500, 500}, 10, 10, Material::wood());
  // An id from before the clearing, one from another world and an empty one have to behave alike:
  // changes are ignored and the position reads as the origin.
  for (const BodyId id : {old, stranger, BodyId{}}) {
    world.setTransform(id, {1, 2}, 3);
    world.takeOut(id);
    EXPECT_FALSE(world.isIn(id));
    EXPECT_EQ(world.position(id), (Point{}));
  }
  // Had any of these ids been taken for this body, it would now lie at (1, 2) or be out of the
  // world.
  EXPECT_EQ(world.position(fresh), (Point{500, 500}));
  EXPECT_TRUE(world.isIn(fresh));
  EXPECT_EQ(other.position(stranger), (Point{100, 100}));
}

TEST(PhysicsWorld, RefusesWhatIsNotANumber) {
  const LogCapture log;
  const auto world = walledWorld();
  const BodyId block = addBlock(*world, {500, 700});
  // A centre that is not a number, a box without width and a box without end each give back the
  // empty id.
  for (const BodyId refused :
       {world->addDynamicBox({NAN, 0}, 10, 10, Material::wood()),
        world->addDynamicBox({0, 0}, 0, 10, Material::wood()), world->addStaticBox({0, 0, INFINITY, 10})}) {
    EXPECT_EQ(refused, BodyId{});
  }
  world->setGravity({NAN, 0});
  world->setTransform(block, {500, INFINITY}, 0);
  world->step(NAN);
  EXPECT_EQ(world->gravity(), down);
  // The four walls and the one block; nothing refused was added.
  EXPECT_EQ(world->bodyCount(), 5);
  // The world has to go on working with its former gravity after all the refusals.
  steps(*world, 30);
  EXPECT_THAT(world->position(block), Resting(Point{500, onFloor}));
  EXPECT_THAT(log.text(), HasSubstr("gravity (nan, 0) refused"));
}

TEST(PhysicsWorld, AWorldClearedOrDroppedLeavesTheCountersAsTheyWere) {
  Driver driver;
  const Counters before = driver.runtime().counters();
  {
    // Both worlds live only in this inner block. Each holds four walls and one block, which makes
    // the ten bodies counted below.
    const auto cleared = walledWorld(), dropped = walledWorld();
    addBlock(*cleared, {100, 100});
    addBlock(*dropped, {100, 100});
    const Counters now = driver.runtime().counters();
    EXPECT_EQ(now.physicsBodies, before.physicsBodies + 10);
    EXPECT_EQ(now.objects.at("engine::PhysicsWorld"), 2);
    cleared->clear();
    // Clearing gives back its five bodies at once, while the world itself is still alive.
    EXPECT_EQ(driver.runtime().counters().physicsBodies, before.physicsBodies + 5);
  }
  // The uncleared world has gone out of scope by now and must have given back its five bodies by
  // itself.
  const Counters after = driver.runtime().counters();
  EXPECT_EQ(after.physicsBodies, before.physicsBodies);
  EXPECT_EQ(after.objects, before.objects);
}

}  // namespace
}  // namespace engine
