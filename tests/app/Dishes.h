#pragma once

#include "app/views/module3/scene33/DishGame.h"
#include "tests/app/Game.h"
#include "tests/app/ScoredGameHost.h"

namespace app {

// The dish game's two hosts: the scene's and the game centre's.
class DishHost : public ScoredGameHost<DishGame> {
 public:
  explicit DishHost(Way way)
      : ScoredGameHost(way, {"dishgame", "assets/module3/scene33", "assets/games/game23", "module3"}) {
    setName("dishHost");
  }
};

inline Ref<DishHost> openDishes(Game& game, DishHost::Way way) {
  const auto host = game.host()->addChild(make<DishHost>(way));
  host->open();
  EXPECT_TRUE(game.advanceUntil([&] { return host->game != nullptr; }, 5)) << "no game";
  return host;
}

// What a player does with the next dish on the table: touches it with the pin and then feeds a good one to
// the emperor and throws a blackened one into the jar; or, without the pin, feeds it or throws it away.
enum class Plate { Test, Feed, Jar };

// The player's hands on the dish game.
class Taster {
 public:
  Taster(Game& game, DishGame& dishes) : game(game), dishes(dishes) {}

  // Chooses the level, starts, and taps the intro away.
  void start(int level) {
    game.advanceSeconds(0.6);  // the buttons take no press at once
    game.tap(level == DishGame::HARD ? "dishgame/startPage/hard" : "dishgame/startPage/simple");
    ASSERT_EQ(dishes.gamelevel(), level);
    game.click("dishgame/startPage/start");
    ASSERT_TRUE(game.advanceUntil([&] { return game.find("dishgame/intro") != nullptr; }, 2)) << "no intro";
    game.tap(512, 700);
    ASSERT_TRUE(game.find("dishgame/table/pin")) << "play does not start";
  }

  // Until the slot has a dish that takes touches.
  Ref<Dish> ready(int slot) {
    EXPECT_TRUE(game.advanceUntil([&] { return dishes.dishArr[slot] != nullptr || dishes.gameOver; }, 2))
        << "slot " << slot << " gets no dish";
    return dishes.dishArr[slot];
  }

  // Holds the pin over the slot for a frame and tells whether it blackened.
  bool test(int slot, int finger = 0) {
    const Point rest = DishGame::pinRest, over = DishGame::slotArea(slot).center();
    game.press(rest, finger);
    game.move(over, finger);
    const bool black = dishes.poisonTest();
    game.release(over, finger);
    return black;
  }

  // Carries the dish of the slot there and lets it go after a last step of 5 points, too slow to fling it.
  void carry(int slot, Point to, int finger = 0) {
    const auto dish = ready(slot);
    if (!dish) return;
    const Point from{dish->x(), dish->y()}, near = to - Point{5, 0};
    game.press(from, finger);
    for (int step = 1; step <= 4; ++step) game.move(from + (near - from) * (step / 4.0), finger);
    game.move(to, finger);
    game.release(to, finger);
  }
  // Moves the dish of the slot by `last` after a slow first step, and lets it go there.
  void fling(int slot, Point last, int finger = 0) {
    const auto dish = ready(slot);
    if (!dish) return;
    const Point from{dish->x(), dish->y()};
    game.press(from, finger);
    game.move(from + last * 0.2, finger);
    game.move(from + last * 1.2, finger);
    game.release(from + last * 1.2, finger);
  }

  Point king() const { return dishes.kingArea.center(); }
  Point jar() const { return dishes.jarArea.center(); }

  // One dish as the plan says, the next slot in turn; then until the slot has its next dish.
  void plate(Plate plan) {
    const int slot = next_++ % DishGame::dishNum;
    if (!ready(slot) || dishes.gameOver) return;
    const bool feed = plan == Plate::Feed || (plan == Plate::Test && !test(slot));
    if (plan == Plate::Test) game.advanceSeconds(0.35);  // the pin goes back to its place
    carry(slot, feed ? king() : jar());
    game.advanceSeconds(0.7);  // it lands and the next one comes in
  }

  // Until the results show.
  void finish() {
    ASSERT_TRUE(game.advanceUntil([&] { return game.find("dishgame/result") != nullptr; }, 40)) << "no results";
    game.advanceSeconds(0.6);  // the results slide in
  }

  Game& game;
  DishGame& dishes;

 private:
  int next_ = 0;
};

// The dish game at `level`, each dish as the plan says in slot order, then until the clock or the lives have
// ended it and the results are in.
inline void playDishGame(Game& game, DishGame& dishes, int level, const std::vector<Plate>& plan) {
  Taster taster(game, dishes);
  taster.start(level);
  if (::testing::Test::HasFatalFailure()) return;
  for (const Plate plate : plan) {
    if (dishes.gameOver) break;
    taster.plate(plate);
  }
  taster.finish();
}

// The level won: every dish tested with the pin and fed or thrown away as it shows, until the clock ends.
inline void winDishGame(Game& game, DishGame& dishes, int level) {
  playDishGame(game, dishes, level, std::vector(30, Plate::Test));
}

inline void winEasyDishGame(Game& game, DishGame& dishes) { winDishGame(game, dishes, DishGame::EASY); }

}  // namespace app
