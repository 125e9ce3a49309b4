#include <cmath>

#include "app/views/components/SoftPaperAnimation.h"
#include "engine/assets/AtlasXml.h"
#include "engine/display/Canvas.h"
#include "engine/display/TextField.h"
#include "engine/render/RenderTexture.h"
#include "tests/Golden.h"
#include "tests/Support.h"

namespace app {
namespace {

constexpr double W = 968, H = 664, h = W / 2;

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
Point mirrored(Point p) { return {W - p.x, p.y}; }
std::vector<Point> positionsOf(const QuadImage::VertexData& quad) {
  std::vector<Point> points;
  for (const auto& vertex : quad) points.push_back(vertex.position);
  return points;
}
double largestMove(const QuadImage::VertexData& a, const QuadImage::VertexData& b) {
  double most = 0;
  for (int i = 0; i < 4; ++i) most = std::max(most, distance(a[i].position, b[i].position));
  return most;
}

TEST(PageFold, HalfwayThroughAForwardTurnTheFlapIsARightTriangle) {
  const PageFold fold = pageFold(W, H, 0.5, false);
  EXPECT_FALSE(fold.fourPoints);
  EXPECT_THAT(fold.edge, NearPoint(Point{726, 664}));
  EXPECT_THAT(fold.drag, NearPoint(Point{726, 422}));
  EXPECT_THAT(fold.edgeCopy, NearPoint(Point{968, 422}));
  const auto& [above, below, flap] = fold.quads;
  EXPECT_THAT(positionsOf(flap), ElementsAre(NearPoint(Point{968, 422}), NearPoint(Point{968, 422}),
                                             NearPoint(Point{726, 422}), NearPoint(Point{726, 664})));
  // The front above 422, the front below it but for the flap, the back under the flap: the back's outer edge
  // u = 0 lies on the fold line's outer point, E as far from the spine on both sides.
  const double vF = 422 / H;
  const struct {
    const QuadImage::VertexData& quad;
    std::array<Point, 4> uv;
  } texCoords[] = {
      {above, {{{0, 0}, {1, 0}, {0, vF}, {1, vF}}}},
      {below, {{{0, vF}, {1, vF}, {0, 1}, {0.5, 1}}}},
      {flap, {{{0, vF}, {0, vF}, {0, 1}, {0.5, 1}}}},
  };
  for (const auto& [quad, uv] : texCoords) {
    for (int i = 0; i < 4; ++i) EXPECT_THAT(quad[i].uv, NearPoint(uv[i])) << i;
  }
  EXPECT_THAT(positionsOf(above), ElementsAre(NearPoint(Point{h, 0}), NearPoint(Point{W, 0}),
                                              NearPoint(Point{h, 422}), NearPoint(Point{W, 422})));
  EXPECT_THAT(positionsOf(below), ElementsAre(NearPoint(Point{h, 422}), NearPoint(Point{W, 422}),
                                              NearPoint(Point{h, H}), NearPoint(Point{726, 664})));
}

TEST(PageFold, EveryProgressGivesFiniteValuesAndTheEndLiesOnTheOtherHalf) {
  for (const bool pageUp : {false, true}) {
    for (const double p : {0.0, 0.6997, 1 - 1e-12, 1.0, 1.05}) {
      SCOPED_TRACE(::testing::Message() << "pageUp " << pageUp << " p " << p);
      const PageFold fold = pageFold(W, H, p, pageUp);
      for (const Point point : {fold.edge, fold.drag, fold.edgeCopy, fold.dragCopy})
        EXPECT_TRUE(finite(point));
      for (const auto& quad : fold.quads) {
        for (const auto& vertex : quad) EXPECT_TRUE(finite(vertex.position) && finite(vertex.uv));
      }
    }
    // At the end the fold is the spine, both lifted corners at the far corners, and the back fills the other
    // half with its whole texture; the front between the spine and the fold has no width left.
    const PageFold end = pageFold(W, H, 1, pageUp);
    const double far = pageUp ? W : 0;
    EXPECT_TRUE(end.fourPoints);
    EXPECT_EQ(end.edge, (Point{h, H}));
    EXPECT_EQ(end.edgeCopy, (Point{h, 0}));
    EXPECT_EQ(end.drag, (Point{far, H}));
    EXPECT_EQ(end.dragCopy, (Point{far, 0}));
    const auto& flap = end.quads[2];
    const Rect otherHalf{pageUp ? h : 0, 0, h, H};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(flap[i].position, cornersOf(otherHalf)[i]) << i;
      EXPECT_EQ(flap[i].uv, cornersOf({0, 0, 1, 1})[i]) << i;
    }
    for (const auto& vertex : end.quads[0]) EXPECT_EQ(vertex.position.x, h);
    // At the start the front lies flat on its own half.
    const PageFold flat = pageFold(W, H, 0, pageUp);
    const Rect ownHalf{pageUp ? 0 : h, 0, h, H};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(flat.quads[0][i].position, cornersOf(ownHalf)[i]) << i;
  }
}

// Vertex i of one is vertex i ^ 1 of the other, about the spine, and each texture runs the other way.
TEST(PageFold, ABackwardTurnIsTheMirrorImageOfAForwardOne) {
  for (const double p : {0.0, 0.1, 0.35, 0.5, 0.65, 0.7, 0.85, 0.95, 1.0}) {
    SCOPED_TRACE(p);
    const PageFold forward = pageFold(W, H, p, false), backward = pageFold(W, H, p, true);
    ASSERT_EQ(backward.fourPoints, forward.fourPoints);
    EXPECT_THAT(backward.edge, NearPoint(mirrored(forward.edge)));
    EXPECT_THAT(backward.drag, NearPoint(mirrored(forward.drag)));
    EXPECT_THAT(backward.edgeCopy, NearPoint(mirrored(forward.edgeCopy)));
    if (forward.fourPoints) {
      EXPECT_THAT(backward.dragCopy, NearPoint(mirrored(forward.dragCopy)));
    }
    for (const int q : {0, 1, 2}) {
      if (q == 1 && forward.fourPoints) continue;
      for (int i = 0; i < 4; ++i) {
        const auto &a = forward.quads[q][i], &b = backward.quads[q][i ^ 1];
        EXPECT_THAT(b.position, NearPoint(mirrored(a.position))) << q << " " << i;
        EXPECT_THAT(b.uv, NearPoint(Point{1 - a.uv.x, a.uv.y})) << q << " " << i;
      }
    }
  }
}

// Where the fold line passes through the outer top corner, the three-point and the four-point layouts meet.
TEST(PageFold, TheFoldLeavesThroughTheTopEdgeWithoutAJump) {
  for (const bool pageUp : {false, true}) {
    SCOPED_TRACE(pageUp);
    double low = 0.5, high = 0.9;
    while (high - low > 1e-12) {
      const double middle = (low + high) / 2;
      (pageFold(W, H, middle, pageUp).fourPoints ? high : low) = middle;
    }
    EXPECT_NEAR(high, 0.6997, 1e-4);
    // Between frames 13 and 14 of a turn at 0.05 a frame.
    EXPECT_LT(13 * 0.05, high);
    EXPECT_GT(14 * 0.05, high);
    const PageFold three = pageFold(W, H, low, pageUp), four = pageFold(W, H, high, pageUp);
    ASSERT_FALSE(three.fourPoints);
    ASSERT_TRUE(four.fourPoints);
    const Point corner{pageUp ? 0 : W, 0};
    EXPECT_LT(distance(three.edgeCopy, corner), 1);
    EXPECT_LT(distance(four.edgeCopy, corner), 1);
    // The page but for the flap is the lower front quad before and the only one after; the strip above it
    // has no height left. The flap changes from a triangle to a quadrilateral whose top edge has no length.
    EXPECT_LT(largestMove(three.quads[1], four.quads[0]), 1);
    EXPECT_LT(largestMove(three.quads[2], four.quads[2]), 1);
    for (const auto& vertex : three.quads[0]) EXPECT_LT(vertex.position.y, 1);
  }
}

struct PageTurn : ::testing::Test {
  PageTurn() {
    driver.stage().addChild(turn);
    turn->addEventListener(Event::COMPLETE, counting(completes));
  }

