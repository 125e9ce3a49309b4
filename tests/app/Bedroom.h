#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <numbers>

#include "app/sound/SoundAssets.h"
#include "app/views/components/DurvanBird.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/module1/Clock.h"
#include "app/views/module1/Scene13.h"
#include "app/views/module1/Scene14.h"
#include "app/views/module1/TwisterGame.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/Game.h"

namespace app {

inline Ref<DisplayObject> childNamed(const Sprite& parent, std::string_view name) {
  for (const auto& child : parent.children()) {
    if (child->name() == name) return child;
  }
  return nullptr;
}

// The bedroom's games as its scene shows them, each a modal pop-up over a host with the bedroom's store.
struct Bedroom {
  explicit Bedroom(Game& game) : game(game) {
    SoundAssets::addModuleSnd("module1");
    store->enqueue("assets/module1/scene13");
    store->loadQueue({});
    EXPECT_TRUE(game.advanceUntil([&] { return store->hasTexture("clock-bg"); }, 5)) << "no pictures";
    host = game.host();
  }

  Ref<Clock> openClock() {
    const auto clock = make<Clock>(store);
    clock->setName("clock");
    clock->setPosition(50, 25);
    clock->reset();
    PopUpManager::current().addPopUp(clock, true, false);
    return clock;
  }

  // The holder at the screen's centre, the plaque's background and the game on it.
  Ref<TwisterGame> openPlaque() {
    holder = make<Sprite>();
    holder->setName("gameHolder");
    holder->setPosition(512, 384);
    if (const auto bg = holder->addChild(imageOf(store->getTexture("bggame13")))) {
      bg->setPivot(std::floor(bg->width() / 2), std::floor(bg->height() / 2));
    }
    const auto plaque = holder->addChild(make<TwisterGame>(store));
    plaque->setName("plaque");
    PopUpManager::current().addPopUp(holder, true, false);
    return plaque;
  }

  // A point of the plaque's own space in design points.
  static Point onPlaque(Point at) { return {512 - Block::GAP + at.x, 384 - Block::GAP + at.y}; }

