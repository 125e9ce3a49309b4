/*
 * Plays the strip, cut-out and jigsaw picture games with simulated fingers and checks their rules,
 * animations and pictures. The fixtures start a game, wrap it in a gallery that opens a picture
 * game and counts its wins and closes, and advance time by hand, so that a state can be checked at
 * release and again after the glide. Queued random draws make a shuffled layout known beforehand.
 * The later tests vary the loading time, use the OpenGL renderer, where file pictures give up
 * their pixels, and check the sizes and contents of the pictures themselves.
 */
#include <cstdlib>
#include <numbers>

#include "app/EmbedAssets.h"
#include "engine/core/Random.h"
#include "tests/app/Bedroom.h"
#include "tests/app/Gallery.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180;

struct PictureGames : ::testing::Test {
  // Set GALLERY_SCREENSHOTS to a folder to keep the pictures.
  void keep(const char* name) {
    // Without the variable nothing is written, so the tests pass the same with or without a
    // folder.
    if (const char* folder = std::getenv("GALLERY_SCREENSHOTS"))
      game.screenshot(std::filesystem::path(folder) / name);
  }
  // Reads the saved record that opening a picture game is expected to set under the game's name.
  bool seen(const char* name) { return asBool(game.saved("userdata0", name)); }

  // A returning player: a new one's guide holds every touch until its steps come.
  Game game{{{"lastScene", "61"}}};
  // The comma runs start() before the gallery is built from the running game. It also relies on
  // the member order: game is declared first, so it is constructed first and destroyed last.
  Gallery gallery{(game.start(), game)};
};

// ---- the strips

struct Strips : PictureGames {
  Ref<PicGame1> open(std::initializer_list<double> draws = {}) {
    // The draws must be queued before the game opens, because the strips are shuffled as it is
    // made.
    Random::current().queue(draws);
    strips = gallery.open<PicGame1>();
    game.advanceFrames();
    return strips;
  }
  // Lists the strips from the top slot down. A strip is home when its index equals its place in
  // this list.
  std::vector<int> arrangement() {
    std::vector<int> shown;
    for (const auto& piece : strips->pieces()) shown.push_back(piece->index);
    return shown;
  }
  // Gives the strips that are locked at home, sorted so that tests can compare them whatever slots
  // they were read from.
  std::vector<int> coloured() {
    std::vector<int> shown;
    for (const auto& piece : strips->pieces()) {
      if (piece->checked) shown.push_back(piece->index);
    }
    std::ranges::sort(shown);
    return shown;
  }
  Ref<PicGame1> strips;
};

TEST_F(Strips, AStripGameWonByDragsColoursItsStripsFadesInThePaintingAndClosesOnNext) {
  open();
  EXPECT_TRUE(seen("picgame1"));
  keep("strips-start.png");
  winPicGame1(game, *strips);
  EXPECT_EQ(coloured(), (std::vector{0, 1, 2, 3, 4}));
  // The win is counted here, before next is pressed. The same count after the close shows that
  // closing does not add a second one.
  EXPECT_EQ(gallery.collections, 1);
  EXPECT_NE(childNamed(*strips, "caption"), nullptr);
  // One second is enough for the painting's fade, so its alpha has to have reached exactly 1.
  game.advanceSeconds(1);
  EXPECT_DOUBLE_EQ(childNamed(*strips, "art")->alpha(), 1);
  keep("strips-won.png");
  for (const auto& piece : strips->pieces()) EXPECT_FALSE(piece->touchable());
  gallery.next(*strips);
  EXPECT_EQ(gallery.closes, 1);
  EXPECT_TRUE(strips->disposed());
  EXPECT_EQ(gallery.collections, 1);
}

TEST_F(Strips, NoStripStartsInItsOwnSlot) {
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    // Reseeding for each round makes a failure repeatable from the seed printed with it.
    Random::current().reseed(seed);
    // Made directly and not opened through the gallery, since only the layout from the constructor
    // is looked at.
    const auto made = make<PicGame1>(gallery.store);
    std::vector<int> indexes;
    for (int slot = 0; slot < PicGame1::num; ++slot) {
      const auto& piece = made->pieces()[slot];
      EXPECT_NE(piece->index, slot) << "seed " << seed;
      EXPECT_DOUBLE_EQ(piece->y(), slot * PicGame1::GAP);
      indexes.push_back(piece->index);
    }
    // Sorting shows that each strip occurs once. The check above would also pass with a strip
    // duplicated and another lost.
    std::ranges::sort(indexes);
    EXPECT_EQ(indexes, (std::vector{0, 1, 2, 3, 4})) << "seed " << seed;
  }
}

