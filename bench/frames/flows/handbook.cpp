// The handbook from the bedroom's top bar on a large screen, read through its knowledge pages and back: twelve
// swipes forward and twelve back, each turn's neighbour loading meanwhile, and closed by its button.
#include "app/views/global/books/handbook/Handbook.h"
#include "bench/frames/Flow.h"
#include "tests/app/Books.h"

namespace frames {
namespace {

void playHandbook(Play& play) {
  app::Game& game = play.game;
  if (!play.startsAt("module1 2")) return;
  game.tapBarButton("bookButton");
  const auto book = std::dynamic_pointer_cast<app::Handbook>(game.waitForBook());
  ASSERT_TRUE(book);
  ASSERT_TRUE(game.advanceUntil([&] { return book->activeScreen() && !book->busy(); }, 5));
  if (book->prevIndex != app::Handbook::KNOWLEDGE) app::chooseTab(game, app::Handbook::KNOWLEDGE);
  book->jumpTo(app::Handbook::KNOWLEDGE, 0);
  app::waitUntilIdle(game, *book);
  for (const bool forward : {true, false}) {
    for (int turn = 0; turn < 12; ++turn) {
      app::swipe(game, forward);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  EXPECT_EQ(book->crtPage_Handbook, 0);
  game.closeBook();
}

const Registration handbook{
    {.name = "handbook", .save = {{"lastScene", "13"}}, .size = {2048, 1536}, .play = playHandbook}};

}  // namespace
}  // namespace frames
