#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>

#include "app/models/PosVO.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/module2/Scene22.h"
#include "app/views/module2/Telescope.h"
#include "app/views/module2/ThermoMeter.h"
#include "app/views/module2/TriangularPrism.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameLoop.h"
#include "tests/app/Game.h"

namespace app {

// A scene on the study's store that hosts an instrument game as the study does: the game is its topmost
// child, removed and disposed at "gameOver", and the prism's "addCard" is answered with the card, the
// achievement and then the wall.
class StudyHost : public DurvanScene {
 public:
  using DurvanScene::DurvanScene;

  template <class T>
  Ref<T> open() {
    const auto made = addChild(make<T>(assetManager));
    made->setName(made->gameName());
    made->addEventListener(DurvanGame::GAME_OVER, {this, &StudyHost::onGameOver});
    if constexpr (std::is_same_v<T, TriangularPrism>)
      made->addEventListener(TriangularPrism::ADD_CARD, {this, &StudyHost::onAddCard});
    if constexpr (std::is_same_v<T, Telescope>)
      made->addEventListener(Telescope::LION_FOUND, {this, [this] { ++lionsFound; }});
    game_ = made;
    return made;
  }

  // `isWin` of each game closed, in order.
  std::vector<bool> closed;
  int cards = 0;
  int lionsFound = 0;
  // When the wall was asked for; -1 before.
  double wallAskedAt = -1;

 private:
  void onGameOver() {
    closed.push_back(game_->isWin());
    removeChild(std::exchange(game_, nullptr), true);
  }
  void onAddCard() {
    ++cards;
    showCard("5", {this, [this] {
                     showAchievement(12, {this, [this] {
                                            const auto prism =
                                                std::dynamic_pointer_cast<TriangularPrism>(game_);
                                            if (!prism) return;
                                            wallAskedAt = toSeconds(FrameLoop::current().now());
                                            prism->addDragonWall();
                                          }});
                   }});
  }

  Ref<DurvanGame> game_;
};

// The study's folder loaded as its module would, and a host scene on it above the module.
struct Study {
  explicit Study(Game& game) : game(game) {
    EXPECT_TRUE(game.advanceUntil([&] { return game.place() == "module2 1"; }, 30)) << "not in the study";
    store->enqueue("assets/module2/scene22");
    store->loadQueue({});
    EXPECT_TRUE(game.advanceUntil([&] { return store->hasTexture("light-prism"); }, 5)) << "no pictures";
    scene = game.find<Sprite>("contentLayer")->addChild(make<StudyHost>(store));
    game.advanceFrames();
  }

  Game& game;
  Ref<AssetStore> store = make<AssetStore>();
  Ref<StudyHost> scene;
};

// A returning player in the study, who has seen a first card and a first achievement before.
inline Json::object_t studySave() {
  return {{"lastScene", "22"}, {"firstCard", true}, {"isFirstAchieve", true}};
}

// ---- the prism

// A point `radius` from the prism's centre in direction `angle`.
inline Point aroundPrism(double angle, double radius) {
  return TriangularPrism::CENTRE + Point{std::cos(angle), std::sin(angle)} * radius;
}

// A drag on the prism about its centre that turns it by `radians`, in steps of at most 10 degrees.
inline void turnPrism(Game& game, double radians, double from = 0) {
  constexpr double radius = 40;  // inside the prism at any turn
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(radians) / (std::numbers::pi / 18))));
  std::vector<Point> path;
  for (int step = 0; step <= steps; ++step)
    path.push_back(aroundPrism(from + radians * step / steps, radius));
  game.drag(path);
}

// Where to hold the finger for the beam to leave at `outgoing` through a prism turned to `phi`, if it can:
// straight through a face, from the opposite side.
inline std::optional<Point> sourceFor(double outgoing, double phi) {
  constexpr double degree = std::numbers::pi / 180;
  double relative = std::fmod(outgoing - phi, 2 * std::numbers::pi);
  if (relative < 0) relative += 2 * std::numbers::pi;
  for (const double fan : {270.0, 30.0, 150.0}) {
    if (std::abs(relative - fan * degree) < 25 * degree) return aroundPrism(outgoing - std::numbers::pi, 300);
  }
  return std::nullopt;
}

// Where to hold a finger for the beam to reach dragon `d`, turning the prism first where it cannot.
inline std::optional<Point> aimAtDragon(Game& game, const TriangularPrism& prism, int d) {
  const auto prismPicture = game.find("triangularprism/prism");
  if (!prismPicture) return std::nullopt;
  const double middle = (prism.angleArr[d].first + prism.angleArr[d].second) / 2;
  auto source = sourceFor(middle, prismPicture->rotation());
  if (!source) {
    // Straight through the face whose base looks at 270 degrees.
    const double wanted = middle - 1.5 * std::numbers::pi;
    turnPrism(game, std::remainder(wanted - prismPicture->rotation(), 2 * std::numbers::pi));
    source = sourceFor(middle, prismPicture->rotation());
  }
  return source;
}

