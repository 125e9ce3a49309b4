// The handbook from the bedroom's top bar, gone through by its catalogue: rows of all three paged tabs, one
// brought into sight by a drag of the column, then the map tab, whose map is browsed above the book and
// closed, and the book closed by its button.
#include "app/views/global/books/handbook/MapScreen.h"
#include "bench/frames/Flow.h"
#include "tests/app/Catalogue.h"

namespace frames {
namespace {

void playCatalogue(Play& play) {
  app::Game& game = play.game;
  if (!play.startsAt("module1 2")) return;
  game.tapBarButton("bookButton");
  const auto book = std::dynamic_pointer_cast<app::Handbook>(game.waitForBook());
  ASSERT_TRUE(book);
  ASSERT_TRUE(game.advanceUntil([&] { return app::settled(*book); }, 5));
  for (const app::Catalogue::Choice row : {app::Catalogue::Choice{app::Handbook::KNOWLEDGE, 8},
                                           {app::Handbook::RELICS, 10},
                                           {app::Handbook::BIRDS, 0},
                                           {app::Handbook::KNOWLEDGE, 12}}) {
    app::chooseRow(game, row);
    if (::testing::Test::HasFatalFailure()) return;
  }
  app::chooseTab(game, app::Handbook::MAP);
  ASSERT_TRUE(std::dynamic_pointer_cast<app::MapScreen>(book->activeScreen())) << "no map tab";
  game.click("handbook/mapBtn");
  ASSERT_TRUE(game.advanceUntil([] { return app::Map::shown() != nullptr; }, 10)) << "no map";
  game.advanceSeconds(1);
  game.drag({{500, 600}, {500, 450}, {500, 300}});
  game.advanceSeconds(2);
  game.click("map/close");
  ASSERT_TRUE(game.advanceUntil([] { return !app::Map::shown(); }, 5)) << "the map stays";
  game.closeBook();
  EXPECT_EQ(app::BooksManager::state(), app::BooksManager::State::closed);
}

const Registration catalogue{{.name = "catalogue", .save = {{"lastScene", "13"}}, .play = playCatalogue}};

}  // namespace
}  // namespace frames
