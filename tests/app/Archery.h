#pragma once

#include <cmath>

#include "app/views/module6/ArcherGame.h"
#include "app/views/module6/Scene62.h"
#include "tests/app/Game.h"
#include "tests/app/ScoredGameHost.h"

namespace app {

// The archery game's two hosts: the scene's and the game centre's.
class ArcheryHost : public ScoredGameHost<ArcherGame> {
 public:
  explicit ArcheryHost(Way way)
      : ScoredGameHost(way, {"archergame", "assets/module6/scene62", "assets/games/game62", "module6"}) {
    setName("archeryHost");
  }
};

inline Ref<ArcheryHost> openArchery(Game& game, ArcheryHost::Way way) {
  // The archery ground's lion would veil the game: it comes once the lion has said its task. A scene still
  // loading comes up later, whatever lies over it, and its lion with it: the game waits for it.
  if (const auto& module = MC::instance().currentModule) {
    EXPECT_TRUE(game.advanceUntil([&] { return module->crtScene != nullptr; }, 30)) << "the scene never comes up";
    if (const auto real = std::dynamic_pointer_cast<Scene62>(module->crtScene)) {
      EXPECT_TRUE(game.advanceUntil([&] { return real->ready(); }, 30)) << "the archery ground never gets ready";
    }
  }
  const auto host = game.host()->addChild(make<ArcheryHost>(way));
  host->open();
  EXPECT_TRUE(game.advanceUntil([&] { return host->game != nullptr; }, 5)) << "no game";
  return host;
}

// The ride frame, counted from the first in which the scenery moves, on which a tap's release puts an arrow
// `offset` points right of target `index`'s centre when it reaches the row: the target is then 20 frames of
// the field's speed right of x 508, where every arrow reaches the row.
inline int tapFrame(int level, int index, double offset = 0) {
  const double factor = level == ArcherGame::HARD ? ArcherGame::hardFactor : 1;
  const double speed = 9 * factor, gap = 800 * factor;
  const double start = 1024 + (index + 1) * gap;
  return static_cast<int>(std::lround((start - 508 - 20 * speed - offset) / speed)) + 1;
}

// Counts the ride's frames for a player who taps on them.
class Rider {
 public:
  Rider(Game& game, ArcherGame& archer) : game(game), archer(archer) {}

  // Chooses the level, starts, and waits until the rider has ridden in.
  void start(int level) {
    game.tap(level == ArcherGame::HARD ? "archergame/levelPage/hard" : "archergame/levelPage/simple");
    ASSERT_EQ(archer.level(), level);
    game.advanceSeconds(0.6);  // the start button takes no press at once
    game.tap("archergame/levelPage/start");
    ASSERT_TRUE(game.advanceUntil([&] { return archer.bgMoving; }, 5)) << "the rider does not ride in";
    frame_ = 0;
  }

  // Waits until ride frame `frame` has run.
  void until(int frame) {
    if (frame > frame_) game.advanceFrames(frame - frame_);
    frame_ = std::max(frame_, frame);
  }

  // A tap whose release lands on ride frame `frame`, below the score board and clear of everything else.
  void tapAt(int frame) {
    ASSERT_GE(frame, frame_ + 2) << "a tap takes two frames";
    until(frame - 2);
    game.tap(600, 700);
    frame_ = frame;
  }

  // Until the results show.
  void finish() {
    ASSERT_TRUE(game.advanceUntil([&] { return game.find("archergame/result") != nullptr; }, 60))
        << "no results";
  }

  int frame() const { return frame_; }

  Game& game;
  ArcherGame& archer;

 private:
  int frame_ = 0;
};

// The whole ride at `level`, tapping on the given ride frames, to the results.
inline void playRide(Game& game, ArcherGame& archer, int level, const std::vector<int>& taps) {
  Rider rider(game, archer);
  rider.start(level);
  for (const int frame : taps) rider.tapAt(frame);
  rider.finish();
}

// A 10 on each of the first `count` targets, or a 9 where `nines` says so: the middle of the 9 ring, which a
// tap's frame misses by half a frame's ride at most.
inline std::vector<int> aimedTaps(int level, int count, const std::vector<int>& nines = {}) {
  const double nine = level == ArcherGame::HARD ? 25 : 36;
  std::vector<int> taps;
  for (int index = 0; index < count; ++index)
    taps.push_back(tapFrame(level, index, std::ranges::find(nines, index) != nines.end() ? nine : 0));
  return taps;
}

}  // namespace app