// Lights the dark dragons in turn, until `most` are lit, as a player would: turns the prism where the beam
// cannot reach one, holds a finger until it lights, and lifts.
inline void lightAllDragons(Game& game, TriangularPrism& prism, int most = TriangularPrism::DRAGONS) {
  for (int d = 0; d < TriangularPrism::DRAGONS && prism.count() < most; ++d) {
    if (prism.litLevel(d) >= 0.41) continue;
    const auto source = aimAtDragon(game, prism, d);
    ASSERT_TRUE(source) << "dragon " << d << " out of reach";
    const int lit = prism.count();
    game.press(*source);
    ASSERT_TRUE(game.advanceUntil([&] { return prism.count() > lit; }, 4)) << "dragon " << d << " stays dark";
    game.release(*source);
  }
  ASSERT_EQ(prism.count(), most);
}

// Nine dragons lit, then the host's rewards and the wall until the game is won.
inline void winPrism(Game& game, TriangularPrism& prism) {
  lightAllDragons(game, prism);
  ASSERT_TRUE(game.advanceUntil([&] { return prism.isWin(); }, 20)) << "the wall never ends";
}

// ---- the thermometer

// Drags thing `i` by its middle to `to`, in a few steps.
inline void dragThing(Game& game, const ThermoMeter& thermo, int i, Point to) {
  const auto thing = thermo.thing(i);
  const Rect shown = thing->getBounds(&thermo);
  const Point from = shown.center();
  std::vector<Point> path;
  for (int step = 0; step <= 6; ++step) path.push_back(from + (to - from) * (step / 6.0));
  game.drag(path);
}

// Each thing not yet placed onto its own pan, from the top mark down, once those flying home are there;
// then the last light waited for.
inline void winThermometer(Game& game, ThermoMeter& thermo) {
  game.advanceSeconds(0.6);
  for (int i = 0; i < ThermoMeter::ITEMS; ++i) {
    if (!thermo.thing(i)->touchable()) continue;
    dragThing(game, thermo, i, ThermoMeter::targetArr[i].center());
    ASSERT_FALSE(thermo.thing(i)->touchable()) << "thing " << i << " is not placed";
    ASSERT_TRUE(game.advanceUntil([&] { return thermo.count() > i || thermo.isWin(); }, 2))
        << "thing " << i << " has no light";
  }
  ASSERT_TRUE(game.advanceUntil([&] { return thermo.isWin(); }, 2)) << "no win";
}

// ---- the telescope

// Opened on the host and waited for until its view shows.
inline Ref<Telescope> openTelescope(Study& study) {
  const auto telescope = study.scene->open<Telescope>();
  EXPECT_TRUE(study.game.advanceUntil([&] { return telescope->ready(); }, 5)) << "the view never showed";
  return telescope;
}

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
  const auto telescope = openTelescope(study);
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
  game.tap("telescope/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !study.scene->closed.empty(); }, 3)) << "the game stays";
  ASSERT_TRUE(study.scene->closed.back());
}

// ---- the study scene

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

// Until the handbook is open, taking the rewards on the way; then closes it by its button.
inline void closeHandbook(Game& game) {
  for (int step = 0; step < 60 && !game.find("handbook"); ++step) takeRewards(game, 0.25);
  ASSERT_TRUE(game.find("handbook")) << "no handbook";
  game.closeBook();
}

// The four notes, then the water pot through its hot area, and the handbook that it opens closed again.
inline void readTheDesk(Game& game, Scene22& scene) {
  // Bubbles left up by earlier taps would take the taps, and so would a banner's cover.
  settleRewards(game);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        return std::ranges::none_of(scene.children(), [](const Ref<DisplayObject>& child) {
          return std::dynamic_pointer_cast<Prompt>(child) != nullptr;
        });
      },
      10))
      << "a bubble stays up";
  // In an order in which no note lies over the next spot.
  for (const int area : {1, 3, 2, 0}) {
    const Point at = deskSpot(area);
    game.tap(at.x, at.y);
    ASSERT_TRUE(scene.checked(area)) << "area " << area << " took no tap";
  }
  // With the pot read before, the notes complete the desk, and its achievement's cover takes the next tap.
  settleRewards(game);
  if (::testing::Test::HasFatalFailure()) return;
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
  // What is open is closed first, as a player who comes back to it would.
  if (const auto intro = scene->intro()) {
    game.tap(107 + 800, 56 + 30);
    ASSERT_TRUE(game.advanceUntil([&] { return !scene->intro(); }, 3)) << "the introduction stays";
    takeRewards(game, 3.5);
  }
  for (int i = 0; i < Scene22::INSTRUMENTS; ++i) {
    if (const auto open = scene->game(i)) {
      takeRewards(game, 1);
      closeGameWhenItCan(game, *open);
      takeRewards(game, 6.5);
    }
  }
  if (::testing::Test::HasFatalFailure()) return;
  catchBirdIfComing(game, *scene);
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
