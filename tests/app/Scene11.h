#pragma once

#include "app/views/module1/Scene11.h"
#include "engine/classic/TimelineClip.h"
#include "tests/app/Game.h"

namespace app {

inline Ref<Scene11> rearHall() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene11>(module->crtScene) : nullptr;
}

// Where a point of the rear hall's foreground lies in design points, where the game's touches are.
inline Point onScreen(const Scene11& scene, Point inForeground) {
  return MC::instance().main->globalToLocal(scene.foreground()->localToGlobal(inForeground));
}

// Through the intro, the drift and the story lines, until windows and places take taps.
inline void waitForSearch(Game& game, const Scene11& scene) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.touchReady(); }, 40)) << "the search does not begin";
}

// Drags the hall sideways, a stroke at a time along the bottom edge beside the emperor (a touch that begins on
// him or the lion makes them speak), until that point of the foreground is near the middle of the screen or the
// hall can go no further.
inline void panTo(Game& game, const Scene11& scene, double inForeground) {
  for (int stroke = 0; stroke < 16; ++stroke) {
    const double before = onScreen(scene, {inForeground, 0}).x, off = 512 - before;
    if (std::abs(off) < 150) return;
    const Rect king = game.find("scene11/king")->getBounds(MC::instance().main.get());
    const double leftStrip = king.x - 20, rightStrip = 1004 - (king.x + king.width + 10);
    const double strip = std::max(leftStrip, rightStrip), start = leftStrip > rightStrip ? 10 : 1014 - strip;
    // The foreground moves at half the finger's speed.
    const double reach = std::clamp(off * 2, -strip, strip);
    const double from = reach > 0 ? start : start + strip;
    std::vector<Point> path;
    for (int step = 0; step <= 8; ++step) path.push_back({from + reach * step / 8, 740});
    game.drag(path);
    if (onScreen(scene, {inForeground, 0}).x == before) return;
  }
}

// A tap where that point of the foreground is, once the hall has been panned to show it.
inline void tapForeground(Game& game, const Scene11& scene, Point inForeground) {
  panTo(game, scene, inForeground.x);
  const Point at = onScreen(scene, inForeground);
  game.tap(at.x, at.y);
}

// Below its middle, where no hint of a neighbour reaches.
inline void tapWindow(Game& game, const Scene11& scene, int window) {
  tapForeground(game, scene, {Scene11::WINDOW_X[window], Scene11::WINDOW_Y + 35});
}

// The very first achievement of a player waits for a touch anywhere, and the scene takes none until its banner
// has gone up again; a later one goes by itself.
inline void dismissFirstAchievement(Game& game) {
  if (!game.advanceUntil([&] { return game.find("firstAchieveCover") != nullptr; }, 1)) return;
  game.tap(512, 700);
  EXPECT_TRUE(game.advanceUntil([&] { return !game.find("scene11/cover"); }, 2)) << "the banner stays";
}

// A bird that comes, flies by: the player lets it go.
inline void letTheBirdGo(Game& game) {
  if (!game.advanceUntil([&] { return game.find("scene11/bird") != nullptr; }, 1.5)) return;
  EXPECT_TRUE(game.advanceUntil([&] { return !game.find("scene11/bird"); }, 10)) << "the bird stays";
}

// Plays the rear hall on screen to its end as a player would: waits for the task, lets any bird fly by, taps
// the bedroom's window and waits for the attendant's line and the module's Next button.
inline void playScene11(Game& game) {
  const auto scene = rearHall();
  ASSERT_TRUE(scene) << "not in the rear hall";
  waitForSearch(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  letTheBirdGo(game);
  tapWindow(game, *scene, scene->rightWindow());
  ASSERT_TRUE(scene->found()) << "the tap on the bedroom's window was not heard";
  dismissFirstAchievement(game);
  const std::string next = MC::instance().currentModule->name() + "/next";
  ASSERT_TRUE(game.advanceUntil([&] { return game.find(next) != nullptr; }, 20)) << "the scene does not end";
}

inline const bool rearHallPlays = [] {
  Game::scenePlays()["scene11"] = playScene11;
  return true;
}();

}  // namespace app
