// The user centre from the bedroom's top bar on a large screen: the achievements with a swipe each way and a
// card enlarged and closed, then the collection with a card enlarged, turned and closed, and the book closed
// by its button.
#include "bench/frames/Flow.h"
#include "tests/app/Achievements.h"

namespace frames {
namespace {

void playUserCentre(Play& play) {
  app::Game& game = play.game;
  if (!play.startsAt("module1 2")) return;
  app::playUserCentre(game);
  EXPECT_EQ(app::BooksManager::state(), app::BooksManager::State::closed);
}

const Registration usercentre{
    {.name = "usercentre", .save = {{"lastScene", "13"}}, .size = {2048, 1536}, .play = playUserCentre}};

}  // namespace
}  // namespace frames
