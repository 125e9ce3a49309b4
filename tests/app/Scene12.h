#pragma once

#include "app/views/module1/ClothCircle.h"
#include "app/views/module1/ClothPuzzle.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Game.h"

namespace app {

// The dressing scene's folder, loaded as its module would load it.
inline Ref<AssetStore> loadScene12(Game& game) {
  auto store = make<AssetStore>();
  store->enqueue("assets/module1/scene12");
  store->loadQueue({});
  EXPECT_TRUE(game.advanceUntil([] { return AssetStore::loadsUnderWay() == 0; }, 10))
      << "scene12 does not load";
  return store;
}

inline const std::vector<std::string> scene12Robes{"朝服", "行服", "雨服", "龙袍", "常服"};
inline const std::vector<std::string> scene12Hats{"朝帽", "行帽", "雨帽", "龙帽", "常帽"};

// The carousel with the five robes in their list order, on `host` at the scene's point, between the back and
// front holders as the dressing scene stacks them around its emperor. Not yet started.
struct CarouselOnHost {
  Ref<ClothCircle> circle;
  Ref<Sprite> front, back;
};
inline CarouselOnHost buildCarousel(Sprite& host, const AssetStore& store) {
  CarouselOnHost built{make<ClothCircle>(), make<Sprite>(), make<Sprite>()};
  for (const Ref<Sprite>& part : std::initializer_list<Ref<Sprite>>{built.circle, built.back, built.front}) {
    part->setPosition(533, 653);
    host.addChild(part);
  }
  for (std::size_t i = 0; i < scene12Robes.size(); ++i) {
    auto item = make<Cloth2>();
    item->cloth = imageOf(store.getTexture(scene12Robes[i]));
    item->hat = imageOf(store.getTexture(scene12Hats[i]));
    item->type = scene12Robes[i];
    built.circle->dataArr.push_back(item);
  }
  built.circle->light = store.getTexture("light");
  built.circle->sp1 = built.front;
  built.circle->sp2 = built.back;
  return built;
}

// Where a point of `object` lies in design points, where the game's touches are.
inline Point designPoint(const DisplayObject& object, Point local) {
  return MC::instance().main->globalToLocal(object.localToGlobal(local));
}

// The middle of the place robe `robe` rests on now.
inline Point restCentre(const ClothPuzzle& puzzle, int robe) {
  const Rect rest = puzzle.restRectOf(robe);
  return designPoint(puzzle, {rest.x + rest.width / 2, rest.y + rest.height / 2});
}

// Drags robes onto the robe on their own slot until all four are home, as a player would; waits for each
// swap to settle. The puzzle must be activated and ready.
inline void solveByDrags(Game& game, const ClothPuzzle& puzzle) {
  for (int round = 0; round < ClothPuzzle::robeCount; ++round) {
    int robe = 0;
    while (robe < ClothPuzzle::robeCount && puzzle.slotOf(robe) == robe) ++robe;
    if (robe == ClothPuzzle::robeCount) return;
    int onItsSlot = 0;
    while (puzzle.slotOf(onItsSlot) != robe) ++onItsSlot;
    const Point from = restCentre(puzzle, robe), to = restCentre(puzzle, onItsSlot);
    game.drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
    ASSERT_TRUE(game.advanceUntil([&] { return puzzle.ready() && puzzle.slotOf(robe) == robe; }, 2))
        << "robe " << robe << " does not go home";
  }
}

}  // namespace app
