#pragma once

// The recording board as a host runs it, since nothing in the game opens it: tests, the monkey and the frame
// flows open, write on and finish it only through these.
#include <optional>

#include "app/drawing/DrawingPlayer.h"
#include "app/models/DrawingManager.h"
#include "app/states/GameSceneUIState.h"
#include "app/states/GameTopUIState.h"
#include "app/states/BoardPhoto.h"
#include "tests/app/Game.h"

namespace app {

// Binds the recording screens to the board's two modules in place of the board's own, opens the board with
// an entry on the classic root, and keeps the paper's bytes when the finish calls back. Undo, redo and a reset
// are the host's to offer. Gone, it takes its entry away, which closes a board still up, and gives the
// modules back to the board's own screens.
class RecordingBoard {
 public:
  RecordingBoard() {
    StateManager::setStates([] { return make<GameTopUIState>(); }, [] { return make<GameSceneUIState>(); });
  }
  RecordingBoard(const RecordingBoard&) = delete;
  ~RecordingBoard() {
    owner_->dispose();
    if (entry) entry->removeFromParent(true);
    StateManager::setStates();
  }

  // Opens the board on a memorial. Once the board's framework has started the paper is made first; before,
  // the screens make it as they open.
  Ref<durvan_paper> open(int memorial = 0) {
    auto& manager = DrawingManager::getInstance();
    if (classic::ui::Framework::current().started() && !manager.paper()) manager.initialize();
    if (entry) entry->removeFromParent(true);
    entry = make<durvan_paper>(memorial, Action{owner_, [this] { onFinished(); }});
    MC::instance().stage->addChild(entry);
    return entry;
  }
  // Whether the board this host opened is up.
  bool isOpen() const { return entry && entry->isOpen(); }

  static const Ref<CommonPaper>& paper() { return DrawingManager::getInstance().paper(); }
  static void undo() {
    if (paper()) paper()->undo();
  }
  static void redo() {
    if (paper()) paper()->redo();
  }
  static void reset() {
    if (paper()) paper()->reset();
  }

  Ref<durvan_paper> entry;
  // The paper's bytes at the last finish; none before it.
  std::optional<ByteArray> kept;
  // The paper's surface at the last finish.
  Pixels keptPixels;
  int finished = 0;

 private:
  void onFinished() {
    ++finished;
    if (const auto& shown = paper()) {
      kept = shown->bytes();
      keptPixels = shown->content()->pixels();
    }
    // The entry has done its work; the opener takes it away.
    if (entry) entry->removeFromParent();
  }

  Ref<Object> owner_ = make<Object>();
};

// The recording board's screens while they are up.
inline Ref<GameTopUIState> recordingToolBar() {
  return std::dynamic_pointer_cast<GameTopUIState>(classic::ui::Framework::current().running(StateManager::GAME_TOP));
}
inline Ref<GameSceneUIState> recordingPage() {
  return std::dynamic_pointer_cast<GameSceneUIState>(
      classic::ui::Framework::current().running(StateManager::GAME_SCENE));
}

// A point of the drawing area (design points from its corner) in the game's touch space.
inline Point onDrawingArea(Point at) {
  const auto page = recordingPage();
  if (!page) return at;
  return MC::instance().stage->globalToLocal(page->drawingArea()->localToGlobal(at));
}

// Strokes across the drawing area as a finger draws them, each a drag through points of it in design points.
inline void drawStrokes(Game& game, const std::vector<std::vector<Point>>& strokes = {
                                        {{120, 90}, {160, 120}, {220, 160}, {300, 200}, {380, 230}},
                                        {{520, 300}, {580, 260}, {660, 240}, {760, 250}, {860, 280}},
                                    }) {
  ASSERT_TRUE(recordingPage()) << "no recording board";
  for (const auto& stroke : strokes) {
    std::vector<Point> path;
    for (const Point at : stroke) path.push_back(onDrawingArea(at));
    game.drag(path);
  }
}

// Taps a tool button of the recording board: GameTopUIState::Brush and so on.
inline void tapRecordingTool(Game& game, GameTopUIState::Button which) {
  const auto bar = recordingToolBar();
  ASSERT_TRUE(bar) << "no recording board";
  const auto& button = *bar->button(which);
  const Point at = MC::instance().stage->globalToLocal(
      button.localToGlobal(button.getBounds(const_cast<classic::ui::ImageButton*>(&button)).center()));
  game.tap(at.x, at.y);
}

// From wherever the board stands, as a player: the translation put away, ink, the eraser over some of it, the
// brush again, a hint, more ink, and the finish. Returns once the board has called back.
inline void playRecordingBoard(Game& game, RecordingBoard& host) {
  if (!host.isOpen()) return;
  const int finished = host.finished;
  if (recordingToolBar()->translating()) tapRecordingTool(game, GameTopUIState::Translate);
  tapRecordingTool(game, GameTopUIState::Brush);
  drawStrokes(game);
  tapRecordingTool(game, GameTopUIState::Eraser);
  drawStrokes(game, {{{200, 100}, {260, 150}, {330, 200}}});
  tapRecordingTool(game, GameTopUIState::Brush);
  tapRecordingTool(game, GameTopUIState::NextTip);
  drawStrokes(game, {{{300, 400}, {420, 380}, {560, 400}, {700, 420}}});
  tapRecordingTool(game, GameTopUIState::Finish);
  ASSERT_TRUE(game.advanceUntil([&] { return host.finished > finished; }, 3)) << "the finish never called back";
  EXPECT_FALSE(host.isOpen());
}

// Rounds of the board, each from a clean paper: opened, drawn on with both tools between pauses, finished, and
// the kept bytes played back onto the paper, for about `seconds` of the game's time.
inline void drawAndPlayBack(Game& game, RecordingBoard& host, double seconds) {
  const double until = game.seconds() + seconds;
  while (game.seconds() < until) {
    RecordingBoard::reset();
    host.open(game.seconds() < until - seconds / 2 ? 1 : 2);
    game.advanceFrames(1);
    for (int strokes = 0; strokes < 4; ++strokes) {
      tapRecordingTool(game, strokes % 2 ? GameTopUIState::Eraser : GameTopUIState::Brush);
      drawStrokes(game);
      game.advanceSeconds(0.5);
    }
    tapRecordingTool(game, GameTopUIState::Brush);
    playRecordingBoard(game, host);
    if (::testing::Test::HasFatalFailure() || !host.kept) return;
    bool over = false;
    const auto player = make<DrawingPlayer>(RecordingBoard::paper(), host.kept, 8, Action{host.entry, [&] { over = true; }});
    player->play();
    ASSERT_TRUE(game.advanceUntil([&] { return over; }, 60)) << "the playback never ends";
  }
}

}  // namespace app
