#pragma once

#include "app/models/PosVO.h"
#include "app/standins/BooksManager.h"
#include "app/views/module2/Scene22.h"
#include "tests/app/Bedroom.h"
#include "tests/app/Library.h"
#include "tests/app/Study.h"

namespace app {

inline Ref<Scene22> studyScene() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene22>(module->crtScene) : nullptr;
}

// Where the study takes a tap for desk area `area`.
inline Point deskSpot(int area) { return Scene22::areas.at(area).center(); }

// The water pot's hot area, on the screen.
inline constexpr Point potHotSpot{107 + 82 + 130, 56 + 452 + 45};

// Taps the emperor's head at each line of the chat, and waits until the heads have left.
inline void skipStudyChat(Game& game, Scene22& scene) {
  for (int line = 0; line < 3 && scene.chatting(); ++line) {
    Ref<Prompt> bubble;
    ASSERT_TRUE(game.advanceUntil([&] { return (bubble = scene.chatBubble()) != nullptr; }, 2)) << "no line";
    game.advanceSeconds(0.4);
    const Point head = centreOf(*game.find("scene22/heads/kingHead"));
    game.tap(head.x, head.y);
    ASSERT_TRUE(game.advanceUntil([&] { return scene.chatBubble() != bubble; }, 2)) << "the tap kept line " << line;
  }
  ASSERT_TRUE(game.advanceUntil([&] { return scene.ready(); }, 3)) << "the heads stay";
}

// Taps an instrument's picture.
inline void tapInstrument(Game& game, Scene22& scene, int i) {
  const Point at = centreOf(*scene.instrument(i));
  game.tap(at.x, at.y);
}

// Until the stand-in handbook is open, taking the rewards on the way; then closes it.
inline void closeHandbook(Game& game) {
  for (int step = 0; step < 60 && !game.find("book/continue"); ++step) takeRewards(game, 0.25);
  ASSERT_TRUE(game.find("book/continue")) << "no handbook";
  game.tap("book/continue");
  game.advanceFrames(2);
  ASSERT_FALSE(game.find("book/continue")) << "the handbook stays";
}

// The four notes, then the water pot through its hot area, and the handbook that it opens closed again.
inline void readTheDesk(Game& game, Scene22& scene) {
  // In an order in which no note lies over the next spot.
  for (const int area : {1, 3, 2, 0}) {
    const Point at = deskSpot(area);
    game.tap(at.x, at.y);
    ASSERT_TRUE(scene.checked(area)) << "area " << area << " took no tap";
  }
  const Point pot = deskSpot(Scene22::WATER_POT);
  game.tap(pot.x, pot.y);
  ASSERT_TRUE(scene.intro()) << "the water pot opens nothing";
  game.advanceFrames(2);
  game.tap(potHotSpot.x, potHotSpot.y);
  ASSERT_TRUE(game.advanceUntil([&] { return !scene.intro(); }, 2)) << "the introduction stays";
  closeHandbook(game);
}

// Opened from the study, the tube out, the ring to its lock, the lion found; then closed by its next button.
inline void winStudyTelescope(Game& game, Scene22& scene) {
  tapInstrument(game, scene, Scene22::TELE);
  const auto telescope = std::dynamic_pointer_cast<Telescope>(scene.game(Scene22::TELE));
  ASSERT_TRUE(telescope) << "the telescope did not open";
  ASSERT_TRUE(game.advanceUntil([&] { return telescope->ready(); }, 5)) << "the view never showed";
  dragTube(game, *telescope, -3 * Telescope::maxY - 60);
  turnRing(game, *telescope, std::numbers::pi / 2);
  ASSERT_TRUE(telescope->isWin()) << "the telescope is not won";
  centreLion(game, *telescope);
  const Point lion = lionInGame(*telescope);
  game.tap(lion.x, lion.y);
  takeRewards(game, 3.5);  // its jump, and a banner's cover over the game
  game.tap("telescope/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !scene.game(Scene22::TELE); }, 2)) << "the telescope stays";
}

// Opened from the study, the nine dragons lit, the card and banner and wall waited for, then closed;
// `atWall` runs while the wall shows.
inline void winStudyPrism(Game& game, Scene22& scene, const std::function<void()>& atWall = {}) {
  tapInstrument(game, scene, Scene22::PRISM);
  const auto prism = std::dynamic_pointer_cast<TriangularPrism>(scene.game(Scene22::PRISM));
  ASSERT_TRUE(prism) << "the prism did not open";
  winPrism(game, *prism);
  if (atWall) atWall();
  game.advanceSeconds(0.6);  // the button takes no press at once
  game.tap("triangularprism/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !scene.game(Scene22::PRISM); }, 2)) << "the prism stays";
}

// The study as a player: the chat, the bird, the desk, the telescope first (on a screen of the design size a
// tap on it), then the prism to its wall, to the end of the scene.
inline void playScene22(Game& game) {
  const auto scene = studyScene();
  ASSERT_TRUE(scene) << "not in the study";
  skipStudyChat(game, *scene);
  if (!asBool(SOService::instance().getSO(SOKey::birdCatched(5)))) catchBird(game);
  readTheDesk(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  if (PosVO::scale() == 1) {
    tapInstrument(game, *scene, Scene22::TELE);
  } else {
    winStudyTelescope(game, *scene);
  }
  takeRewards(game, 6.5);
  ASSERT_TRUE(scene->isEnd()) << "the study does not end";
  winStudyPrism(game, *scene);
  takeRewards(game, 0.5);
}

inline const bool studyPlays = [] {
  Game::scenePlays()["scene22"] = playScene22;
  return true;
}();

}  // namespace app
