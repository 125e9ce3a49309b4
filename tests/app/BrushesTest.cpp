/*
 * Each test stamps with a brush into a small bitmap and then reads the pixels back, or records the
 * points when only the stepping matters. Segments go through the stepping in the base class, which
 * calls drawPoint for each stamp, so most checks place a single point and work out its box by
 * hand. The stamp angle lives in a static, DrawingBase::cachedAngle, and random choices come from
 * Random::current(), so tests that depend on either set them first. The last tests count objects
 * and textures over many strokes and compare a whole picture with a stored one.
 */
#include <limits>
#include <numbers>

#include "app/assets/BrushAssets.h"
#include "app/drawing/supportClasses/CopyPixelsBrush.h"
#include "app/drawing/supportClasses/EraseBrush.h"
#include "app/drawing/supportClasses/TransformationBrush.h"
#include "engine/classic/Shape.h"
#include "engine/core/Random.h"
#include "tests/Golden.h"

namespace app {
namespace {

using classic::BitmapData;

// Fed in as scales, densities and lengths, where the brushes must stamp nothing instead of looping
// or making a bitmap.
constexpr double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
constexpr Rgba clear{}, red = Rgba::of(0xFF0000), blue = Rgba::of(0x0000FF), black = Rgba::of(0x000000);

// The alpha is the top byte of `argb`: 0xFF000000 is opaque black, while 0 is fully transparent.
Ref<BitmapData> filled(int width, int height, std::uint32_t argb) {
  return make<BitmapData>(width, height, argb);
}

// Where the base's stepping puts the stamps.
class PointsBrush : public BrushBase {
 public:
  using BrushBase::BrushBase;
  // Records the point instead of drawing, so a test sees the stepping without any pixels or
  // rounding to them.
  void drawPoint(double x, double y) override { points.push_back({x, y}); }
  std::vector<Point> points;
};

// The box around the pixels that are not transparent; empty when all are.
Rect drawnBox(const BitmapData& bitmap) {
  Extent extent;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      // A pixel counts as a 1 x 1 square, so the right and bottom edges lie one past the last
      // pixel: columns 8 to 11 give x 8 and width 4.
      if (bitmap.pixels().at(x, y).a) extent.add(Rect{double(x), double(y), 1, 1});
    }
  }
  return extent.rect();
}

class Brushes : public ::testing::Test {
 protected:
  // Declared before the surface, so it is constructed first and destroyed last.
  Driver driver;
  Ref<BitmapData> surface = make<BitmapData>(32, 32);
};

