// A new player's start: the studio logo, then the title, until the title has given way to what follows it.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playTitle(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("logo") != nullptr; }, 1)) << "no logo";
  play.sceneStarts();
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("title") != nullptr; }, 10)) << "no title after the logo";
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("title") == nullptr; }, 30)) << "the title stays";
  EXPECT_EQ(game.find("logo"), nullptr);
}

const Registration title{{.name = "title", .save = {}, .play = playTitle}};

}  // namespace
}  // namespace frames
