// The free opera stage over a host with the opera stage's store and the recording curtains: level 0 with its
// fires lit and both mountains opened and closed, played to its end; then level 1 with two fires lit on the
// boat, the boat sailed out and in again, played to its end.
#include "bench/frames/Flow.h"
#include "tests/app/FreeStage.h"

namespace frames {
namespace {

void playFreeStageFlow(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  // The opera module's loading page, where no scene's lion veils the host.
  game.toLoadingPage(5);
  auto host = app::openFreeStage(game, app::OpearaGame2::EASY);
  play.sceneStarts();
  {
    app::OpearaGame2& stage = *host->game;
    for (const char* name : {"fireMountainBtn", "fireBtn", "mountainBtn"}) {
      app::pressStageButton(game, stage, name);
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
      game.advanceSeconds(1);
    }
    ASSERT_EQ(stage.fires().size(), 5u) << "no fires";
    game.advanceSeconds(2);
    for (const char* name : {"mountainBtn", "fireMountainBtn", "mountainBtn", "fireMountainBtn", "fireBtn"}) {
      app::pressStageButton(game, stage, name);
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
      game.advanceSeconds(1);
    }
    app::playFreeStage(game, stage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    game.advanceSeconds(2);
  }
  host->removeFromParent(true);

  host = app::openFreeStage(game, app::OpearaGame2::HARD);
  app::OpearaGame2& stage = *host->game;
  for (const char* name : {"boatBtn", "fireBtn", "fireBtn", "cloudBtn"}) {
    app::pressStageButton(game, stage, name);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    game.advanceSeconds(1.5);
  }
  ASSERT_TRUE(stage.boatFire()) << "no fire on the boat";
  for (const char* name : {"boatBtn", "boatBtn"}) {
    app::pressStageButton(game, stage, name);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    game.advanceSeconds(1);
  }
  app::playFreeStage(game, stage);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_EQ(host->gameOvers, 1);
  game.advanceSeconds(1);
}

const Registration freestage{{.name = "freestage", .save = {{"lastScene", "52"}}, .play = playFreeStageFlow}};

}  // namespace
}  // namespace frames
