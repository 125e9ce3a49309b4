// The recording board on a screen twice the design size, through its test host over a quiet page: strokes
// drawn at 120 move events a second (four moves of the finger in each frame) with the brush and the eraser,
// the finish with its photo, and the kept strokes played back. Every move's ink must be on the surface by the
// end of its frame.
#include "bench/frames/Flow.h"
#include "tests/app/RecordingBoard.h"

namespace frames {
namespace {

// Whether the surface holds ink within 3 pixels of a point of the drawing area: the brush's streaks are
// thinner than the finger's path and turn at random.
bool inkedNear(const app::CommonPaper& paper, engine::Point at) {
  const engine::Pixels& ink = paper.content()->pixels();
  const int x = static_cast<int>(at.x * paper.fitRatio()), y = static_cast<int>(at.y * paper.fitRatio());
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      if (x + dx >= 0 && y + dy >= 0 && x + dx < ink.width && y + dy < ink.height && ink.at(x + dx, y + dy).a > 0)
        return true;
    }
  }
  return false;
}

// One stroke through points of the drawing area, four moves a frame; after each frame of the brush the ink of
// every move in it is on the surface.
void recordStroke(app::Game& game, const std::vector<engine::Point>& through, bool erasing) {
  std::vector<engine::Point> points;
  for (std::size_t k = 1; k < through.size(); ++k) {
    for (int step = 0; step < 10; ++step) points.push_back(through[k - 1] + (through[k] - through[k - 1]) * (step / 10.0));
  }
  points.push_back(through.back());
  game.press(app::onDrawingArea(points.front()));
  const auto& paper = app::RecordingBoard::paper();
  for (std::size_t first = 1; first < points.size(); first += 4) {
    std::vector<engine::TouchInput> moves;
    const std::size_t end = std::min(first + 4, points.size());
    for (std::size_t k = first; k < end; ++k)
      moves.push_back({0, engine::TouchPhase::Moved, app::onDrawingArea(points[k])});
    game.touch(moves);
    if (erasing) continue;
    for (std::size_t k = first; k < end; ++k) {
      ASSERT_TRUE(inkedNear(*paper, points[k])) << "no ink by the end of the frame at " << points[k].x << ", "
                                                << points[k].y;
    }
  }
  game.release(app::onDrawingArea(points.back()));
}

void playRecording(Play& play) {
  app::Game& game = play.game;
  game.start();
  game.toLoadingPage(3);
  app::RecordingBoard host;
  host.open(1);
  game.advanceFrames(1);
  ASSERT_TRUE(host.isOpen()) << "no board";
  play.sceneStarts();
  const std::vector<std::vector<engine::Point>> strokes{
      {{120, 100}, {180, 140}, {260, 200}, {320, 280}, {360, 380}},
      {{420, 120}, {520, 110}, {640, 130}, {760, 170}},
      {{600, 260}, {620, 330}, {660, 400}, {720, 450}},
  };
  for (const auto& stroke : strokes) recordStroke(game, stroke, false);
  app::tapRecordingTool(game, app::GameTopUIState::Eraser);
  recordStroke(game, {{200, 120}, {300, 220}, {380, 300}}, true);
  app::tapRecordingTool(game, app::GameTopUIState::Brush);
  app::tapRecordingTool(game, app::GameTopUIState::NextTip);
  game.advanceSeconds(0.5);
  for (const auto& stroke : strokes) recordStroke(game, stroke, false);
  if (::testing::Test::HasFatalFailure()) return;
  app::tapRecordingTool(game, app::GameTopUIState::Finish);
  ASSERT_EQ(host.finished, 1) << "the finish did not call back";
  bool over = false;
  const auto player = engine::make<app::DrawingPlayer>(app::RecordingBoard::paper(), host.kept, 8,
                                               app::Action{host.entry, [&] { over = true; }});
  player->play();
  ASSERT_TRUE(game.advanceUntil([&] { return over; }, 30)) << "the playback never ends";
  EXPECT_TRUE(app::RecordingBoard::paper()->content()->pixels().data == host.keptPixels.data);
}

const Registration recordingBoard{{.name = "recordingboard",
                                   .save = {{"lastScene", "43"}},
                                   .size = {2048, 1536},
                                   .play = playRecording}};

}  // namespace
}  // namespace frames
