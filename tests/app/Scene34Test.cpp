/*
 * Runs the breakfast's opening walk through the game and checks it frame by frame. The fixture
 * hangs a recorder on the game's after-frame hook, which catches the scene in the frame it appears
 * and stores one Moment per frame. The parameterised test lets the walk finish, then searches
 * those moments for the times and values it expects. A separate test leaves the module in mid-walk
 * and checks that everything stops and is released.
 */
#include <cstdlib>

#include "app/particle/DurvanParticle.h"
#include "app/views/components/OperaBody.h"
#include "tests/app/Scene34.h"

namespace app {
namespace {

// A thirtieth of a second plus a hair, so a difference of exactly one thirtieth still passes the
// tolerance checks after rounding.
constexpr double frame = 1.0 / 30 + 1e-6;

// The king's sway: the head turns on its holder.
double headTurn(const OperaBody& king) { return king.getChildAt(1)->rotation(); }

// One frame of the walk, from the moment the scene was built.
struct Moment {
  // Seconds since the frame in which the scene was first seen, not since the game started.
  double at;
  double alpha, scale;
  Point place;
  bool touchable;
  int sceneOvers;
  bool next;
};

struct Route {
  const char* name;
  const char* code;
};

// GoogleTest finds this by its name and prints the route's name instead of the raw bytes of the
// struct.
void PrintTo(const Route& route, std::ostream* out) { *out << route.name; }

// The walk, reached by a resume code, or from the map through the module's loading page and its Next.
struct BreakfastWalk : ::testing::TestWithParam<Route> {
  BreakfastWalk() : game(Json::object_t{{"lastScene", GetParam().code}}) {}

  // The hook must be in place before start(), or the frames of a scene that start() itself opens
  // would go unrecorded.
  void SetUp() override {
    observe();
    game.start();
    if (game.find<Map>("map")) {
      ASSERT_EQ(game.place(), "map 2>3");
      game.playMap();
      ASSERT_EQ(game.place(), "module3 -1");
      game.tap("module3/next");
    }
    ASSERT_TRUE(game.advanceUntil([&] { return scene != nullptr; }, 10)) << "no opening walk";
  }
  // The hook captures this fixture, so it is cleared while the members it writes to still exist.
  void TearDown() override { game.setAfterFrame({}); }

  // Every frame from the one the scene is built in.
  void observe() {
    game.setAfterFrame([this] {
      // The assignment happens once: after that scene is set and breakfastWalk() is no longer
      // asked, so built and the listener keep belonging to this one scene.
      if (!scene && (scene = breakfastWalk())) {
        built = game.seconds();
        MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER, counting(sceneOvers));
      }
      if (!scene || !scene->king()) return;
      const OperaBody& king = *scene->king();
      moments.push_back({game.seconds() - built, king.alpha(), king.scaleX(), king.position(), king.touchable(),
                         sceneOvers, game.find("module3/next") != nullptr});
      if (const char* folder = std::getenv("BREAKFAST_SCREENSHOTS")) {
        for (const double shot : {5.0, 9.0}) {
          // Half a frame either way picks the frame nearest to 5 s or 9 s, not a run of
          // neighbours.
          if (std::abs(moments.back().at - shot) < frame / 2)
            game.screenshot(std::filesystem::path(folder) / ("walk-" + std::to_string(int(shot)) + "s.png"));
        }
      }
    });
  }

  // The first moment that holds.
  const Moment* first(const std::function<bool(const Moment&)>& holds) const {
    // The result points into moments, which a later recorded frame may reallocate. Use it before
    // the game advances again.
    for (const Moment& m : moments) {
      if (holds(m)) return &m;
    }
    return nullptr;
  }

  Game game;
  Ref<Scene34> scene;
  double built = 0;
  int sceneOvers = 0;
  std::vector<Moment> moments;
};

// The expected times add up from the scene's build: seen from 2.5 s, fully faded in at 3.5 s,
// arrived at 8.5 s, vanished and over at 10.5 s.
TEST_P(BreakfastWalk, TheEmperorFadesInWalksAndVanishesAndTheSceneEndsByItself) {
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "34");
  EXPECT_EQ(scene->crtKnowledgeIndex, 8);
  EXPECT_EQ(scene->birdIndex(), -1);
  const auto& particle = scene->particle();
  ASSERT_TRUE(particle && particle->system());
  EXPECT_EQ(particle->position(), Scene34::particlePt);
  EXPECT_LT(scene->getChildIndex(particle), scene->getChildIndex(scene->king())) << "the sparkles are beneath";
  EXPECT_GT(scene->getChildIndex(particle), 0) << "and above the background";