  // Runs frames until "complete", at most `limit`; gives how many it took.
  int framesToComplete(int limit = 40) {
    for (int frame = 1; frame <= limit; ++frame) {
      driver.advanceFrames();
      if (completes > 0) return frame;
    }
    return -1;
  }

  Driver driver;
  Ref<SoftPaperAnimation> turn = make<SoftPaperAnimation>(W, H);
  std::array<Ref<Texture>, 4> pages{Texture::blank({484, 664}), Texture::blank({484, 664}),
                                    Texture::blank({484, 664}), Texture::blank({484, 664})};
  int completes = 0;
};

TEST_F(PageTurn, EachDirectionGivesTheFourTexturesTheirRoles) {
  const auto& [p1, p2, p3, p4] = pages;
  turn->setFixPageTexture(p1, p2);
  EXPECT_EQ(turn->restingLeft()->texture(), p1);
  EXPECT_EQ(turn->restingRight()->texture(), p2);
  EXPECT_EQ(turn->restingRight()->x(), h);
  turn->setSoftPageTexture(p1, p2, p3, p4);
  const struct {
    bool pageUp;
    Ref<Texture> front, back;
  } cases[] = {{false, p2, p3}, {true, p3, p2}, {false, p2, p3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pageUp);
    turn->start(c.pageUp);
    EXPECT_EQ(turn->restingLeft()->texture(), p1);
    EXPECT_EQ(turn->restingRight()->texture(), p4);
    const auto& leaf = turn->leaf();
    EXPECT_EQ(leaf->quad(0)->texture(), c.front);
    EXPECT_EQ(leaf->quad(1)->texture(), c.front);
    EXPECT_EQ(leaf->quad(2)->texture(), c.back);
    // Resting halves below, the leaf's back above its front.
    EXPECT_EQ(turn->getChildIndex(turn->restingLeft()), 0);
    EXPECT_EQ(turn->getChildIndex(turn->leaf()), 2);
    EXPECT_EQ(leaf->getChildIndex(leaf->quad(2)), 2);
    EXPECT_EQ(framesToComplete(), 20);
    completes = 0;
  }
}

TEST_F(PageTurn, SwitchesToFourPointsBetweenFrames13And14) {
  turn->setSoftPageTexture(pages[0], pages[1], pages[2], pages[3]);
  for (const bool pageUp : {false, true}) {
    SCOPED_TRACE(pageUp);
    turn->start(pageUp);
    driver.advanceFrames(13);
    EXPECT_EQ(turn->leaf()->currentPointCount(), 3);
    EXPECT_TRUE(turn->leaf()->quad(1)->visible());
    driver.advanceFrames();
    EXPECT_EQ(turn->leaf()->currentPointCount(), 4);
    EXPECT_FALSE(turn->leaf()->quad(1)->visible());
    // What is drawn is what the fold gives.
    const PageFold fold = pageFold(W, H, turn->progress(), pageUp);
    for (int i = 0; i < 4; ++i) {
      EXPECT_THAT(turn->leaf()->quad(2)->vertices()[i], NearPoint(fold.quads[2][i].position)) << i;
    }
    EXPECT_EQ(framesToComplete(), 6);
    completes = 0;
  }
}

// Steps of 0.05 or 0.1 fall a hair short of 1 when added up; the last one still ends the turn.
TEST_F(PageTurn, TheLastStepEndsTheTurnAndAllocatesNothingOnTheWay) {
  turn->setSoftPageTexture(pages[0], pages[1], pages[2], pages[3]);
  const struct {
    double velocity;
    int frames;
  } cases[] = {{0.05, 20}, {0.1, 10}, {0.3, 4}, {0, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.velocity);
    completes = 0;
    turn->start(false, c.velocity);
    driver.advanceFrames();
    EXPECT_GT(turn->progress(), 0);
    const Counters before = driver.runtime().counters();
    driver.advanceFrames(c.frames - 2);
    EXPECT_TRUE(turn->running());
    EXPECT_EQ(completes, 0);
    EXPECT_LT(turn->progress(), 1);
    driver.advanceFrames();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(turn->running());
    EXPECT_EQ(turn->progress(), 1);
    const Counters after = driver.runtime().counters();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.treeNodes, before.treeNodes);
    EXPECT_EQ(after.textures.textures, before.textures.textures);
    EXPECT_EQ(after.tweens + after.delayedCalls, before.tweens + before.delayedCalls);
    driver.advanceFrames(3);
    EXPECT_EQ(completes, 1) << "it stands still";
    EXPECT_EQ(turn->leaf()->fold().quads[2][0].position, (Point{0, 0}));
  }
}

