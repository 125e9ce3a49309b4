// Both books from the bedroom's top bar, twice: the avatar opens the user centre, the book button the handbook
// at the scene's page, where a swipe and two tabs turn its pages, and each closes by its button. A closed book holds nothing: what the first round left
// alive is all that the second leaves.
#include "app/views/global/books/BooksManager.h"
#include "bench/frames/Flow.h"

namespace frames {
namespace {

// What a book holds while it is open. The scene beneath goes on meanwhile (its bird may fly by), so the rest of
// what is alive is no measure of the books.
struct Live {
  std::int64_t textures = 0, stores = 0, frames = 0;
};

Live live(engine::Runtime& runtime) {
  const engine::Counters counters = runtime.counters();
  const auto count = [&](const char* name) {
    const auto it = counters.objects.find(name);
    return it == counters.objects.end() ? 0 : it->second;
  };
  return {.textures = counters.textures.textures,
          .stores = count("engine::AssetStore"),
          .frames = count("app::Handbook") + count("app::UserCenter")};
}

void readBoth(app::Game& game) {
  for (const char* button : {"avatarButton", "bookButton"}) {
    game.tapBarButton(button);
    ASSERT_TRUE(game.waitForBook()) << button;
    game.advanceSeconds(1);
    if (app::BooksManager::requested().book == 1) {
      app::swipe(game, true);
      app::chooseTab(game, 1);
      app::chooseTab(game, 0);
    }
    game.closeBook();
    if (::testing::Test::HasFatalFailure()) return;
    game.advanceSeconds(1);
  }
}

void playBooks(Play& play) {
  app::Game& game = play.game;
  if (!play.startsAt("module1 2")) return;
  readBoth(game);
  if (::testing::Test::HasFatalFailure()) return;
  game.advanceSeconds(5);  // the bar's buttons back at rest
  const Live first = live(game.runtime());
  readBoth(game);
  if (::testing::Test::HasFatalFailure()) return;
  game.advanceSeconds(5);
  const Live last = live(game.runtime());
  EXPECT_EQ(last.textures, first.textures);
  EXPECT_EQ(last.stores, first.stores);
  EXPECT_EQ(last.frames, 0);
  EXPECT_EQ(app::BooksManager::state(), app::BooksManager::State::closed);
}

const Registration books{{.name = "books", .save = {{"lastScene", "13"}}, .play = playBooks}};

}  // namespace
}  // namespace frames