TEST_F(Strips, ADropSwapsWithTheSlotUnderTheFingerOrSendsTheStripBack) {
  // One draw of 0.5 gives the strips 4, 3, 1, 0, 2 from the top; 0.1, 0.3 and 0.1 give 1, 0, 4, 2, 3.
  const std::initializer_list<double> four31{0.5}, one04{0.1, 0.3, 0.1};
  struct Drop {
    int fromSlot;
    double toY;  // design points
  };
  // Each row starts from its queued layout, makes its drops in order and gives the final layout
  // and the strips locked at home. In the first row the strip in slot 3, number 0, goes to slot 0
  // and strip 4 takes its place: 4, 3, 1, 0, 2 becomes 0, 3, 1, 4, 2, and only strip 0 is home.
  const struct {
    const char* name;
    std::initializer_list<double> draws;
    std::vector<Drop> drops;
    std::vector<int> after, home;
  } cases[] = {
      {"above the holder is slot 0", four31, {{3, 40}}, {0, 3, 1, 4, 2}, {0}},
      {"below the holder is slot 4", four31, {{0, 740}}, {2, 3, 1, 0, 4}, {4}},
      {"the own slot sends it back", four31, {{1, stripSlot(1).y + 40}}, {4, 3, 1, 0, 2}, {}},
      {"a locked slot sends it back", four31, {{3, 40}, {1, stripSlot(0).y}}, {0, 3, 1, 4, 2}, {0}},
      {"a swap that brings both home locks both", one04, {{0, stripSlot(1).y}}, {0, 1, 4, 2, 3}, {0, 1}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    open(row.draws);
    for (const Drop& drop : row.drops) {
      const Point from = stripSlot(drop.fromSlot);
      // The finger passes through the midpoint, so the drop comes after real movement and not
      // after a single jump.
      game.drag({from, {from.x, (from.y + drop.toY) / 2}, {from.x, drop.toY}});
      EXPECT_FALSE(strips->holder()->touchable()) << "locked while the strips glide";
      // Waits for the glide to end. Until the holder takes touches again, the next drop of the row
      // would be lost.
      game.advanceSeconds(0.6);
      EXPECT_TRUE(strips->holder()->touchable());
    }
    EXPECT_EQ(arrangement(), row.after);
    EXPECT_EQ(coloured(), row.home);
    // After the glides the list order and the positions on screen must agree: slot 3, for example,
    // lies at 3 * 111 = 333.
    for (int slot = 0; slot < PicGame1::num; ++slot) EXPECT_DOUBLE_EQ(strips->pieces()[slot]->y(), slot * 111);
    EXPECT_EQ(gallery.collections, 0);
    // Disposes of this row's game so that the next row opens a new one with its own draws.
    strips->removeFromParent(true);
  }
}

TEST_F(Strips, TheDraggedStripStaysWithinTheSlotsAndOtherFingersWait) {
  open({0.5});
  // Slot 2 holds strip 1 in this layout, and slot 4 holds strip 2. Both are kept by reference
  // because the list changes order after the swap.
  const auto dragged = strips->pieces()[2];
  const auto other = strips->pieces()[4];
  game.press(stripSlot(2));
  EXPECT_EQ(strips->holder()->getChildAt(strips->holder()->numChildren() - 1), dragged) << "raised";
  game.move({stripSlot(2).x, -300});
  EXPECT_DOUBLE_EQ(dragged->y(), 0);
  game.move({stripSlot(2).x, 1200});
  // The last of the five slots lies at 4 * 111 = 444, which is as far down as a strip may go.
  EXPECT_DOUBLE_EQ(dragged->y(), 444);
  // A second finger on another strip moves nothing.
  game.press(stripSlot(4) + Point{0, 20}, 1);
  game.move(stripSlot(1), 1);
  game.release(stripSlot(1), 1);
  EXPECT_DOUBLE_EQ(other->y(), 444);
  // The first finger still lets go far below the holder, and the drop counts for the last slot.
  // Strips 1 and 2 change places, which brings strip 2 home to slot 2.
  game.release({stripSlot(2).x, 1200});
  game.advanceSeconds(0.6);
  EXPECT_EQ(arrangement(), (std::vector{4, 3, 2, 0, 1})) << "strip 1 to the last slot, strip 2 home";
  EXPECT_EQ(coloured(), (std::vector{2}));
}

TEST_F(Strips, AStripPushedPastTheLastSlotDropsWhereItShowsNotWhereTheFingerIs) {
  open({0.5});  // 4, 3, 1, 0, 2 from the top
  const Point from = stripSlot(1);
  // Slot 1 lies at y 111. Moving 400 down would give 511, but the strip stops at 444, so from here
  // on the finger and the strip are 67 points further apart than at the press.
  game.press(from);
  game.move(from + Point{0, 400});  // the strip stops at the last slot
  game.move(from + Point{0, 100});  // and comes back up by 300, to y 144, while the finger is over slot 2
  EXPECT_DOUBLE_EQ(strips->pieces()[1]->y(), 144);
  game.release(from + Point{0, 100});
  game.advanceSeconds(0.6);
  // At y 144 the strip is 33 from slot 1 at 111 and 78 from slot 2 at 222. Judging the drop by the
  // finger would have swapped strips 3 and 1.
  EXPECT_EQ(arrangement(), (std::vector{4, 3, 1, 0, 2})) << "over its own slot, it goes back";
}

// ---- the cut-outs

struct CutOuts : PictureGames {
  Ref<PicGame3> open() {
    cutOuts = gallery.open<PicGame3>();
    game.advanceFrames();
    return cutOuts;
  }
  // The cut-out's own position, its top left corner, as opposed to the centre that the drag
  // helpers aim at.
  Point at(int k) { return cutOuts->piece(k)->position(); }
  Ref<PicGame3> cutOuts;
};

TEST_F(CutOuts, TwoFingersPlaceTwoCutOutsAtOnceAndTheFifthWinsTheGame) {
  open();
  EXPECT_TRUE(seen("picgame3"));
  keep("cutouts-start.png");
  // Both fingers are down at the same time, so each cut-out has to follow its own finger.
  dragTwoCutOuts(game, *cutOuts, 0, 1);
  // A cut-out counts as placed from the moment it is released; the glide onto the target comes
  // after, which is why the positions are checked 0.6 s later.
  EXPECT_TRUE(cutOuts->placed(0));
  EXPECT_TRUE(cutOuts->placed(1));
  game.advanceSeconds(0.6);
  EXPECT_THAT(at(0), NearPoint(PicGame3::targetPoints[0]));
  EXPECT_THAT(at(1), NearPoint(PicGame3::targetPoints[1]));
  EXPECT_FALSE(cutOuts->isWin());
  // Places the cut-outs that are left. With two already placed, this also shows that pieces placed
  // together count towards the win.
  winPicGame3(game, *cutOuts);
  EXPECT_EQ(gallery.collections, 1);
  game.advanceSeconds(0.6);
  EXPECT_DOUBLE_EQ(childNamed(*cutOuts, "art")->alpha(), 1);
  EXPECT_DOUBLE_EQ(childNamed(*cutOuts, "marks")->alpha(), 0);
  keep("cutouts-won.png");
  gallery.next(*cutOuts);
  EXPECT_EQ(gallery.closes, 1);
  EXPECT_TRUE(cutOuts->disposed());
}

TEST_F(CutOuts, ACutOutSnapsOnlyWithItsCentreInsideItsTargetsLeftAndTopEdges) {
  // Cut-out 1's target is (264, 378) to (374, 488), its centre starts at (662, 194).
  const struct {
    Point centre;
    bool snaps;
  } cases[] = {
      {{373.5, 433}, true}, {{374, 433}, false}, {{264, 433}, true},   {{263.5, 433}, false},
      {{319, 378}, true},   {{319, 377.5}, false}, {{319, 487.5}, true}, {{319, 488}, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.centre));
    open();
    game.drag({cutOutCentre(*cutOuts, 0), row.centre});
    EXPECT_EQ(cutOuts->placed(0), row.snaps);
    game.advanceSeconds(0.6);
    EXPECT_THAT(at(0), NearPoint(row.snaps ? PicGame3::targetPoints[0] : PicGame3::startPoints[0]));
    // Each row needs a new game, because a cut-out placed by one row could not be dragged by the
    // next.
    cutOuts->removeFromParent(true);
  }
}

