// The robe carousel of the dressing scene: the five robes fly out of the box, then the player spins it with
// drags, slow and fast, both ways, and every release snaps a robe to the front.
#include <numbers>

#include "bench/frames/Flow.h"
#include "tests/app/Scene12.h"

namespace frames {
namespace {

void playClothCircle(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  const auto host = game.host();
  const auto store = app::loadScene12(game);
  const auto carousel = app::buildCarousel(*host, *store);
  const auto& circle = carousel.circle;
  int reports = 0;
  bool ready = false;
  circle->checkIndex = {circle, [&](const std::string&) { ++reports; }};
  circle->readyCallback = {circle, [&] { ready = true; }};
  play.sceneStarts();
  circle->initCircle();
  ASSERT_TRUE(game.advanceUntil([&] { return ready; }, 4)) << "the carousel is never ready";
  // As the scene turns it: a touch's horizontal move over 200π is the angle's change.
  for (const double move : {-8.0, 12.0, -20.0, 3.0, 15.0}) {
    const int before = reports;
    circle->startDrag();
    double speed = 0;
    for (int frame = 0; frame < 20; ++frame) {
      speed = move / 200 / std::numbers::pi;
      circle->setAngle(circle->angle() - speed);
      game.advanceFrames(1);
    }
    circle->tweenPlay(speed);
    ASSERT_TRUE(game.advanceUntil([&] { return reports > before; }, 2)) << "a release snaps to nothing";
  }
}

const Registration clothCircle{
    {.name = "clothcircle", .save = {{"lastScene", "11"}}, .play = playClothCircle}};

}  // namespace
}  // namespace frames
