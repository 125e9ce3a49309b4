#pragma once

#include <numbers>

#include "app/sound/SoundAssets.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/module2/Telescope.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Game.h"

namespace app {

// A scene in the study's place: it hosts the telescope as its topmost child, counts the lions found and
// removes the game when it closes.
class StudyScene : public DurvanScene {
 public:
  using DurvanScene::DurvanScene;

  Ref<Telescope> openTelescope() {
    telescope = addChild(make<Telescope>(assetManager));
    telescope->addEventListener(Telescope::LION_FOUND, {this, [this] { ++lionsFound; }});
    telescope->addEventListener(DurvanGame::GAME_OVER, {this, [this] {
                                  ++closes;
                                  wonAtClose = telescope->isWin();
                                  removeChild(std::exchange(telescope, nullptr), true);
                                }});
    return telescope;
  }

  Ref<Telescope> telescope;
  int lionsFound = 0, closes = 0;
  bool wonAtClose = false;
};

// The study's store, loaded, and the scene over the module on screen.
struct Study {
  explicit Study(Game& game) : game(game) {
    SoundAssets::addModuleSnd("module2");
    store->enqueue("assets/module2/scene22");
    store->loadQueue({});
    EXPECT_TRUE(game.advanceUntil([&] { return store->hasTexture("tele-bg"); }, 5)) << "no pictures";
    scene = game.host()->addChild(make<StudyScene>(store));
  }

  // Opened and waited for until the view shows.
  Ref<Telescope> open() {
    const auto telescope = scene->openTelescope();
    EXPECT_TRUE(game.advanceUntil([&] { return telescope->ready(); }, 5)) << "the view never showed";
    return telescope;
  }

  Game& game;
  Ref<AssetStore> store = make<AssetStore>();
  Ref<StudyScene> scene;
};

// Where a point of `space` lies in the game's points, the design points of a game at the origin.
inline Point inGame(const Telescope& telescope, const DisplayObject& space, Point at) {
  return telescope.globalToLocal(space.localToGlobal(at));
}

// Along the tube's axis by `along` points of the holder (outward is negative), from the middle of the first
// section, in steps of 20.
inline void dragTube(Game& game, const Telescope& telescope, double along) {
  std::vector<Point> path;
  const int steps = std::max(1, static_cast<int>(std::abs(along) / 20));
  for (int i = 0; i <= steps; ++i)
    path.push_back(inGame(telescope, *telescope.holder(), {0, 60 + along * i / steps}));
  game.drag(path);
}

// A finger on the ring, `radius` from the eyepiece's centre, from `from` radians (clockwise from the right)
// on by `by`, in steps of at most 0.1 radian.
inline void turnRing(Game& game, const Telescope& telescope, double by, double from = std::numbers::pi,
                     double radius = 240) {
  std::vector<Point> path;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(by) / 0.1)));
  for (int i = 0; i <= steps; ++i) {
    const double angle = from + by * i / steps;
    path.push_back(telescope.centerPT + Point{std::cos(angle), std::sin(angle)} * radius);
  }
  game.drag(path);
}

// The lion's middle, in the game's points, as the view shows it now.
inline Point lionInGame(const Telescope& telescope) {
  return inGame(telescope, *telescope.view(), Telescope::lionRect.center());
}

// A pan from where the lion shows to the eyepiece's centre, so far as the picture's edges let it go.
inline void centreLion(Game& game, const Telescope& telescope) {
  const Point from = lionInGame(telescope), to = telescope.centerPT;
  std::vector<Point> path;
  for (int i = 0; i <= 8; ++i) path.push_back(from + (to - from) * (i / 8.0));
  game.drag(path);
}

// The tube fully out, the ring to the lock at a quarter turn, the lion brought to the middle and tapped, then
// the next button.
inline void playTelescope(Game& game, Study& study) {
  const auto telescope = study.open();
  ASSERT_TRUE(telescope && telescope->ready());
  dragTube(game, *telescope, -3 * Telescope::maxY - 60);
  ASSERT_EQ(telescope->extension(), Telescope::maxY) << "the tube is not out";
  turnRing(game, *telescope, std::numbers::pi / 2);
  ASSERT_TRUE(telescope->ringBlock()) << "the ring did not lock";
  ASSERT_TRUE(telescope->isWin());
  centreLion(game, *telescope);
  const Point lion = lionInGame(*telescope);
  game.tap(lion.x, lion.y);
  ASSERT_EQ(study.scene->lionsFound, 1) << "the lion was not found";
  game.advanceSeconds(2.5);  // its jump
  game.tap("closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return study.scene->closes == 1; }, 3)) << "the game stays";
  ASSERT_TRUE(study.scene->wonAtClose);
}

}  // namespace app
