#pragma once

#include <optional>

#include "app/sound/SoundAssets.h"
#include "app/views/module3/scene32/MenuBlock.h"
#include "app/views/module3/scene32/MenuGame.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Timer.h"
#include "tests/app/Game.h"

namespace app {

// Hosts the menu-name game as its two hosts do: as the dining hall, over the scene's store, taking the game
// away on "gameOver" and building a new one on "gameRestart"; or as the game centre, over a store of the
// game's own that it loads anew for every game, with `fromCenter` set.
class MenuHost : public Container {
 public:
  enum class Way { Scene, Centre };

  explicit MenuHost(Way way) : way(way) {
    setName("menuHost");
    SoundAssets::addModuleSnd(way == Way::Scene ? "module3" : "gamescene");
  }

  // The game comes up once its store has loaded.
  void open() {
    if (way == Way::Scene && store) return build();
    store = make<AssetStore>();
    store->enqueue(way == Way::Scene ? "assets/module3/scene32" : "assets/games/game22");
    store->loadQueue({this, [this](double ratio) {
                        if (ratio == 1) build();
                      }});
  }

  // Takes the game away as a host leaving would, whatever it is doing.
  void close() {
    if (game) removeChild(std::exchange(game, nullptr), true);
  }

  const Way way;
  Ref<AssetStore> store;
  Ref<MenuGame> game;
  int built = 0, restarts = 0;
  // `isWin` of each game that was closed.
  std::vector<bool> closes;

 private:
  void build() {
    game = make<MenuGame>(store);
    game->setName("menugame");
    if (way == Way::Centre) game->fromCenter = true;
    game->addEventListener(DurvanGame::GAME_OVER, {this, &MenuHost::onGameOver});
    game->addEventListener(DurvanGame::GAME_RESTART, {this, &MenuHost::onRestart});
    addChild(game);
    ++built;
  }
  void onGameOver() {
    closes.push_back(game->isWin());
    close();
  }
  void onRestart() {
    ++restarts;
    close();
    open();
  }
};

inline Ref<MenuHost> openMenuGame(Game& game, MenuHost::Way way) {
  game.waitForLion();
  const auto host = game.host()->addChild(make<MenuHost>(way));
  host->open();
  EXPECT_TRUE(game.advanceUntil([&] { return host->game != nullptr; }, 5)) << "no game";
  return host;
}

// A point of the game's space in design points, as the driver's touches take it.
inline Point touchPoint(const MenuGame& menu, Point at) {
  return MC::instance().main->globalToLocal(menu.localToGlobal(at));
}

// Chooses the level on the start page, starts, and waits until the dishes are in and the clock runs.
inline void startMenuGame(Game& game, MenuGame& menu, int level) {
  game.tap(level == MenuGame::HARD ? "menugame/startPage/hard" : "menugame/startPage/simple");
  ASSERT_EQ(menu.gamelevel(), level);
  game.tap("menugame/startPage/start");
  ASSERT_TRUE(game.advanceUntil([&] { return menu.gameTimer() && menu.gameTimer()->running(); }, 6))
      << "the board does not come";
}

// Where a finger lifts dish `block` and nothing else: a point of its box that no other dish in the world
// covers, or the middle of its picture while it waits on a slot with no dish in the world over it.
inline std::optional<Point> grip(const MenuGame& menu, int block) {
  const PhysicsWorld& world = *menu.world;
  const MenuGame::Block& dish = menu.blockArr[static_cast<std::size_t>(block)];
  const Point centre = world.position(dish.body);
  if (dish.waiting) {
    if (world.bodiesAt(centre).empty()) return centre;
    return {};
  }
  if (!world.isIn(dish.body)) return {};
  const double turn = world.angle(dish.body), c = std::cos(turn), s = std::sin(turn);
  for (const double y : {0.0, -25.0, 25.0}) {
    for (const double x : {0.0, -40.0, 40.0, -80.0, 80.0}) {
      const Point at = centre + Point{c * x - s * y, s * x + c * y};
      if (at.x < 1 || at.x > 1023 || at.y < 1 || at.y > 767) continue;
      const auto found = world.bodiesAt(at);
      if (found.size() == 1 && found[0] == dish.body) return at;
    }
  }
  return {};
}

// Lifts dish `block` as soon as a finger can reach it alone, and drops it through `via` on `to`, in the
// game's space.
inline void dragBlockTo(Game& game, MenuGame& menu, int block, Point to, std::vector<Point> via = {}) {
  std::optional<Point> at;
  ASSERT_TRUE(game.advanceUntil([&] { return (at = grip(menu, block)).has_value(); }, 10))
      << "no finger reaches dish " << block << " alone";
  game.press(touchPoint(menu, *at));
  ASSERT_EQ(menu.draggingBlock, block) << "the finger lifted another dish";
  via.push_back(to);
  for (const Point& step : via) game.move(touchPoint(menu, step));
  game.release(touchPoint(menu, to));
}

// Drops dish `block` on the middle of the slot of bar `bar`.
inline void dragBlock(Game& game, MenuGame& menu, int block, int bar) {
  const Point slot = menu.hotareaArr[static_cast<std::size_t>(bar)].center();
  dragBlockTo(game, menu, block, slot, {(slot + Point{512, 300}) * 0.5});
}

// Until the result has landed and its next button shows.
inline void finishMenuGame(Game& game, MenuGame& menu) {
  ASSERT_TRUE(game.advanceUntil(
      [&] { return menu.resultLayer() && menu.closeBtn && menu.closeBtn->visible() && menu.closeBtn->enable(); },
      30))
      << "no result";
}

// The whole game at `level` from its start page to the result: each dish dragged to its bar, from the top
// one down. With `wrongFirst` the first dish goes on the second bar first, and the second dish pushes it off.
inline void playMenuGame(Game& game, MenuGame& menu, int level, bool wrongFirst) {
  startMenuGame(game, menu, level);
  if (::testing::Test::HasFatalFailure()) return;
  std::vector<int> order;
  for (int k = 0; k < menu.dishCount(); ++k) order.push_back(k);
  if (wrongFirst) {
    dragBlock(game, menu, 0, 1);
    game.advanceSeconds(0.4);
    std::swap(order[0], order[1]);
  }
  for (const int k : order) {
    dragBlock(game, menu, k, k);
    if (::testing::Test::HasFatalFailure()) return;
  }
  finishMenuGame(game, menu);
}

}  // namespace app