TEST_F(CutOuts, ACutOutGlidingBackCanBeCaughtAndAPlacedOneNoLongerMoves) {
  open();
  game.drag({cutOutCentre(*cutOuts, 2), {500, 600}});
  EXPECT_FALSE(cutOuts->placed(2));
  // Shorter than the glide, so the cut-out is still on its way when it is caught.
  game.advanceSeconds(0.2);
  const Point caught = at(2);
  EXPECT_GT(caught.x, PicGame3::startPoints[2].x - 200) << "on its way back";
  // Dropped with its centre at y 600, a cut-out 110 high has its top at 545. A smaller y shows
  // that it has begun to rise.
  EXPECT_LT(caught.y, 600 - 55);
  const Point finger = cutOutCentre(*cutOuts, 2);
  game.press(finger);
  // Long enough for the glide to have finished if the press had not stopped it.
  game.advanceSeconds(0.5);
  EXPECT_THAT(at(2), NearPoint(caught)) << "held where it was caught";
  game.move(cutOutTarget(*cutOuts, 2));
  game.release(cutOutTarget(*cutOuts, 2));
  EXPECT_TRUE(cutOuts->placed(2));
  game.advanceSeconds(0.6);
  // A drag away from the target after placing must leave the cut-out where it is.
  game.drag({cutOutCentre(*cutOuts, 2), {700, 700}});
  game.advanceSeconds(0.6);
  EXPECT_THAT(at(2), NearPoint(PicGame3::targetPoints[2]));
}