  Game& game;
  Ref<AssetStore> store = make<AssetStore>();
  Ref<Container> host;
  Ref<Sprite> holder;
};

// Leftward strokes across the wheel until the clock is set.
inline void winClock(Game& game, Clock& clock) {
  for (int stroke = 0; stroke < 8 && !clock.ended; ++stroke) {
    std::vector<Point> path;
    for (double x = 740; x >= 360; x -= 20) path.push_back({x, 440});
    game.drag(path);
  }
  ASSERT_TRUE(clock.ended) << "the clock is not set";
}

// A twist of square `area` by two fingers about its centre, as far as one turn takes.
inline void twistSquare(Game& game, int area, bool clockwise) {
  const Point centre{area % 2 * Block::GAP + Block::GAP / 2, area / 2 * Block::GAP + Block::GAP / 2};
  game.twoFingerTwist(Bedroom::onPlaque(centre), 60, (clockwise ? 1 : -1) * std::numbers::pi / 3, 5);
}

// A quarter turn of square `area` on a grid written one letter a cell.
inline std::string turnedCells(std::string state, int area, bool clockwise) {
  const int s = area / 2 * 3 + area % 2;
  const std::array<int, 4> ring{s, s + 1, s + 4, s + 3};
  const std::string before = state;
  for (int i = 0; i < 4; ++i) state[ring[(i + (clockwise ? 1 : 3)) % 4]] = before[ring[i]];
  return state;
}

// The fewest turns (square, clockwise) from `from` to a grid that `reached` accepts; none when there is none.
inline std::vector<std::pair<int, bool>> searchTurns(const std::string& from,
                                                     const std::function<bool(const std::string&)>& reached) {
  std::map<std::string, std::pair<std::string, std::pair<int, bool>>> cameFrom{{from, {}}};
  std::deque<std::string> queue{from};
  while (!queue.empty()) {
    const std::string state = queue.front();
    queue.pop_front();
    for (int area = 0; area < 4; ++area) {
      for (const bool clockwise : {true, false}) {
        const std::string next = turnedCells(state, area, clockwise);
        if (!cameFrom.emplace(next, std::pair{state, std::pair{area, clockwise}}).second) continue;
        if (!reached(next)) {
          queue.push_back(next);
          continue;
        }
        std::vector<std::pair<int, bool>> plan;
        for (std::string at = next; at != from; at = cameFrom.at(at).first)
          plan.insert(plan.begin(), cameFrom.at(at).second);
        return plan;
      }
    }
  }
  return {};
}

// The shortest turns from the characters shown to the plaque's, over the 2,520 arrangements of its tiles.
inline std::vector<std::pair<int, bool>> plaquePlan(const TwisterGame& plaque) {
  // One letter a character.
  const auto letter = [](const std::string& character) {
    return character == "新" ? 'x' : character == "日" ? 'r' : character == "苟" ? 'g' : 'y';
  };
  std::string shown, wanted;
  for (unsigned cell = 0; cell < 9; ++cell) {
    shown += letter(plaque.blocks()[cell]->text);
    wanted += letter(TwisterGame::dataArr[cell]);
  }
  if (shown == wanted) return {};
  return searchTurns(shown, [&](const std::string& state) { return state == wanted; });
}

// Waits for the scramble, then turns the plaque solved; a scramble that ends solved takes a turn and its
// undo.
inline void winPlaque(Game& game, TwisterGame& plaque) {
  ASSERT_TRUE(game.advanceUntil([&] { return plaque.closeBtn != nullptr; }, 12)) << "no scramble";
  if (plaque.isOver) return;
  game.advanceSeconds(0.7);  // a turn under way
  auto plan = plaquePlan(plaque);
  if (plan.empty()) plan = {{0, true}, {0, false}};
  for (const auto& [area, clockwise] : plan) {
    twistSquare(game, area, clockwise);
    game.advanceSeconds(0.7);
  }
  ASSERT_TRUE(plaque.isOver) << "the plaque is not solved";
}

// Where the bedroom's plaque and clock take a tap, and where the clock's information text links.
inline constexpr Point plaqueSpot{521, 65}, clockSpot{956, 229}, clockLink{641, 199};

// The bedroom on screen, once the lion's task line is over.
inline Ref<Scene13> bedroomReady(Game& game) {
  Ref<Scene13> scene;
  EXPECT_TRUE(game.advanceUntil(
      [&] {
        const auto module = MC::instance().currentModule;
        return (scene = module ? std::dynamic_pointer_cast<Scene13>(module->crtScene) : nullptr) != nullptr;
      },
      10))
      << "no bedroom";
  if (scene) game.waitForLion();
  return scene;
}

// The plaque opened from the bedroom, unless it is open already, solved and closed by its next button.
inline void solveBedroomPlaque(Game& game, Scene13& scene) {
  if (!scene.game()) game.tap(plaqueSpot.x, plaqueSpot.y);
  const auto plaque = scene.game();
  ASSERT_TRUE(plaque) << "the plaque did not open";
  winPlaque(game, *plaque);
  game.advanceSeconds(3.2);  // the halo and the flip
  game.click("plaqueGame/closeBtn");
  game.advanceSeconds(1.2);
}

// The clock opened from the bedroom, set, and closed by its next button.
inline void setBedroomClock(Game& game, Scene13& scene) {
  if (!scene.clock()) game.tap(clockSpot.x, clockSpot.y);
  const auto clock = scene.clock();
  ASSERT_TRUE(clock) << "the clock did not open";
  winClock(game, *clock);
  ASSERT_TRUE(game.advanceUntil([&] { return clock->isWin(); }, 3)) << "no next button";
  game.click("clockGame/closeBtn");
  game.advanceSeconds(0.8);
}

// The bedroom played as a player, from wherever it stands: the plaque solved unless it was, the clock set,
// every reward taken, the bird caught.
inline void playScene13(Game& game) {
  const auto scene = bedroomReady(game);
  ASSERT_TRUE(scene);
  if (scene->clock()) {
    setBedroomClock(game, *scene);
    takeRewards(game, 6);
  }
  if (scene->game() || !scene->gamePlayed()) {
    solveBedroomPlaque(game, *scene);
    takeRewards(game, 9);
  }
  setBedroomClock(game, *scene);
  takeRewards(game, 6);
  catchBirdIfComing(game, *scene);
}

// The greeting left to run by itself to its last line.
inline void playScene14(Game& game) {
  Ref<Scene14> scene;
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        const auto module = MC::instance().currentModule;
        return (scene = module ? std::dynamic_pointer_cast<Scene14>(module->crtScene) : nullptr) != nullptr;
      },
      10))
      << "no greeting";
  ASSERT_TRUE(game.advanceUntil([&] { return scene->talkIndex() == 9; }, 90)) << "the dialogue stalls";
}

inline const bool bedroomPlays = [] {
  Game::scenePlays()["scene13"] = playScene13;
  Game::scenePlays()["scene14"] = playScene14;
  return true;
}();

}  // namespace app
