#pragma once

// The drawing board as a player meets it: scenes' tests open and close boards only through these, whatever
// the board is made of.
#include "app/standins/durvan_paper.h"
#include "tests/app/Game.h"

namespace app {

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

// The board that is up, if any.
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

// Until a board is up and takes taps.
inline void waitForBoard(Game& game) {
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("board/continue") != nullptr; }, 3)) << "no board";
}

// Closes the board that is up, as its player does.
inline void closeBoard(Game& game) {
  ASSERT_TRUE(openBoard()) << "no board to close";
  game.tap("board/continue");
  game.advanceFrames(1);
  EXPECT_FALSE(openBoard()) << "the board stays";
}

}  // namespace app