// ---- the jigsaw

struct Jigsaw : PictureGames {
  // With the default draws the four pieces fly upright to x 162.5, 387.5, 612.5 and 837.5 at y 633.
  Ref<JigsawGame> open(std::vector<double> draws = {0.125, 0.5, 0, 0.375, 0.5, 0, 0.625, 0.5, 0, 0.875, 0.5, 0}) {
    // The draws are used in threes, one group for each piece. The first of a group sets x as 50 +
    // 900 * draw: 0.125 gives 162.5 and 0.875 gives 837.5.
    Random::current().queue(draws);
    jigsaw = gallery.open<JigsawGame>();
    game.advanceFrames();
    return jigsaw;
  }
  // Opens the game and waits until the pieces may be touched. A failed ASSERT returns from this
  // helper and not from the test that called it.
  void playing() {
    open();
    ASSERT_TRUE(game.advanceUntil([&] { return jigsaw->ready(); }, 3.1));
  }
  Cell& cell(int index) { return *jigsaw->cells()[index]; }
  // The piece's centre on the screen, where a finger can take hold of it.
  Point at(int index) { return cellAt(*jigsaw, cell(index)); }
  Ref<JigsawGame> jigsaw;
};

TEST_F(Jigsaw, TheGreyPaintingIsTheRedChannelAndThePiecesLieOnTheirQuarters) {
  open();
  EXPECT_TRUE(seen("jigsawgame"));
  // The painting comes from a file and may have to be read again, so it is asked for with
  // requirePixels. The grey copy is made in memory and is read directly.
  const Pixels& painting = jigsaw->colorBG()->texture()->source().requirePixels();
  const Pixels& grey = jigsaw->greyPainting()->texture()->source().pixels;
  ASSERT_EQ(painting.width, 638);
  ASSERT_EQ(grey.width, 638);
  ASSERT_EQ(grey.height, 600);
  int coloured = 0;
  // Looks at every 97th pixel to stay quick. The width of 638 is not a multiple of 97, so the
  // samples wander over the columns.
  for (std::size_t i = 0; i < painting.data.size(); i += 97) {
    const Rgba p = painting.data[i];
    EXPECT_EQ(grey.data[i], (Rgba{p.r, p.r, p.r, p.a})) << i;
    // Counts the samples whose channels differ. If the painting were grey already, the comparison
    // above would prove nothing.
    coloured += p.r != p.g || p.g != p.b;
  }
  EXPECT_GT(coloured, 100) << "the painting has colour to lose";
  EXPECT_DOUBLE_EQ(jigsaw->colorBG()->alpha(), 0);
  // Each piece's picture shows its quarter of the painting where the quarter lies.
  for (int index = 0; index < 4; ++index) {
    const Cell& piece = cell(index);
    const Pixels& shown = piece.picture()->texture()->source().requirePixels();
    // A piece's home is the centre of its picture. Half of 319 by 446, rounded down, leads back to
    // the top left corner, so a point inside the piece maps to a painting pixel by addition.
    const Point corner = Point{piece.tx, piece.ty} - Point{159, 223};
    for (const Point inside : {Point{20, 100}, Point{160, 223}, Point{300, 350}}) {
      const int px = static_cast<int>(corner.x + inside.x), py = static_cast<int>(corner.y + inside.y);
      EXPECT_EQ(shown.at(static_cast<int>(inside.x), static_cast<int>(inside.y)), painting.at(px, py))
          << piece.name() << " at " << inside.x << "," << inside.y;
    }
  }
  keep("jigsaw-start.png");
}

