// The drawing board on a screen twice the design size, opened from the memorials: strokes written at 120 move
// events a second (four moves of the finger in each frame), a hint, a photo, a clear, more strokes and the
// close. Every move's ink must be on the paper by the end of its frame.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

// One stroke through the points of the surface, four moves a frame; after each frame the ink of every move
// in it is on the surface.
void inkStroke(app::Game& game, const std::vector<engine::Point>& through) {
  const auto paper = app::boardPaper(game);
  ASSERT_TRUE(paper) << "no paper";
  std::vector<engine::Point> points;
  for (std::size_t k = 1; k < through.size(); ++k) {
    for (int step = 0; step < 10; ++step) points.push_back(through[k - 1] + (through[k] - through[k - 1]) * (step / 10.0));
  }
  points.push_back(through.back());
  game.press(app::onPaper(*paper, points.front()));
  for (std::size_t first = 1; first < points.size(); first += 4) {
    std::vector<engine::TouchInput> moves;
    const std::size_t end = std::min(first + 4, points.size());
    for (std::size_t k = first; k < end; ++k)
      moves.push_back({0, engine::TouchPhase::Moved, app::onPaper(*paper, points[k])});
    game.touch(moves);
    const engine::Pixels& ink = paper->surface()->pixels();
    for (std::size_t k = first; k < end; ++k) {
      const auto at = points[k];
      ASSERT_GT(ink.at(static_cast<int>(at.x), static_cast<int>(at.y)).a, 0) << "no ink by the end of the frame at "
                                                                              << at.x << ", " << at.y;
    }
  }
  game.release(app::onPaper(*paper, points.back()));
}

void playBoard(Play& play) {
  app::Game& game = play.game;
  std::shared_ptr<app::Scene42> scene;
  ASSERT_TRUE(game.advanceUntil([&] { return (scene = app::memorialScene()) && scene->waiting(); }, 30))
      << "no memorial waits";
  const engine::Point at = app::centreOf(*scene->waiting());
  game.tap(at.x, at.y);
  app::waitForBoard(game);
  if (::testing::Test::HasFatalFailure()) return;
  play.sceneStarts();
  const std::vector<std::vector<engine::Point>> strokes{
      {{120, 100}, {180, 140}, {260, 200}, {320, 280}, {360, 380}},
      {{420, 120}, {520, 110}, {640, 130}, {760, 170}},
      {{600, 260}, {620, 330}, {660, 400}, {720, 450}},
  };
  for (const auto& stroke : strokes) inkStroke(game, stroke);
  app::showHint(game);
  game.advanceSeconds(0.5);
  app::takePhoto(game);
  app::clearBoard(game);
  game.advanceSeconds(0.5);
  for (const auto& stroke : strokes) inkStroke(game, stroke);
  if (::testing::Test::HasFatalFailure()) return;
  app::closeBoard(game);
  ASSERT_TRUE(game.advanceUntil([&] { return scene->boardCount() == 1; }, 3)) << "the board did not call back";
}

const Registration board{{.name = "board",
                          .save = {{"lastScene", "42"},
                                   {"firstCard", true},
                                   {app::SOKey::birdCatched(app::Scene42::BIRD), true}},
                          .size = {2048, 1536},
                          .play = playBoard}};

}  // namespace
}  // namespace frames
