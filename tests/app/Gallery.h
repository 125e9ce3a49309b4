#pragma once

#include <cmath>
#include <numbers>
#include <optional>

#include "app/views/module2/scene21/recycle/JigsawGame.h"
#include "app/views/module6/PicGame1.h"
#include "app/views/module6/PicGame3.h"
#include "app/views/module6/Scene61.h"
#include "app/utils/StringUtils.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/base/DurvanScene.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Game.h"

namespace app {

// A scene that hosts the gallery's games and nothing else.
struct GalleryScene : DurvanScene {
  using DurvanScene::DurvanScene;
};

// The gallery's picture games as its scene opens them: a full-screen child of a scene with the gallery's
// store, which removes the game when it asks to close.
struct Gallery {
  explicit Gallery(Game& game) : game(game) {
    // The gallery's lion would veil the games: they come once it has said its task. A scene still loading
    // comes up later, whatever lies over it, and its lion with it: the games wait for it.
    if (const auto& module = MC::instance().currentModule) {
      EXPECT_TRUE(game.advanceUntil([&] { return module->crtScene != nullptr; }, 30)) << "the scene never comes up";
      if (const auto real = std::dynamic_pointer_cast<Scene61>(module->crtScene)) {
        EXPECT_TRUE(game.advanceUntil([&] { return real->ready(); }, 30)) << "the gallery never gets ready";
      }
    }
    store->enqueue("assets/module6/scene61");
    store->loadQueue({});
    EXPECT_TRUE(game.advanceUntil([] { return AssetStore::loadsUnderWay() == 0; }, 10)) << "scene61 does not load";
    scene = game.host()->addChild(make<GalleryScene>(store));
    scene->addEventListener("showCollection", counting(collections));
    game.advanceFrames();
  }

  template <class G>
  Ref<G> open() {
    const auto opened = scene->addChild(make<G>(store));
    opened->setName(StringUtils::getClassName(*opened));
    opened->addEventListener(DurvanGame::GAME_OVER, unowned([this, shown = opened.get()] {
                               ++closes;
                               shown->removeFromParent(true);
                             }));
    return opened;
  }

  // Where a point of `object` lies in design points, where the game's touches are.
  static Point onScreen(const DisplayObject& object, Point local) {
    return MC::instance().main->globalToLocal(object.localToGlobal(local));
  }

  // Taps the next button of a won game, once it takes presses.
  void next(DurvanGame& won) {
    game.advanceSeconds(0.6);
    const Rect button = won.closeBtn->getBounds(MC::instance().main.get());
    game.tap(button.center().x, button.center().y);
    game.advanceSeconds(1);
  }