TEST_F(Jigsaw, NoTouchCountsBeforeThePiecesHaveFlownApart) {
  open();
  const Point home = at(0);
  // After 1 s the pieces still lie together as the whole painting, and a drag must not move them.
  game.advanceSeconds(1);
  game.drag({at(0), at(0) + Point{40, 30}});
  EXPECT_THAT(at(0), NearPoint(home)) << "assembled";
  // Now 2.5 s have passed and the pieces are on their way. A press that was accepted would give
  // the piece its shadow.
  game.advanceSeconds(1.5);
  game.press(at(0));
  EXPECT_FALSE(jigsaw->hasShadow(cell(0))) << "flying";
  game.release(at(0));
  EXPECT_FALSE(jigsaw->ready());
  // With the 2.5 s already gone this allows 3.1 s in all, the same limit that the other tests use.
  ASSERT_TRUE(game.advanceUntil([&] { return jigsaw->ready(); }, 0.6));
  EXPECT_THAT(at(0), NearPoint(Point{162.5, 633}));
  EXPECT_DOUBLE_EQ(cell(0).scaleX(), 0.8);
  game.drag({at(0), at(0) + Point{40, -30}});
  EXPECT_THAT(at(0), NearPoint(Point{202.5, 603}));
}

TEST_F(Jigsaw, APieceSnapsNearerThan20PointsAndTurnedLessThan20Degrees) {
  // Both limits are strict and both must hold. The distance is measured in a straight line: (12,
  // 12) is about 17 points off and snaps, (15, 15) is about 21 off and does not.
  const struct {
    Point off;
    double degrees;
    bool snaps;
  } cases[] = {
      {{19, 0}, 19, true},  {{0, -19}, -19, true}, {{20, 0}, 0, false},
      {{0, 20}, 0, false},  {{0, 0}, 20, false},   {{0, 0}, -20, false},
      {{0, 0}, 350, true},  {{12, 12}, 0, true},   {{15, 15}, 0, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.off) + " " + std::to_string(row.degrees) + "°");
    playing();
    Cell& piece = cell(0);
    turnCell(game, piece, row.degrees * degree);
    // The angle is expected folded into half a turn either way, so 350 degrees reads as -10 and
    // passes the limit of 20.
    EXPECT_NEAR(piece.rotation(), std::remainder(row.degrees * degree, 2 * pi), 1e-9);
    // Turning ends with a release too, but far from home, and that must not place the piece.
    EXPECT_FALSE(jigsaw->isPlaced(piece));
    game.drag({at(0), cellHome(*jigsaw, piece) + row.off});
    EXPECT_EQ(jigsaw->isPlaced(piece), row.snaps);
    game.advanceSeconds(0.4);
    if (row.snaps) {
      EXPECT_THAT(piece.position(), NearPoint(Point{piece.tx, piece.ty}));
      EXPECT_NEAR(piece.rotation(), 0, 1e-9);
      // A piece at home has its full size, a loose one is shown at 0.8. A drop that misses stays
      // where it was let go and does not glide back.
      EXPECT_DOUBLE_EQ(piece.scaleX(), 1);
    } else {
      EXPECT_THAT(piece.position(), NearPoint(Point{piece.tx, piece.ty} + row.off));
      EXPECT_DOUBLE_EQ(piece.scaleX(), 0.8);
    }
    jigsaw->removeFromParent(true);
  }
}

