#pragma once

// Turning the pages of the open book as a player does.

#include "app/views/global/books/components/BookFrame.h"
#include "tests/app/Game.h"

namespace app {

// The open book's frame; none when no book is open.
inline Ref<BookFrame> openFrame(Game& game) {
  if (const auto frame = game.find<BookFrame>("usercenter")) return frame;
  return game.find<BookFrame>("handbook");
}

// Until the open book has turned its page and stands idle again.
inline void waitUntilIdle(Game& game, const BookFrame& frame) {
  EXPECT_TRUE(game.advanceUntil([&] { return !frame.busy(); }, BookFrame::answerLimit + 2)) << "the book stays busy";
}

// A finger across the middle of the pages, to the left (`forward`) or to the right, and the turn waited for.
inline void swipe(Game& game, bool forward) {
  const auto frame = openFrame(game);
  ASSERT_TRUE(frame) << "no book is open";
  const double from = forward ? 760 : 260, to = forward ? 260 : 760;
  game.drag({{from, 420}, {(from + to) / 2, 425}, {to, 430}});
  waitUntilIdle(game, *frame);
}

// A tap on the open book's tab `index`, and the turn waited for.
inline void chooseTab(Game& game, int index) {
  const auto frame = openFrame(game);
  ASSERT_TRUE(frame) << "no book is open";
  ASSERT_LT(index, frame->tabBar()->numChildren()) << "no tab " << index;
  const Point at = centreOf(*frame->tabBar()->getChildAt(index));
  game.tap(at.x, at.y);
  waitUntilIdle(game, *frame);
}

}  // namespace app