  // A tap where he stands and where he walks changes nothing.
  game.advanceSeconds(1);
  // At about 1 s he is still waiting unseen at the start. The second tap, about 5 s later, falls
  // in the walk between 3.5 s and 8.5 s and so aims at his current place.
  game.tap(Scene34::startPt.x, Scene34::startPt.y - 50);
  game.advanceSeconds(5);
  game.tap(scene->king()->x(), scene->king()->y() - 50);
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 6)) << "the scene never ends";
  EXPECT_GT(particle->system()->numParticles(), 0) << "the sparkles are out";
  // Recording goes on past the end so that a second SCENE_OVER would show up in the final count.
  game.advanceSeconds(2);

  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    EXPECT_FALSE(m.touchable);
    if (m.at < Scene34::WAIT - frame) {
      EXPECT_EQ(m.alpha, 0) << "seen before 2.5 s";
      EXPECT_EQ(m.place, Scene34::startPt);
    }
    if (m.at < 10.5 - frame) {
      EXPECT_EQ(m.sceneOvers, 0) << "over early";
      EXPECT_FALSE(m.next) << "Next before he has vanished";
    }
  }
  const double fadedIn = first([](const Moment& m) { return m.alpha == 1; })->at;
  EXPECT_NEAR(fadedIn, 3.5, frame);
  const Moment* arrived = first([](const Moment& m) { return m.place == Scene34::endPt; });
  ASSERT_TRUE(arrived);
  EXPECT_NEAR(arrived->at, 8.5, frame);
  EXPECT_EQ(arrived->alpha, 1);
  const Moment* over = first([](const Moment& m) { return m.sceneOvers > 0; });
  EXPECT_NEAR(over->at, 10.5, frame);
  EXPECT_EQ(over->alpha, 0);
  EXPECT_EQ(over->scale, Scene34::VANISHED_SCALE);
  EXPECT_EQ(over->place, Scene34::endPt);
  // Halfway along the path, eased in and out, he is halfway there.
  const Moment* midway = first([](const Moment& m) { return m.at >= 6 - frame / 2; });
  // The walk lasts from 3.5 s to 8.5 s, so its middle is at 6 s. The margin of 5 absorbs the part
  // of a frame by which the recorded moment may miss it.
  EXPECT_NEAR(midway->place.x, (Scene34::startPt.x + Scene34::endPt.x) / 2, 5);
  EXPECT_EQ(sceneOvers, 1);
  EXPECT_TRUE(game.find("module3/next"));

  game.next();
  EXPECT_EQ(game.place(), "module3 1");
  EXPECT_EQ(MC::instance().currentModule->crtScene->name(), "scene31");
}

INSTANTIATE_TEST_SUITE_P(, BreakfastWalk, ::testing::Values(Route{"resumed", "34"}, Route{"fromTheMap", "31map"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Left for another module at each stage of the walk, nothing of it moves again and its effect is gone.
TEST(BreakfastWalkDisposal, LeftAtAnyStageNothingOfTheWalkRunsOn) {
  // One time for each stage: waiting, fading in, walking and vanishing.
  for (const double at : {1.0, 3.0, 6.0, 9.5}) {
    SCOPED_TRACE(at);
    Game game{{{"lastScene", "34"}}};
    game.start();
    // Held weakly, since a strong reference here would keep the scene alive and spoil the check
    // that it is gone.
    Weak<Scene34> left = breakfastWalk();
    ASSERT_TRUE(left.lock());
    int sceneOvers = 0;
    left.lock()->addEventListener(DurvanScene::SCENE_OVER, counting(sceneOvers));
    game.advanceSeconds(at);
    // The king is held strongly so that his values can still be read after the scene has been
    // released.
    const Ref<OperaBody> king = left.lock()->king();
    const Weak<ParticleSystem> system = left.lock()->particle()->system();
    MC::instance().gotoModule(4, -1);
    // One frame lets the change of module take effect before the resting values are taken.
    game.advanceFrames(1);
    const double alpha = king->alpha(), scale = king->scaleX(), turn = headTurn(*king);
    const Point place = king->position();
    // Longer than the whole walk of 10.5 s, so any tween or timer left running would have shown
    // itself.
    game.advanceSeconds(12);
    EXPECT_EQ(king->alpha(), alpha);
    EXPECT_EQ(king->scaleX(), scale);
    EXPECT_EQ(king->position(), place);
    EXPECT_EQ(headTurn(*king), turn) << "the sway went on";
    EXPECT_EQ(sceneOvers, 0);
    EXPECT_FALSE(left.lock()) << "the scene lives on";
    EXPECT_FALSE(system.lock());
    EXPECT_EQ(game.runtime().counters().objects["engine::ParticleSystem"], 0);
  }
}

}  // namespace
}  // namespace app
