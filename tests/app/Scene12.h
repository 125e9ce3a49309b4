#pragma once

#include "app/views/module1/ClothCircle.h"
#include "app/views/module1/ClothPuzzle.h"
#include "app/views/module1/Scene12.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Game.h"

namespace app {

// The dressing scene's folder, loaded as its module would load it.
inline Ref<AssetStore> loadScene12(Game& game) {
  auto store = make<AssetStore>();
  store->enqueue("assets/module1/scene12");
  store->loadQueue({});
  EXPECT_TRUE(game.advanceUntil([] { return AssetStore::loadsUnderWay() == 0; }, 10))
      << "scene12 does not load";
  return store;
}

inline const std::vector<std::string> scene12Robes{"朝服", "行服", "雨服", "龙袍", "常服"};
inline const std::vector<std::string> scene12Hats{"朝帽", "行帽", "雨帽", "龙帽", "常帽"};

// The carousel with the five robes in their list order, on `host` at the scene's point, between the back and
// front holders as the dressing scene stacks them around its emperor. Not yet started.
struct CarouselOnHost {
  Ref<ClothCircle> circle;
  Ref<Sprite> front, back;
};
inline CarouselOnHost buildCarousel(Sprite& host, const AssetStore& store) {
  CarouselOnHost built{make<ClothCircle>(), make<Sprite>(), make<Sprite>()};
  for (const Ref<Sprite>& part : std::initializer_list<Ref<Sprite>>{built.circle, built.back, built.front}) {
    part->setPosition(533, 653);
    host.addChild(part);
  }
  for (std::size_t i = 0; i < scene12Robes.size(); ++i) {
    auto item = make<Cloth2>();
    item->cloth = imageOf(store.getTexture(scene12Robes[i]));
    item->hat = imageOf(store.getTexture(scene12Hats[i]));
    item->type = scene12Robes[i];
    built.circle->dataArr.push_back(item);
  }
  built.circle->light = store.getTexture("light");
  built.circle->sp1 = built.front;
  built.circle->sp2 = built.back;
  return built;
}

// Where a point of `object` lies in design points, where the game's touches are.
inline Point designPoint(const DisplayObject& object, Point local) {
  return MC::instance().main->globalToLocal(object.localToGlobal(local));
}

// The middle of the place robe `robe` rests on now.
inline Point restCentre(const ClothPuzzle& puzzle, int robe) {
  const Rect rest = puzzle.restRectOf(robe);
  return designPoint(puzzle, {rest.x + rest.width / 2, rest.y + rest.height / 2});
}

// Drags robes onto the robe on their own slot until all four are home, as a player would; waits for each
// swap to settle. The puzzle must be activated and ready.
inline void solveByDrags(Game& game, const ClothPuzzle& puzzle) {
  for (int round = 0; round < ClothPuzzle::robeCount; ++round) {
    int robe = 0;
    while (robe < ClothPuzzle::robeCount && puzzle.slotOf(robe) == robe) ++robe;
    if (robe == ClothPuzzle::robeCount) return;
    int onItsSlot = 0;
    while (puzzle.slotOf(onItsSlot) != robe) ++onItsSlot;
    const Point from = restCentre(puzzle, robe), to = restCentre(puzzle, onItsSlot);
    game.drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
    ASSERT_TRUE(game.advanceUntil([&] { return puzzle.ready() && puzzle.slotOf(robe) == robe; }, 2))
        << "robe " << robe << " does not go home";
  }
}

// The dressing scene on screen, if that is what the module shows.
inline Ref<Scene12> scene12() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene12>(module->crtScene) : nullptr;
}

// The robe the carousel holds at the front now.
inline std::string frontRobe(const Scene12& scene) {
  const ClothCircle& circle = *scene.circle();
  const int n = static_cast<int>(circle.dataArr.size());
  const int step = static_cast<int>(std::lround(circle.angle() / circle.dAngle()));
  return circle.dataArr[static_cast<std::size_t>(((n - step) % n + n) % n)]->type;
}

// After the opening line: taps the box, waits out the puzzle's grow and the lion's task line, and solves the
// puzzle; returns once the lion has named the robe to find and the carousel turns with drags.
// A box already opened, or a puzzle already solved, is taken as it stands.
inline void openBoxAndSolve(Game& game, Scene12& scene) {
  game.waitForLion();
  if (!scene.puzzle() && !scene.quizSolved()) game.tap("scene12/box");
  if (!scene.quizSolved()) {
    ASSERT_TRUE(game.advanceUntil([&] { return scene.quizSolved() || (scene.puzzle() && scene.puzzle()->ready()); }, 6))
        << "the puzzle never opens";
    game.waitForLion();
  }
  if (scene.puzzle()) solveByDrags(game, *scene.puzzle());
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(game.advanceUntil([&] { return scene.spinning(); }, 25)) << "the carousel never takes drags";
}

// A horizontal drag of `length` points (rightward when positive) whose last move is `lastMove`, away from the
// emperor and the bubbles, then the snap's time.
inline void spin(Game& game, double length = 60, double lastMove = 10) {
  const Point from{length > 0 ? 120.0 : 360.0, 320};
  game.drag({from, {from.x + (length - lastMove) / 2, from.y}, {from.x + length - lastMove, from.y},
             {from.x + length, from.y}});
  game.advanceSeconds(1.1);
}

// One step at a time until the robe the lion asked for has been judged at the front.
inline void spinToTaskRobe(Game& game, const Scene12& scene) {
  const std::string task = Scene12::robes[static_cast<std::size_t>(scene.taskType())];
  for (int steps = 0; frontRobe(scene) != task; ++steps) {
    ASSERT_LT(steps, Scene12::robeCount) << "the carousel never brings " << task;
    spin(game);
  }
}

// Through the card, the achievement and whatever first-time hint they show, until the Next button is up.
inline void collectScene12Rewards(Game& game) {
  const auto module = MC::instance().currentModule;
  ASSERT_TRUE(module);
  const bool reached = game.advanceUntil(
      [&] {
        if (const auto ribbon = game.find("cardPopUp/ribbon")) {
          game.tap("cardPopUp/ribbon");
        } else if (game.find("scene12/firstAchieveCover")) {
          game.tap(900, 300);
        }
        return game.find(module->name() + "/next") != nullptr;
      },
      40);
  ASSERT_TRUE(reached) << "the scene does not end";
}

// The dressing scene played as a player would: the box, the puzzle, the spins to the lion's robe, the
// rewards, until the module offers Next.
inline void playScene12(Game& game) {
  const auto scene = scene12();
  ASSERT_TRUE(scene) << "no dressing scene";
  openBoxAndSolve(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  spinToTaskRobe(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  collectScene12Rewards(game);
}

inline const bool dressingPlays = [] {
  Game::scenePlays()["scene12"] = playScene12;
  return true;
}();

}  // namespace app
