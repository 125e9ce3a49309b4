// The robe colour puzzle of the dressing scene: the robes fade in on their slots, move to their start, and
// the player drags them home one by one until the puzzle glows and says so.
#include "bench/frames/Flow.h"
#include "app/sound/SoundAssets.h"
#include "tests/app/Scene12.h"

namespace frames {
namespace {

void playClothPuzzle(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  // The puzzle's sounds are the dressing scene's, which its module would have registered.
  app::SoundAssets::addModuleSnd("module1");
  const auto host = game.host();
  const auto store = app::loadScene12(game);
  play.sceneStarts();
  const auto puzzle = host->addChild(engine::make<app::ClothPuzzle>(store));
  puzzle->setPosition(0, (768 - 740) / 2);
  bool matched = false;
  puzzle->addEventListener("allMatched", {puzzle, [&](engine::Event&) { matched = true; }});
  puzzle->activate();
  ASSERT_TRUE(game.advanceUntil([&] { return puzzle->ready(); }, 3)) << "the robes never reach their start";
  app::solveByDrags(game, *puzzle);
  ASSERT_TRUE(game.advanceUntil([&] { return matched; }, 4)) << "no \"allMatched\"";
}

const Registration clothPuzzle{
    {.name = "clothpuzzle", .save = {{"lastScene", "11"}}, .play = playClothPuzzle}};

}  // namespace
}  // namespace frames
