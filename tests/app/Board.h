#pragma once

// The drawing board as a player meets it: scenes' tests open, write on and close boards only through these.
#include <cstdlib>
#include <filesystem>

#include "app/Nimbral/Paper.h"
#include "app/durvan_paper.h"
#include "app/models/StateManager.h"
#include "app/states/GameSceneAUIState.h"
#include "app/states/GameTopAUIState.h"
#include "engine/classic/ui/Framework.h"
#include "tests/app/Game.h"

namespace app {

// Set BOARD_SCREENSHOTS to a folder to keep the boards' pictures.
inline void keepBoardShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("BOARD_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

// The photos in the device's album.
inline std::vector<std::filesystem::path> albumPhotos(Game& game) {
  std::vector<std::filesystem::path> photos;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(game.dataDir() / "album", error)) {
    if (file.path().extension() == ".png") photos.push_back(file.path());
  }
  return photos;
}

// Every board entry object on the classic root.
inline std::vector<Ref<durvan_paper>> boardEntries() {
  std::vector<Ref<durvan_paper>> found;
  if (const auto& root = MC::instance().stage) {
    for (const auto& child : root->children()) {
      if (auto entry = std::dynamic_pointer_cast<durvan_paper>(child)) found.push_back(std::move(entry));
    }
  }
  return found;
}

// The entry whose board is up, if any.
inline Ref<durvan_paper> openBoard() {
  for (const auto& entry : boardEntries()) {
    if (entry->isOpen()) return entry;
  }
  return nullptr;
}

// The memorial the open board shows; -1 with none up.
inline int boardMemorial() {
  const auto board = openBoard();
  return board ? board->index() : -1;
}

// Whatever the board's root holds: nothing between openings.
inline int boardScreens() {
  const auto& root = classic::ui::Framework::current().root();
  return root ? root->numChildren() : 0;
}

// The paper of the open board, if any.
inline Ref<Paper> boardPaper(Game& game) { return game.find<Paper>("board/paper"); }

// Until a board is up and takes taps.
inline void waitForBoard(Game& game) {
  ASSERT_TRUE(game.advanceUntil([&] { return openBoard() && game.find("board/btn_close") && boardPaper(game); }, 3))
      << "no board";
}

// A point of the paper (its own surface pixels) where a finger touches, in the game's touch space.
inline Point onPaper(const Paper& paper, Point at) {
  return MC::instance().stage->globalToLocal(paper.localToGlobal(at));
}

// Strokes across the open board's paper as a finger writes them, each a drag through points of the surface:
// by default two, one slow and one fast.
inline void write(Game& game, const std::vector<std::vector<Point>>& strokes = {
                                  {{200, 120}, {204, 126}, {210, 134}, {218, 144}, {228, 156}, {240, 170}},
                                  {{520, 300}, {560, 280}, {610, 262}, {670, 250}, {740, 246}, {820, 250}},
                              }) {
  const auto paper = boardPaper(game);
  ASSERT_TRUE(paper) << "no paper to write on";
  for (const auto& stroke : strokes) {
    std::vector<Point> path;
    for (const Point at : stroke) path.push_back(onPaper(*paper, at));
    game.drag(path);
  }
}

// The open board's tool bar and page, if a board is up.
inline Ref<GameTopAUIState> boardToolBar() {
  return std::dynamic_pointer_cast<GameTopAUIState>(classic::ui::Framework::current().running(StateManager::GAME_TOP));
}
inline Ref<GameSceneAUIState> boardPage() {
  return std::dynamic_pointer_cast<GameSceneAUIState>(
      classic::ui::Framework::current().running(StateManager::GAME_SCENE));
}

// Taps a button of the tool bar ("btnA" to "btnE").
inline void tapTool(Game& game, const char* button) {
  ASSERT_TRUE(openBoard()) << "no board";
  game.tap(std::string("board/") + button);
}

// The next hint, as the player asks for it; the hint shown after it, -1 for none.
inline int showHint(Game& game) {
  tapTool(game, "btnD");
  const auto page = boardPage();
  return page ? page->hint() : -1;
}

// A photo of the board, as the player takes one: a camera dimmed by a clear is woken by a tap on the paper
// first, and a preview still running is waited out. Returns once the photo's own preview is over.
inline void takePhoto(Game& game) {
  const auto page = boardPage();
  const auto bar = boardToolBar();
  ASSERT_TRUE(page && bar) << "no board";
  ASSERT_TRUE(game.advanceUntil([&] { return page->photoReady(); }, 3)) << "the last preview never ends";
  if (!bar->button(GameTopAUIState::Camera)->touchable()) {
    const Point at = onPaper(*page->paper(), {Paper::surfaceWidth - 40.0, Paper::surfaceHeight - 40.0});
    game.tap(at.x, at.y);
  }
  tapTool(game, "btnE");
  EXPECT_FALSE(page->photoReady()) << "no photo was taken";
  EXPECT_TRUE(game.advanceUntil([&] { return page->photoReady(); }, 3)) << "the preview never ends";
}

// Clears the paper with the tool bar.
inline void clearBoard(Game& game) { tapTool(game, "btnC"); }

// Closes the board that is up, as its player does.
inline void closeBoard(Game& game) {
  ASSERT_TRUE(openBoard()) << "no board to close";
  game.tap("btn_close");
  game.advanceFrames(1);
  EXPECT_FALSE(openBoard()) << "the board stays";
}

}  // namespace app