TEST_F(PageTurn, TheSameTextureAgainLeavesTheLeafAsItIs) {
  const auto leaf = make<SoftPageImage>(W, H);
  driver.stage().addChild(leaf);
  leaf->setOriginalTexture(pages[1]);
  leaf->setAnotherTexture(pages[2]);
  leaf->setLocation(0.5, false);
  const std::array<Ref<QuadImage>, 3> quads{leaf->quad(0), leaf->quad(1), leaf->quad(2)};
  const Quad::Corners flap = quads[2]->vertices();
  Stage::frameDrawn();
  leaf->setOriginalTexture(pages[1]);
  leaf->setAnotherTexture(pages[2]);
  EXPECT_FALSE(driver.stage().changedSinceDrawn()) << "nothing to draw again";
  // A new texture takes the same shape.
  leaf->setAnotherTexture(pages[3]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(leaf->quad(i), quads[i]);
  EXPECT_EQ(quads[2]->texture(), pages[3]);
  EXPECT_EQ(quads[2]->vertices(), flap);
}

TEST_F(PageTurn, ASecondStartTurnsWithTheTexturesLastGiven) {
  const auto& [p1, p2, p3, p4] = pages;
  turn->setSoftPageTexture(p1, p2, p3, p4);
  turn->start();
  EXPECT_EQ(framesToComplete(), 20);
  // The frame shows its still over the change, then turns again without new textures.
  turn->setFixPageTexture(p3, p4);
  completes = 0;
  turn->start(true);
  EXPECT_EQ(turn->leaf()->quad(0)->texture(), p3);
  EXPECT_EQ(turn->leaf()->quad(2)->texture(), p4) << "page 2, as the still set it";
  EXPECT_EQ(turn->restingRight()->texture(), p4);
  EXPECT_EQ(framesToComplete(), 20);
  turn->setSoftPageTexture(p1, p2, p3, p4);
  completes = 0;
  turn->start(true);
  EXPECT_EQ(turn->leaf()->quad(2)->texture(), p2);
  turn->stop();
  driver.advanceFrames(30);
  EXPECT_EQ(completes, 0) << "stopped without an event";
  EXPECT_EQ(turn->progress(), 0);
}

TEST_F(PageTurn, ATurnStartedOffTheStageRunsOnceItIsAdded) {
  const auto later = make<SoftPaperAnimation>(W, H);
  later->setSoftPageTexture(pages[0], pages[1], pages[2], pages[3]);
  later->start(true);
  EXPECT_EQ(later->leaf(), nullptr);
  driver.stage().addChild(later);
  ASSERT_TRUE(later->leaf());
  EXPECT_EQ(later->leaf()->quad(0)->texture(), pages[2]);
  driver.advanceFrames(5);
  EXPECT_NEAR(later->progress(), 0.25, 1e-9);
}

TEST_F(PageTurn, DisposedMidTurnItStopsAndLetsGoOfItsPictures) {
  turn->setSoftPageTexture(pages[0], pages[1], pages[2], pages[3]);
  turn->start();
  driver.advanceFrames(5);
  const Weak<SoftPageImage> leaf = turn->leaf();
  const Weak<Image> left = turn->restingLeft();
  turn->removeFromParent(true);
  EXPECT_FALSE(leaf.lock());
  EXPECT_FALSE(left.lock());
  EXPECT_FALSE(turn->running());
  driver.advanceFrames(30);
  EXPECT_EQ(completes, 0);
}

// Two labelled halves, cut from a still of a spread as a book frame cuts its stills.
std::array<Ref<Texture>, 2> spread(std::array<std::uint32_t, 2> colors, std::array<const char*, 2> labels) {
  const auto sprite = make<Sprite>();
  for (int side = 0; side < 2; ++side) {
    const auto sheet = sprite->addChild(make<Canvas>());
    const double left = side * h;
    sheet->fillRect({left, 0, h, H}, colors[side]);
    for (double x = 40; x < h; x += 80) sheet->line({left + x, 0}, {left + x, H}, 2, 0x404040, 0.5);
    for (double y = 40; y < H; y += 80) sheet->line({left, y}, {left + h, y}, 2, 0x404040, 0.5);
    sheet->strokeRect({left + 4, 4, h - 8, H - 8}, 8, 0x202020);
    const auto label = sprite->addChild(
        make<TextField>(h, 120, labels[side], TextFormat{.size = 64, .color = 0x101010, .bold = true}));
    label->setPosition(left, 60);
    // The page's outer bottom corner.
    const auto corner = sprite->addChild(
        make<TextField>(120, 60, side == 0 ? "左下" : "右下", TextFormat{.size = 32, .color = 0x800000}));
    corner->setPosition(side == 0 ? 16 : W - 136, H - 76);
  }
  const auto whole = renderTexture(*sprite, {int(W), int(H)});
  const auto half = [&](double left) {
    SubTexture region;
    region.region = {left, 0, h, H};
    return whole->subTexture(region);
  };
  return {half(0), half(h)};
}

TEST(PageTurnPicture, AHalfTurnedLeafLooksLikeItsGoldenPictures) {
  Driver driver({.size = {int(W), int(H)}, .renderer = RendererKind::Software});
  const auto [oldLeft, oldRight] = spread({0xE8C888, 0xA8D8A0}, {"旧左", "旧右"});
  const auto [newLeft, newRight] = spread({0x98B8E8, 0xE8A0B8}, {"新左", "新右"});
  const auto turn = driver.stage().addChild(make<SoftPaperAnimation>(W, H));
  const struct {
    bool pageUp;
    int frames;
    const char* picture;
  } cases[] = {{false, 6, "pageturn-forward-30"},
               {false, 16, "pageturn-forward-80"},
               {true, 10, "pageturn-backward-50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    // As a frame does: the still of the old view first, then the four halves once the new one is drawn.
    turn->setFixPageTexture(oldLeft, oldRight);
    if (c.pageUp) {
      turn->setSoftPageTexture(newLeft, newRight, oldLeft, oldRight);
    } else {
      turn->setSoftPageTexture(oldLeft, oldRight, newLeft, newRight);
    }
    turn->start(c.pageUp);
    driver.advanceFrames(c.frames);
    expectGolden(driver.screenshot(), "software", 2, 0.001, c.picture);
  }
}

}  // namespace
}  // namespace app