TEST_F(Jigsaw, TwoMovingFingersTurnAcrossTheSeamOneOfTwoDragsAndThreeDoNothing) {
  playing();
  // Finger 1 lies opposite finger 0, so the line between them starts at 180 degrees: every turn from this
  // start crosses the seam.
  for (const double turn : {30.0, -50.0}) {
    const double before = cell(1).rotation();
    // The fingers turn about the piece's centre in 6 steps. Taking the plain difference of two
    // angles across the seam would add a whole turn to one of them.
    game.twoFingerTwist(at(1), 60, turn * degree, 6, 0);
    EXPECT_NEAR(cell(1).rotation(), before + turn * degree, 1e-9) << turn;
  }
  // Both turns were made about the centre, so the piece has turned without moving.
  EXPECT_THAT(at(1), NearPoint(Point{387.5, 633}));

  // One of two fingers moves: the piece follows it and does not turn.
  const double rotation = cell(1).rotation();
  const Point a = at(1) + Point{-50, 0}, b = at(1) + Point{50, 0};
  // The moving finger goes by (30, -40), which takes the piece from (387.5, 633) to (417.5, 593).
  game.twoFingers(a, b, a + Point{30, -40}, b, 5);
  EXPECT_THAT(at(1), NearPoint(Point{417.5, 593}));
  EXPECT_NEAR(cell(1).rotation(), rotation, 1e-12);

  const Point moved = at(1);
  const Point f0 = moved + Point{-40, 0}, f1 = moved + Point{40, 0}, f2 = moved + Point{0, 40};
  // All three fingers land in one event, so there is no moment with one or two fingers that could
  // already move the piece.
  game.touch({{0, TouchPhase::Began, f0}, {1, TouchPhase::Began, f1}, {2, TouchPhase::Began, f2}});
  for (int step = 1; step <= 4; ++step) {
    const Point by{10.0 * step, -12.0 * step};
    // One finger goes against the other two. If any pair of them were taken for a gesture, the
    // piece would move or turn.
    game.touch({{0, TouchPhase::Moved, f0 + by}, {1, TouchPhase::Moved, f1 - by}, {2, TouchPhase::Moved, f2 + by}});
  }
  EXPECT_THAT(at(1), NearPoint(moved));
  EXPECT_NEAR(cell(1).rotation(), rotation, 1e-12);
  // The piece is still held although it ignores the movement, so its shadow stays until the
  // fingers lift.
  EXPECT_TRUE(jigsaw->hasShadow(cell(1)));
  game.touch({{0, TouchPhase::Ended, f0}, {1, TouchPhase::Ended, f1}, {2, TouchPhase::Ended, f2}});
  EXPECT_FALSE(jigsaw->hasShadow(cell(1)));
}

TEST_F(Jigsaw, AHeldPieceIsRaisedAndShadowed) {
  playing();
  const auto& playground = jigsaw->playground();
  game.press(at(0));
  // The last child is drawn on top, so the held piece covers the others.
  EXPECT_EQ(playground->getChildAt(playground->numChildren() - 1).get(), &cell(0));
  EXPECT_TRUE(jigsaw->hasShadow(cell(0)));
  EXPECT_DOUBLE_EQ(cell(0).scaleX(), 1);
  game.move(at(0) + Point{0, -250});
  keep("jigsaw-held.png");
  // The shadow is a soft dark copy of the piece's outline, below the piece and 10 points down and right.
  const auto shadow = std::dynamic_pointer_cast<Image>(cell(0).getChildAt(0));
  ASSERT_NE(shadow, nullptr);
  EXPECT_NE(shadow, cell(0).picture());
  const Pixels& dark = shadow->texture()->source().pixels;
  // The middle is black and fairly opaque, while the corner lies outside the outline and is fully
  // clear. A plain dark rectangle would fail the second check.
  const Rgba middle = dark.at(dark.width / 2, dark.height / 2), corner = dark.at(0, 0);
  EXPECT_EQ(middle.r + middle.g + middle.b, 0);
  EXPECT_GT(middle.a, 100);
  EXPECT_EQ(corner.a, 0);
  // Both bounds are taken in the playground's space, so the offset is measured as it appears
  // there, whatever the piece's own turn or scale.
  const Rect piece = cell(0).picture()->getBounds(playground.get());
  const Rect under = shadow->getBounds(playground.get());
  // The 10 points run along the diagonal, which makes about 7.07 on each axis.
  EXPECT_NEAR(under.center().x - piece.center().x, 10 / std::sqrt(2), 1e-6);
  EXPECT_NEAR(under.center().y - piece.center().y, 10 / std::sqrt(2), 1e-6);
  game.release(at(0));
  EXPECT_FALSE(jigsaw->hasShadow(cell(0)));
  EXPECT_DOUBLE_EQ(cell(0).scaleX(), 0.8);
}