  Game& game;
  Ref<AssetStore> store = make<AssetStore>();
  Ref<GalleryScene> scene;
  int collections = 0, closes = 0;
};

// The middle of slot `slot` of the strip game, in design points.
inline Point stripSlot(int slot) {
  return {PicGame1::holderAt.x + 350, PicGame1::holderAt.y + slot * PicGame1::GAP + PicGame1::GAP / 2};
}

// Drags the strip that belongs in the first wrong slot onto it, until the painting is whole.
inline void winPicGame1(Game& game, PicGame1& strips) {
  for (int round = 0; round < PicGame1::num && !strips.isWin(); ++round) {
    int slot = 0;
    while (strips.pieces()[slot]->index == slot) ++slot;
    int from = 0;
    while (strips.pieces()[from]->index != slot) ++from;
    const Point start = stripSlot(from), end = stripSlot(slot);
    game.drag({start, {start.x, (start.y + end.y) / 2}, end});
    game.advanceSeconds(0.6);
  }
  ASSERT_TRUE(strips.isWin()) << "the strips are not home";
}

// The middle of cut-out k now, and of its target, in design points.
inline Point cutOutCentre(const PicGame3& cutOuts, int k) {
  const auto& piece = cutOuts.piece(k);
  return Gallery::onScreen(*piece, {piece->width() / 2, piece->height() / 2});
}
inline Point cutOutTarget(const PicGame3& cutOuts, int k) {
  const Rect target = cutOuts.targetRect(k);
  return Gallery::onScreen(*cutOuts.piece(k)->parent(), target.center());
}

// Two fingers drag cut-outs `a` and `b` onto their places at once.
inline void dragTwoCutOuts(Game& game, const PicGame3& cutOuts, int a, int b) {
  const Point a0 = cutOutCentre(cutOuts, a), b0 = cutOutCentre(cutOuts, b);
  game.twoFingers(a0, b0, cutOutTarget(cutOuts, a), cutOutTarget(cutOuts, b), 8);
}

// Places the cut-outs still loose two at a time, an odd last one alone, once those on their way back are home.
inline void winPicGame3(Game& game, PicGame3& cutOuts) {
  game.advanceSeconds(0.6);
  std::vector<int> loose;
  for (int k = 0; k < 5; ++k) {
    if (!cutOuts.placed(k)) loose.push_back(k);
  }
  for (std::size_t i = 0; i + 1 < loose.size(); i += 2) dragTwoCutOuts(game, cutOuts, loose[i], loose[i + 1]);
  if (loose.size() % 2 == 1) game.drag({cutOutCentre(cutOuts, loose.back()), cutOutTarget(cutOuts, loose.back())});
  game.advanceSeconds(0.6);
  ASSERT_TRUE(cutOuts.isWin()) << "the cut-outs are not all placed";
}

// Where a piece of the jigsaw stands now (its pivot), and its home, in design points.
inline Point cellAt(const JigsawGame& jigsaw, const Cell& cell) {
  return Gallery::onScreen(*jigsaw.playground(), cell.position());
}
inline Point cellHome(const JigsawGame& jigsaw, const Cell& cell) {
  return Gallery::onScreen(*jigsaw.playground(), {cell.tx, cell.ty});
}

// Whether a finger at that design point lands on the piece, on the screen.
inline bool lands(Game& game, const Cell& cell, Point at) {
  const Point global = MC::instance().main->localToGlobal(at);
  Stage& stage = game.stage();
  if (!Rect{0, 0, stage.stageWidth(), stage.stageHeight()}.contains(global)) return false;
  for (const DisplayObject* hit = stage.hitTest(global); hit; hit = hit->parent()) {
    if (hit == &cell) return true;
  }
  return false;
}

// A point of the piece that shows and takes its touches, with two fingers `radius` to either side of it on
// the piece too and the circle they turn on within the screen: the nearest such point to the piece's middle.
inline std::optional<Point> grip(Game& game, const Cell& cell, double radius) {
  const Rect own = cell.getBounds(&cell);
  std::optional<Point> best;
  double nearest = 0;
  const Point middle = Gallery::onScreen(cell, own.center());
  for (int i = 1; i < 8; ++i) {
    for (int j = 1; j < 8; ++j) {
      const Point at = Gallery::onScreen(cell, {own.x + own.width * i / 8, own.y + own.height * j / 8});
      if (!lands(game, cell, at) || !lands(game, cell, at + Point{radius, 0}) ||
          !lands(game, cell, at - Point{radius, 0}))
        continue;
      bool onScreen = true;
      for (int step = 0; step < 16 && onScreen; ++step) {
        const double angle = step * std::numbers::pi / 8;
        const Point global =
            MC::instance().main->localToGlobal(at + Point{std::cos(angle), std::sin(angle)} * radius);
        onScreen = Rect{0, 0, game.stage().stageWidth(), game.stage().stageHeight()}.contains(global);
      }
      const double off = std::hypot(at.x - middle.x, at.y - middle.y);
      if (onScreen && (!best || off < nearest)) {
        best = at;
        nearest = off;
      }
    }
  }
  return best;
}

// Turns the piece by two fingers about a point of it that shows.
inline void turnCell(Game& game, const Cell& cell, double radians) {
  for (const double radius : {60.0, 30.0, 15.0}) {
    if (const auto at = grip(game, cell, radius)) return game.twoFingerTwist(*at, radius, radians, 10);
  }
  ADD_FAILURE() << cell.name() << " shows too little to turn";
}

// Turns the topmost loose piece upright with two fingers and drags it home with one, held where it shows;
// returns it.
inline Ref<Cell> placeTopmostCell(Game& game, JigsawGame& jigsaw) {
  const auto cell =
      std::static_pointer_cast<Cell>(jigsaw.playground()->getChildAt(jigsaw.playground()->numChildren() - 1));
  turnCell(game, *cell, -cell->rotation());
  if (const auto held = grip(game, *cell, 0)) {
    const Point from = *held, to = from + (cellHome(jigsaw, *cell) - cellAt(jigsaw, *cell));
    game.drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
  }
  return cell;
}

// Waits for the pieces to fly apart, then places the topmost loose piece until all are in and the last one has
// glided home.
inline void winJigsaw(Game& game, JigsawGame& jigsaw) {
  ASSERT_TRUE(game.advanceUntil([&] { return jigsaw.ready(); }, 4)) << "the pieces never fly apart";
  while (jigsaw.playground()->numChildren() > 0) {
    const auto cell = placeTopmostCell(game, jigsaw);
    ASSERT_TRUE(jigsaw.isPlaced(*cell)) << cell->name() << " does not snap in";
  }
  ASSERT_TRUE(game.advanceUntil([&] { return jigsaw.isWin(); }, 1.5)) << "no win after the last glide";
}

}  // namespace app