TEST_F(Brushes, StampsAlongASegmentAtMostTheSpacingApartTheLastOnTheCurrentPoint) {
  // `count` points `step` apart along the x axis, from one step after the origin.
  const auto along = [](double step, int count) {
    std::vector<Point> points;
    // Multiplies instead of adding up, so rounding does not accumulate: along(1.25, 8) ends on 10.
    for (int i = 1; i <= count; ++i) points.push_back({step * i, 0});
    return points;
  };
  // The spacing is density x scale x fit, and the length is divided into the fewest equal steps no
  // longer than that. 8 x 0.16 = 1.28 px over 10 px needs 8 steps of 1.25; the slanted line is 10
  // long, so a spacing of 3 gives 4 steps of (1.5, 2). The start is not stamped. A spacing or
  // length that is zero, negative or not finite, or a count too large for an int, gives no stamps.
  const struct {
    const char* what;
    double density, scale, fit;
    Point from, to;
    std::vector<Point> expected;
  } cases[] = {
      {"10 px at density 10 and scale 0.1", 10, 0.1, 1, {0, 0}, {10, 0}, along(1, 10)},
      {"10 px at density 8 and scale 0.16", 8, 0.16, 1, {0, 0}, {10, 0}, along(1.25, 8)},
      {"the fit ratio widens the spacing", 10, 0.1, 2, {0, 0}, {10, 0}, along(2, 5)},
      {"slanted, closer than the spacing to fit",
       3,
       1,
       1,
       {0, 0},
       {6, 8},
       {{1.5, 2}, {3, 4}, {4.5, 6}, {6, 8}}},
      {"no length", 10, 0.1, 1, {5, 5}, {5, 5}, {}},
      {"scale 0", 10, 0, 1, {0, 0}, {10, 0}, {}},
      {"density 0", 0, 1, 1, {0, 0}, {10, 0}, {}},
      {"fit 0", 10, 1, 0, {0, 0}, {10, 0}, {}},
      {"no length and scale 0", 10, 0, 1, {5, 5}, {5, 5}, {}},
      {"a negative scale", 10, -1, 1, {0, 0}, {10, 0}, {}},
      {"a scale that is not a number", 10, nan, 1, {0, 0}, {10, 0}, {}},
      {"a density that is not a number", nan, 1, 1, {0, 0}, {10, 0}, {}},
      {"an infinite density", inf, 1, 1, {0, 0}, {10, 0}, {}},
      {"an infinite length", 10, 1, 1, {0, 0}, {inf, 0}, {}},
      {"a length that is not a number", 10, 1, 1, {0, 0}, {nan, 0}, {}},
      {"more stamps than an int counts", 3, 1e-300, 1, {0, 0}, {10, 0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The density of 10 given here is only a placeholder, replaced by the case's own below.
    PointsBrush brush(1, c.fit, surface, 10);
    // Records write the density directly, past its lower bound.
    brush.m_density = c.density;
    brush.m_scale = c.scale;
    // The current point comes first and the previous one second, the reverse of the order in the
    // table.
    brush.drawLine(c.to.x, c.to.y, c.from.x, c.from.y);
    // Has to be fatal, since the loop below indexes both lists by the expected count.
    ASSERT_EQ(brush.points.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_THAT(brush.points[i], NearPoint(c.expected[i]));
    // The points between may be off by rounding, but the last is compared exactly.
    if (!c.expected.empty()) {
      EXPECT_EQ(brush.points.back(), c.to) << "exactly on the current point";
    }
  }
}

TEST_F(Brushes, DensityKeepsItsLowerBoundAndResetRestoresTheFirstSettings) {
  // The given 2 is kept as the raw density, while the density in use is raised to 3.
  PointsBrush brush(1, 1, surface, 2);
  EXPECT_EQ(brush.density(), 3) << "a density given below 3";
  EXPECT_EQ(brush.m_rawDensity, 2);
  EXPECT_EQ(brush.color(), 0u);
  EXPECT_EQ(brush.scale(), 1);
  EXPECT_EQ(brush.alpha(), 1);
  brush.setDensity(2);
  EXPECT_EQ(brush.density(), 3);
  brush.setDensity(12);
  brush.setScale(0.4);
  brush.setAlpha(0.3);
  brush.setColor(0x123456);
  EXPECT_EQ(brush.density(), 12);
  // Goes back to the raw density of 2 and applies the bound again, so the result is 3 and not 2.
  brush.reset();
  EXPECT_EQ(brush.density(), 3) << "the density given, again at least 3";
  EXPECT_EQ(brush.color(), 0u);
  EXPECT_EQ(brush.scale(), 1);
  EXPECT_EQ(brush.alpha(), 1);

  // A given density above the bound shows that reset returns to the given value and not simply to
  // 3.
  PointsBrush wide(1, 1, surface, 7);
  wide.setDensity(20);
  wide.reset();
  EXPECT_EQ(wide.density(), 7);
}

TEST_F(Brushes, ACopyPixelsStampIsRecolouredInPlaceAndMadeAgainForANewScale) {
  CopyPixelsBrush brush(1, 1, surface, filled(4, 4, 0xFFFFFFFF), 3);
  EXPECT_EQ(brush.cachedData(), nullptr) << "prepared at the first stamp";
  brush.setColor(0xFF0000);
  brush.drawPoint(10, 10);
  // Holding this reference keeps the first stamp alive, so a stamp made later cannot turn up at
  // the same address and pass for it.
  const auto stamp = brush.cachedData();
  ASSERT_NE(stamp, nullptr);
  // 4 px wide about 10 starts at 10 - 2 = 8.
  EXPECT_EQ(drawnBox(*surface), (Rect{8, 8, 4, 4})) << "centred on the point";
  EXPECT_EQ(surface->pixels().at(9, 9), red);

  brush.setColor(0x0000FF);
  brush.drawPoint(20, 10);
  EXPECT_EQ(brush.cachedData(), stamp) << "the colour re-colours the same stamp";
  EXPECT_EQ(surface->pixels().at(19, 9), blue);
  EXPECT_EQ(surface->pixels().at(9, 9), red) << "what was stamped stays";
  brush.setAlpha(0.5);
  brush.drawPoint(10, 20);
  EXPECT_EQ(brush.cachedData(), stamp) << "and so does the alpha";
  // The surface was still transparent here, so the pixel shows the stamp's own colour and alpha
  // with nothing blended in.
  EXPECT_EQ(surface->pixels().at(9, 19), Rgba::of(0x0000FF, 0.5));

  brush.setScale(2);
  brush.drawPoint(16, 16);
  ASSERT_NE(brush.cachedData(), stamp) << "a new scale, a new stamp";
  EXPECT_EQ(brush.cachedData()->width(), 8);
  EXPECT_EQ(brush.cachedData()->height(), 8);
  // The box spans all four stamps so far: the three small ones reach from 8 to 22 on both axes,
  // and the large one, from 12 to 20, lies within them.
  EXPECT_EQ(drawnBox(*surface), (Rect{8, 8, 14, 14})) << "8 x 8 about (16, 16)";

  // The fit ratio sizes stamps too; a stamp of a fraction of a pixel wider is cut to whole pixels.
  const auto other = make<BitmapData>(32, 32);
  CopyPixelsBrush fitted(1, 1.5, other, filled(4, 4, 0xFFFFFFFF), 3);
  fitted.setScale(0.7);
  fitted.drawPoint(10, 10);
  ASSERT_NE(fitted.cachedData(), nullptr);
  EXPECT_EQ(fitted.cachedData()->width(), 4) << "4 x 0.7 x 1.5 = 4.2";
  // 10 - 4.2 / 2 = 7.9 falls in pixel 7; centring the cut width of 4 would have started at 8.
  EXPECT_EQ(drawnBox(*other), (Rect{7, 7, 4, 4})) << "placed by its uncut size";
}

TEST_F(Brushes, ACopyPixelsStampUnderAPixelStampsNothingAndMakesNoBitmap) {
  CopyPixelsBrush brush(1, 1, surface, filled(4, 2, 0xFFFFFFFF), 3);
  // Taken after the brush and its source exist, so any rise in the loop comes from stamping.
  const auto before = driver.runtime().counters().objects;
  // At 0.4 the 4 x 2 source is 1.6 wide but only 0.8 high, and one side under a pixel is enough to
  // stamp nothing.
  for (const double scale : {0.4, 0.0, -1.0, nan, inf}) {
    SCOPED_TRACE(scale);
    brush.setScale(scale);
    brush.drawPoint(10, 10);
    brush.drawLine(20, 20, 10, 10);
    EXPECT_EQ(brush.cachedData(), nullptr);
    EXPECT_EQ(driver.runtime().counters().objects, before) << "no bitmap made";
    EXPECT_EQ(drawnBox(*surface), Rect{});
  }
  brush.setScale(0.45);
  brush.drawPoint(10, 10);
  EXPECT_EQ(brush.cachedData(), nullptr) << "4 x 2 at 0.45 is under a pixel high";
  // The refused scales must leave no lasting state behind: the next usable scale stamps again.
  brush.setScale(1);
  brush.drawPoint(10, 10);
  EXPECT_EQ(drawnBox(*surface), (Rect{8, 9, 4, 2})) << "a scale that makes a stamp again";
}

TEST_F(Brushes, AWhiteSourceTakesTheBrushColourAndABlackOneStaysBlack) {
  // White above black.
  const auto source = filled(4, 4, 0xFF000000);
  // The upper two rows turn white and the lower two stay black, so one stamp shows both cases.
  source->fillRect({0, 0, 4, 2}, 0xFFFFFFFF);
  // Both kinds of brush get the same source and the same checks; each entry only knows how to
  // build its brush on a given bitmap.
  const struct {
    const char* what;
    std::function<Ref<BrushBase>(Ref<BitmapData>)> make;
  } kinds[] = {
      {"copy pixels", [&](Ref<BitmapData> on) { return engine::make<CopyPixelsBrush>(1, 1, on, source, 3); }},
      {"transformation",
       [&](Ref<BitmapData> on) {
         return engine::make<TransformationBrush>(1, 1, on, std::vector<BrushSource>{source}, 3, 0, 0, false);
       }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    const auto on = make<BitmapData>(16, 16);
    const auto brush = kind.make(on);
    brush->setColor(0xFF0000);
    brush->drawPoint(8, 8);
    // Centred on (8, 8) the stamp covers 6 to 9 on both axes: row 6 comes from the white half, row
    // 9 from the black half, and (3, 3) lies outside.
    EXPECT_EQ(on->pixels().at(7, 6), red);
    EXPECT_EQ(on->pixels().at(7, 9), black);
    EXPECT_EQ(on->pixels().at(3, 3), clear);
  }
}

TEST_F(Brushes, EachTransformationStampAlongALineTurns44DegreesFurther) {
  EXPECT_NEAR(TransformationBrush::ADDED_ANGLE, 44 * std::numbers::pi / 180, 1e-15);
  // A bar, so that a turn shows.
  const auto bar = filled(9, 3, 0xFFFFFFFF);
  // Every run gets a fresh bitmap and brush, so the only thing carried from one run to the next is
  // the static angle, which the callers set themselves.
  const auto draw = [&](const std::function<void(TransformationBrush&)>& act) {
    const auto on = make<BitmapData>(48, 24);
    TransformationBrush brush(1, 1, on, {bar}, 10, 0, 0, true);
    brush.setColor(0x336699);
    act(brush);
    return on->pixels().data;
  };
  const double start = 0.3;
  DrawingBase::cachedAngle = start;
  // Two stamps, at (24, 12) and (34, 12).
  const auto line = draw([](TransformationBrush& brush) { brush.drawLine(34, 12, 14, 12); });
  EXPECT_NEAR(DrawingBase::cachedAngle, start + 2 * TransformationBrush::ADDED_ANGLE, 1e-12) << "not wrapped";
  // Rebuilds the line's two stamps one by one, with both angles set by hand.
  const auto stampAt = [&](double second) {
    return draw([&](TransformationBrush& brush) {
      DrawingBase::cachedAngle = start;
      brush.drawPoint(24, 12);
      // Set outright, so whatever the first stamp left in the static does not matter.
      DrawingBase::cachedAngle = second;
      brush.drawPoint(34, 12);
    });
  };
  EXPECT_EQ(stampAt(start + TransformationBrush::ADDED_ANGLE), line)
      << "the same settings and angle draw the same pixels";
  // The counterpart to the check above: with both stamps at the same angle the pixels must differ,
  // or the equality would prove nothing about turning.
  EXPECT_NE(stampAt(start), line) << "the second stamp turned";
}

TEST_F(Brushes, ATransformationStampPicksItsSourceAndScaleAddition) {
  // Two sources, told apart by their size; scales added from 1 to 3.
  TransformationBrush brush(1, 1, surface, {filled(2, 2, 0xFFFFFFFF), filled(6, 4, 0xFFFFFFFF)}, 3, 1, 3,
                            false);
  // A draw for the addition, then one for the source.
  Random::current().queue({0.5, 0.75});
  // 0.5 between 1 and 3 adds 2, for a scale of 3, and 0.75 of two sources picks the second: 6 x 4
  // becomes 18 x 12, from (16 - 9, 16 - 6).
  brush.drawPoint(16, 16);
  EXPECT_EQ(drawnBox(*surface), (Rect{7, 10, 18, 12})) << "the second source at 1 + 2";
  // Wiped so that the next box holds the next stamp alone.
  surface->fillRect({0, 0, 32, 32}, 0);
  Random::current().queue({0, 0.25});
  // 0 adds the lower end, 1, for a scale of 2, and 0.25 picks the first source: 2 x 2 becomes 4 x
  // 4.
  brush.drawPoint(16, 16);
  EXPECT_EQ(drawnBox(*surface), (Rect{14, 14, 4, 4})) << "the first at 1 + 1";

  // Without an addition only the source is drawn at random.
  surface->fillRect({0, 0, 32, 32}, 0);
  TransformationBrush plain(1, 1, surface, {filled(2, 2, 0xFFFFFFFF), filled(6, 4, 0xFFFFFFFF)}, 3, 0, 0,
                            false);
  // If the addition took a draw here too, it would use up the 0.5, and the 0.0 would pick the
  // small source for the first stamp.
  Random::current().queue({0.5, 0.0});
  plain.drawPoint(16, 16);
  EXPECT_EQ(drawnBox(*surface), (Rect{13, 14, 6, 4}));
  surface->fillRect({0, 0, 32, 32}, 0);
  plain.drawPoint(16, 16);
  EXPECT_EQ(drawnBox(*surface), (Rect{15, 15, 2, 2})) << "the second draw went to the next stamp";

  // One null of each kind a source can be; it is enough that the line below returns.
  TransformationBrush none(1, 1, surface, {Ref<BitmapData>(), Ref<DisplayObject>()}, 3, 0, 0, false);
  none.drawLine(30, 30, 0, 0);  // sources with nothing to draw stamp nothing
}

TEST_F(Brushes, TheEraseBrushClearsWhatItsShapeCoversWhateverTheColourAndAlpha) {
  // The centre of the shape's bounds lands on (10, 10), whatever its own origin: bounds of 5, 7,
  // 4, 2 have their centre at (7, 8) and clear from (8, 9). Scale and fit multiply the size, so 4
  // px at a fit of 1.5 clear 6, from 7 to 13.
  const struct {
    const char* what;
    Rect shape;
    double shapeAlpha, scale, fit;
    Rect cleared;
    std::uint8_t left;  // the alpha left where it erases
  } cases[] = {
      {"around its origin", {-2, -2, 4, 4}, 1, 1, 1, {8, 8, 4, 4}, 0},
      {"scaled", {-2, -2, 4, 4}, 1, 2, 1, {6, 6, 8, 8}, 0},
      {"fitted", {-2, -2, 4, 4}, 1, 1, 1.5, {7, 7, 6, 6}, 0},
      {"half transparent", {-2, -2, 4, 4}, 0.5, 1, 1, {8, 8, 4, 4}, 127},
      {"off its origin, by the centre of its bounds", {5, 7, 4, 2}, 1, 1, 1, {8, 9, 4, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Opaque blue all over, so both a missed pixel and a trace of the brush's red would show.
    const auto on = filled(20, 20, 0xFF0000FF);
    const auto shape = make<classic::Shape>();
    shape->fillRect(c.shape, 0x44DD44, c.shapeAlpha);
    EraseBrush brush(1, c.fit, 3, on, shape);
    brush.setColor(0xFF0000);
    brush.setAlpha(0.2);
    brush.setScale(c.scale);
    brush.drawPoint(10, 10);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        // Tests the pixel's centre, so a pixel that only touches the edge of the box is not
        // counted as inside.
        const bool inside = c.cleared.contains({x + 0.5, y + 0.5});
        // Only the alpha may change: the expected colour stays 0, 0, 255 even where nothing is
        // left of it.
        ASSERT_EQ(on->pixels().at(x, y), (inside ? Rgba{0, 0, 255, c.left} : blue)) << x << ", " << y;
      }
    }
  }
}

TEST_F(Brushes, NothingIsAllocatedPerStamp) {
  const auto circle = make<classic::Shape>();
  circle->fillRoundRect({-6, -6, 12, 12}, 6, 0xFFFFFF);
  const auto dot = filled(10, 10, 0xFFFFFFFF);
  const auto on = make<BitmapData>(256, 256);
  CopyPixelsBrush copy(1, 1, on, dot, 3);
  TransformationBrush turn(1, 1, on, {dot, filled(4, 12, 0xFFFFFFFF)}, 3, 0.1, 0.5, true);
  EraseBrush erase(1, 1, 3, on, circle);
  const auto strokes = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // x stays within 20 to 219 and y within 20 to 229, so with the 9 px added every segment lies
      // inside the 256 px bitmap.
      const double x = 20 + i % 200, y = 20 + i * 7 % 210;
      // Alternates so that the copy brush has to re-colour its stamp for every segment.
      copy.setColor(i % 2 ? 0xFF0000 : 0x00FF00);
      copy.drawLine(x + 9, y, x, y);
      turn.drawLine(x, y + 9, x, y);
      erase.drawLine(x + 9, y + 9, x, y);
    }
  };
  // Warms up first: stamps and textures made once, on first use, must exist before the counts are
  // taken.
  strokes(3);
  driver.advanceFrames();
  const Counters before = driver.runtime().counters();
  const TextureCounts textures = textureCounts();
  const auto stamp = copy.cachedData();
  strokes(334);  // three stamps a segment: over 1,000 for each brush
  driver.advanceFrames();
  EXPECT_EQ(copy.cachedData(), stamp) << "re-coloured, never made again";
  EXPECT_EQ(driver.runtime().counters().objects, before.objects);
  EXPECT_EQ(textureCounts().textures, textures.textures);
  EXPECT_EQ(textureCounts().pixelMegabytes, textures.pixelMegabytes);
}

// The three as the board uses them: the built-in dot in ink, the streak in red, turning, and a circle erasing
// across both.
TEST_F(Brushes, StrokesOfTheBuiltInPicturesLookLikeTheirGoldenPicture) {
  const auto paper = filled(320, 160, 0xFFF3E7C9);
  CopyPixelsBrush ink(1, 1, paper, BrushAssets::brush1(), 3);
  ink.setColor(0x202020);
  TransformationBrush streak(1, 1, paper, {BrushAssets::light()}, 6, 0, 0, true);
  streak.setColor(0xB23A2E);
  const auto circle = make<classic::Shape>();
  circle->fillRoundRect({-8, -8, 16, 16}, 8, 0xFFFFFF);
  EraseBrush eraser(1, 1, 3, paper, circle);
  const auto stroke = [](BrushBase& brush, double y, double scale) {
    brush.setScale(scale);
    Point prev{20, y};
    // Segments do not stamp their start, so the very first point needs a stamp of its own.
    brush.drawPoint(prev.x, prev.y);
    for (int i = 1; i <= 28; ++i) {
      const Point curr{20 + i * 10.0, y + 18 * std::sin(i * 0.45)};
      brush.drawLine(curr.x, curr.y, prev.x, prev.y);
      prev = curr;
    }
  };
  stroke(ink, 40, 1);
  ink.setAlpha(0.5);
  stroke(ink, 78, 0.6);
  // Other tests in the same run move this static, and the picture must not depend on which ran
  // before.
  DrawingBase::cachedAngle = 0;
  stroke(streak, 120, 1.5);
  // Runs from y = 10 down to 150 at x = 160, across all three strokes.
  eraser.drawLine(160, 150, 160, 10);
  expectGolden(paper->pixels(), "software", 2, 0.002, "brushes");

  for (const auto& [picture, size] :
       {std::pair{BrushAssets::brush1(), Size{20, 20}}, std::pair{BrushAssets::light(), Size{24, 8}},
        std::pair{BrushAssets::eraser(), Size{64, 40}}}) {
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ((Size{int(picture->width()), int(picture->height())}), size);
  }
}

}  // namespace
}  // namespace app