TEST_F(Jigsaw, TheWinComesAfterTheLastGlideHomeAndACloseBeforeItIsNoWin) {
  open();
  EXPECT_TRUE(seen("jigsawgame"));
  winJigsaw(game, *jigsaw);
  EXPECT_TRUE(jigsaw->isWin());
  EXPECT_EQ(gallery.collections, 1);
  EXPECT_NE(childNamed(*jigsaw, "caption"), nullptr);
  game.advanceSeconds(1);
  EXPECT_DOUBLE_EQ(jigsaw->colorBG()->alpha(), 1);
  keep("jigsaw-won.png");
  gallery.next(*jigsaw);
  EXPECT_EQ(gallery.closes, 1);
  EXPECT_TRUE(jigsaw->disposed());

  // Again, and the close pressed as the last piece snaps in.
  open();
  ASSERT_TRUE(game.advanceUntil([&] { return jigsaw->ready(); }, 3.1));
  // Kept after the loop because the test needs the piece that was placed last, while it is still
  // gliding.
  Ref<Cell> last;
  for (int index = 0; index < 4; ++index) {
    last = placeTopmostCell(game, *jigsaw);
    // No time passes after the fourth piece. The win waits for its glide, and the close has to be
    // pressed before that ends.
    if (index < 3) game.advanceSeconds(0.4);
  }
  ASSERT_TRUE(jigsaw->isPlaced(*last));
  // The bounds are taken in the main sprite's space, the one that taps are given in.
  const Rect button = jigsaw->closeBtn->getBounds(MC::instance().main.get());
  game.tap(button.center().x, button.center().y);
  ASSERT_TRUE(game.advanceUntil([&] { return jigsaw->disposed(); }, 1));
  EXPECT_FALSE(jigsaw->isWin());
  game.advanceSeconds(1);
  // The count is still 1 from the first round, while the closes have gone up to 2: a game closed
  // early is closed but not won.
  EXPECT_EQ(gallery.collections, 1);
  EXPECT_EQ(gallery.closes, 2);
}

