#pragma once

#include <set>

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/module2/scene21/recycle/JigsawGame.h"
#include "app/views/module6/PicGame1.h"
#include "app/views/module6/PicGame3.h"
#include "app/views/module6/Scene61.h"
#include "tests/app/Bedroom.h"
#include "tests/app/Gallery.h"
#include "tests/app/Game.h"

namespace app {

// Defined in Gallery.h and Bedroom.h, which this header may be read before, from the end of Game.h.
inline void winPicGame1(Game& game, PicGame1& strips);
inline void winJigsaw(Game& game, JigsawGame& jigsaw);
inline void winPicGame3(Game& game, PicGame3& cutOuts);
inline void takeRewards(Game& game, double seconds);
inline void catchBirdIfComing(Game& game, const DurvanScene& scene);

inline Ref<Scene61> galleryScene() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene61>(module->crtScene) : nullptr;
}

// Until the lion's task line has closed and the panorama takes touches.
inline void waitForGallery(Game& game, const Scene61& scene) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.ready(); }, 30)) << "the gallery never gets ready";
  game.waitForLion();
}

// A drag along the top of the panorama, clear of the emperor, by `by` points in steps of 20 at most.
inline void panGallery(Game& game, double by, double fromX = 512) {
  // A shorter one would be a tap.
  if (by == 0) return;
  if (std::abs(by) < Scene61::TAP_DISTANCE) {
    panGallery(game, by + 40, fromX);
    return panGallery(game, -40, fromX);
  }
  constexpr double y = 150;
  std::vector<Point> path{{fromX, y}};
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(by) / 20)));
  for (int i = 1; i <= steps; ++i) path.push_back({fromX + by * i / steps, y});
  game.drag(path);
}

// Pans until the painting's middle is as near the screen's as the panorama allows, then taps the painting
// above the emperor's head.
inline void openPainting(Game& game, const Scene61& scene, int painting) {
  const double by = 512 - scene.areaCentre(painting).x;
  panGallery(game, by, 512 - by / 2);
  const Point at = scene.areaCentre(painting);
  game.tap(at.x, 200);
}

// Taps a game's close (or next) button once it takes presses, and waits for the late click.
inline void closeGalleryGame(Game& game, DurvanGame& picture) {
  game.advanceSeconds(0.6);
  const Rect button = picture.closeBtn->getBounds(MC::instance().main.get());
  game.tap(button.center().x, button.center().y);
  game.advanceSeconds(1);
}

// Plays the game open on a painting to its win, taking the card it brings.
inline void winGalleryGame(Game& game, const Scene61& scene, int painting) {
  const auto& opened = scene.game(painting);
  ASSERT_TRUE(opened) << "painting " << painting << " opened nothing";
  if (const auto strips = std::dynamic_pointer_cast<PicGame1>(opened)) winPicGame1(game, *strips);
  if (const auto jigsaw = std::dynamic_pointer_cast<JigsawGame>(opened)) winJigsaw(game, *jigsaw);
  if (const auto cutOuts = std::dynamic_pointer_cast<PicGame3>(opened)) winPicGame3(game, *cutOuts);
  if (::testing::Test::HasFatalFailure()) return;
  takeRewards(game, 4);
}

// Opens a painting, wins its game unless told not to, closes it and waits for its arrow.
inline void playPainting(Game& game, const Scene61& scene, int painting, bool win = true) {
  openPainting(game, scene, painting);
  const auto opened = scene.game(painting);
  ASSERT_TRUE(opened) << "painting " << painting << " opened nothing";
  if (win) winGalleryGame(game, scene, painting);
  if (::testing::Test::HasFatalFailure()) return;
  closeGalleryGame(game, *opened);
  ASSERT_FALSE(scene.game(painting)) << "painting " << painting << "'s game stays";
  ASSERT_TRUE(game.advanceUntil([&] { return scene.touchable(); }, 3)) << "the arrow never lands";
  game.advanceFrames(1);
}

// The gallery played as a player would, from wherever it stands: a game that is open won and closed, the
// bird caught, then each painting's game whose arrow is still to come won, except those in `unwon`, which are
// closed as they open, until the third arrow is in.
inline void playScene61(Game& game, const std::set<int>& unwon = {}) {
  const auto scene = galleryScene();
  ASSERT_TRUE(scene) << "not in the gallery";
  waitForGallery(game, *scene);
  for (int painting = 0; painting < Scene61::PAINTINGS; ++painting) {
    const auto opened = scene->game(painting);
    if (!opened) continue;
    if (!opened->isWin()) winGalleryGame(game, *scene, painting);
    if (::testing::Test::HasFatalFailure()) return;
    closeGalleryGame(game, *opened);
    ASSERT_FALSE(scene->game(painting)) << "painting " << painting << "'s game stays";
  }
  ASSERT_TRUE(game.advanceUntil([&] { return scene->touchable(); }, 3)) << "the arrow never lands";
  catchBirdIfComing(game, *scene);
  for (int painting = 0; painting < Scene61::PAINTINGS; ++painting) {
    if (::testing::Test::HasFatalFailure()) return;
    if (!scene->arrowGiven(painting)) playPainting(game, *scene, painting, !unwon.contains(painting));
  }
  takeRewards(game, 1);
}

inline const bool galleryPlays = [] {
  Game::scenePlays()["scene61"] = [](Game& game) { playScene61(game); };
  return true;
}();

}  // namespace app