// However long the gallery's store takes to load and however long the gallery has stood, the same play wins
// the jigsaw: a scene that comes up late, with its lion, must not lie over the game being played.
TEST(JigsawTiming, TheSamePlayWinsWhateverTheLoadsTake) {
  // Covers slow loads and a long wait apart and together. The last row has both, 1.3 s for a load
  // and 11 s of standing in the gallery.
  const struct {
    double latency, waited;  // seconds
  } cases[] = {{0, 0}, {0.4, 0}, {1.3, 0}, {0, 3.7}, {1.3, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loads slowed by " << c.latency << " s, " << c.waited << " s waited");
    Game game{{{"lastScene", "61"}}};
    // Must be set before any time passes, or the files would already be loading at full speed. The
    // shared fixture starts its game while it is being built, so this test makes its own.
    game.files().setLatency("assets/module6", c.latency);
    ASSERT_TRUE(game.advanceUntil([] { return MC::instance().currentModule != nullptr; }, 30)) << "no module";
    game.advanceSeconds(c.waited);
    Gallery gallery(game);
    const auto jigsaw = gallery.open<JigsawGame>();
    winJigsaw(game, *jigsaw);
    EXPECT_TRUE(jigsaw->isWin());
    game.advanceSeconds(1);
    gallery.next(*jigsaw);
    EXPECT_EQ(gallery.closes, 1);
  }
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// On the renderer a picture from a file lets go of its pixels: the grey painting and the shadows read them
// again from the files.
TEST(OpenGL, TheJigsawGreysAndShadowsPicturesWhosePixelsTheRendererHolds) {
  Game game({{"lastScene", "61"}}, {.renderer = RendererKind::OpenGL});
  game.start();
  Gallery gallery(game);
  // This picture comes from the gallery's store, the painting below from the embedded assets; both
  // ways of loading are covered.
  const auto piece = gallery.store->getTexture("easy00");
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->source().pixels.empty()) << "let go once uploaded";
  const auto painting = EmbedAssets::get("jigsawPainting");
  // A won game shows the painting in colour, which puts it on the renderer.
  auto jigsaw = gallery.open<JigsawGame>();
  // Normally hidden until the win. A picture that is not drawn is not uploaded and would keep its
  // pixels, so it is shown and then drawn by the screenshot.
  jigsaw->colorBG()->setAlpha(1);
  (void)game.screenshot();
  EXPECT_TRUE(painting->source().pixels.empty()) << "the painting, drawn, lets go of its pixels too";
  jigsaw->removeFromParent(true);

  // Queued for the second game, so that the first piece lands at (162.5, 633), where it is pressed
  // below.
  Random::current().queue({0.125, 0.5, 0, 0.375, 0.5, 0, 0.625, 0.5, 0, 0.875, 0.5, 0});
  jigsaw = gallery.open<JigsawGame>();
  EXPECT_TRUE(painting->source().pixels.empty()) << "and lets go again after the grey copy is made";
  EXPECT_TRUE(piece->source().pixels.empty());
  const Pixels& grey = jigsaw->greyPainting()->texture()->source().pixels;
  // Reads the painting from its file again for the comparison, now that the checks for empty
  // pixels are done.
  const Pixels& colour = painting->source().requirePixels();
  ASSERT_EQ(grey.width, colour.width);
  // The picture has 638 * 600 = 382,800 pixels, so the fixed indexes lie well inside it and the
  // last one tests the end of the copy.
  for (const std::size_t i : {0ul, 50'000ul, 123'456ul, grey.data.size() - 1}) {
    const Rgba p = colour.data[i];
    EXPECT_EQ(grey.data[i], (Rgba{p.r, p.r, p.r, p.a})) << i;
  }

  ASSERT_TRUE(game.advanceUntil([&] { return jigsaw->ready(); }, 3.1));
  const Pixels loose = game.screenshot();
  // A point on the grey painting. Equal channels show that it is grey, and a red above 0 rules out
  // a blank black screen.
  const Rgba greyShown = loose.at(480, 150);
  EXPECT_EQ(greyShown.r, greyShown.g);
  EXPECT_EQ(greyShown.g, greyShown.b);
  EXPECT_GT(greyShown.r, 0);
  game.press({162.5, 633});
  game.move({400, 300});
  if (const char* folder = std::getenv("GALLERY_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / "jigsaw-held-opengl.png");
  // Taken before the release, so that the same pixels can be compared with and without the shadow.
  const Pixels held = game.screenshot();
  game.release({400, 300});
  const Pixels dropped = game.screenshot();
  // Beyond the piece's right and bottom edges, where its shadow falls while it is held.
  for (const Point edge : {Point{400 + 163, 300}, Point{400, 300 + 154}}) {
    const auto x = static_cast<int>(edge.x), y = static_cast<int>(edge.y);
    const int heldSum = held.at(x, y).r + held.at(x, y).g + held.at(x, y).b;
    const int droppedSum = dropped.at(x, y).r + dropped.at(x, y).g + dropped.at(x, y).b;
    // The three channels are added up and must be darker by more than 60 in total, which leaves
    // out small differences in drawing.
    EXPECT_LT(heldSum, droppedSum - 60) << edge.x << "," << edge.y;
  }
}

}  // namespace
}  // namespace app

namespace app {
namespace {

struct GalleryPictures : PictureGames {
  Size sizeOf(const std::string& name) {
    const auto texture = gallery.store->getTexture(name);
    // A missing picture gives an empty size, so the comparison fails with its name and the test
    // goes on to the others.
    return texture ? Size{static_cast<int>(texture->width()), static_cast<int>(texture->height())} : Size{};
  }
};

// The strips stack into the painting, a slot each, and a cut-out's size is how near it must be dropped.
TEST_F(GalleryPictures, HaveTheSizesTheGamesRelyOnAndTheStripsAreCutFromTheirPainting) {
  // The numbers depend on each other: five strips of 111 make the 555 of the painting they stack
  // into.
  std::vector<std::pair<std::string, Size>> sizes{
      {"art1", {700, 555}}, {"art1BG", {700, 555}}, {"art3", {440, 620}}, {"art3BG", {440, 620}}};
  for (int k = 1; k <= 5; ++k) {
    for (const char* suffix : {"", "s"}) {
      sizes.emplace_back("block" + std::to_string(k) + suffix, Size{700, 111});
      sizes.emplace_back("cut" + std::to_string(k) + suffix, Size{110, 110});
    }
  }
  // The four pieces are larger than a quarter of the 638 by 600 painting in height, 446 against
  // 300, so their pictures overlap when they lie at home.
  for (const char* piece : {"easy00", "easy01", "easy10", "easy11"}) sizes.emplace_back(piece, Size{319, 446});
  for (const auto& [name, size] : sizes) EXPECT_EQ(sizeOf(name), size) << name;
  const auto painting = EmbedAssets::get("jigsawPainting");
  EXPECT_EQ(painting->width(), 638);
  EXPECT_EQ(painting->height(), 600);

  const Pixels& art = gallery.store->getTexture("art1")->source().pixels;
  for (int k = 1; k <= 5; ++k) {
    const Pixels& strip = gallery.store->getTexture("block" + std::to_string(k) + "s")->source().pixels;
    // Three points from near the top left to near the bottom right of a strip of 700 by 111,
    // enough to notice a shifted cut.
    for (const Point at : {Point{10, 5}, Point{350, 55}, Point{690, 105}}) {
      const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
      // Strip k begins at row (k - 1) * 111 of the painting. For k = 3 that is 222, so the strip's
      // point (350, 55) must match the painting's (350, 277).
      EXPECT_EQ(strip.at(x, y), art.at(x, (k - 1) * 111 + y)) << k << " at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace app
