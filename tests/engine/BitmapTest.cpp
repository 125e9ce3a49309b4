/*
 * Checks drawing into bitmaps and showing them, from single blended pixels up to whole frames.
 * Small helpers build bitmaps and shapes whose results can be worked out by hand, while one richer
 * subtree is compared with a golden picture under several renderers and then with what the screen
 * shows. Other tests set two ways of drawing the same thing against each other, or read counters
 * before and after to show that uploads, pictures and objects are not made needlessly. The last
 * ones cover stage quality and dragging by touch.
 */
#include <random>

#include "engine/assets/ImageCodec.h"
#include "engine/classic/Classic.h"
#include "engine/classic/NativeStage.h"
#include "engine/display/Rasterizer.h"
#include "engine/render/Screen.h"
#include "tests/Support.h"

namespace engine {
namespace {

using classic::Bitmap;
using classic::BitmapBlend;
using classic::BitmapData;
using classic::BlurFilter;
using classic::ColorTransform;

constexpr Rgba clear{}, red = Rgba::of(0xFF0000), blue = Rgba::of(0x0000FF), white = Rgba::of(0xFFFFFF);

// A bitmap whose every pixel is `color`.
Ref<BitmapData> filled(int width, int height, Rgba color) {
  const auto bitmap = make<BitmapData>(width, height);
  // The colour is packed with alpha on top: half-opaque blue becomes 0x800000FF. Alpha is widened
  // to unsigned before the shift, since 0xFF shifted by 24 does not fit a signed int.
  bitmap->fillRect({0, 0, static_cast<double>(width), static_cast<double>(height)},
                   std::uint32_t{color.a} << 24 | color.r << 16 | color.g << 8 | color.b);
  return bitmap;
}

Ref<Quad> quad(const Rect& rect, std::uint32_t color, double alpha = 1) {
  auto shape = make<Quad>(rect.width, rect.height, color);
  shape->setPosition(rect.x, rect.y);
  shape->setAlpha(alpha);
  return shape;
}

// Within a level of rounding on each channel.
MATCHER_P(NearColor, expected, "is near " + ::testing::PrintToString(expected)) {
  return std::abs(arg.r - expected.r) <= 1 && std::abs(arg.g - expected.g) <= 1 &&
         std::abs(arg.b - expected.b) <= 1 && std::abs(arg.a - expected.a) <= 1;
}

TEST(BitmapData, BlendsAndCopiesPixelsAsEachModeSays) {
  // Two squares overlapping on the middle pixel of three.
  const auto pair = [](std::uint32_t color, double alpha) {
    auto group = make<Sprite>();
    group->addChild(quad({0, 0, 2, 1}, color, alpha));
    group->addChild(quad({1, 0, 2, 1}, color, alpha));
    return group;
  };
  const ColorTransform halfAlpha{.alphaMultiplier = 0.5};
  // Colours are stored without alpha multiplied in. Red at half alpha twice over nothing gives
  // alpha 128, then 128 + 64 = 192, with red still 255. Over opaque blue, red goes 128, then 191.
  // Erasing at half twice leaves 127, then 63. A layer is flattened before the alpha is applied,
  // so its overlap stays at 128.
  const struct {
    const char* what;
    Rgba under;
    std::function<void(BitmapData&)> act;
    std::array<Rgba, 3> expected;
  } cases[] = {
      {"normal over transparent keeps plain colours",
       clear,
       [&](BitmapData& b) { b.draw(*pair(0xFF0000, 0.5)); },
       {Rgba{255, 0, 0, 128}, Rgba{255, 0, 0, 192}, Rgba{255, 0, 0, 128}}},
      {"normal over opaque mixes",
       blue,
       [&](BitmapData& b) { b.draw(*pair(0xFF0000, 0.5)); },
       {Rgba{128, 0, 127, 255}, Rgba{191, 0, 64, 255}, Rgba{128, 0, 127, 255}}},
      {"the multipliers tint each part",
       clear,
       [&](BitmapData& b) { b.draw(*pair(0xFFFFFF, 1), {}, {.redMultiplier = 0, .alphaMultiplier = 0.5}); },
       {Rgba{0, 255, 255, 128}, Rgba{0, 255, 255, 192}, Rgba{0, 255, 255, 128}}},
      {"the multipliers' alpha lets a part under an opaque one show",
       clear,
       [&](BitmapData& b) {
         // Each part is halved by itself, so in the middle red weighs 0.5 and the blue beneath
         // 0.25. Divided by the total of 0.75, that is 170 and 85, at alpha 192.
         auto group = make<Sprite>();
         group->addChild(quad({1, 0, 1, 1}, 0x0000FF));
         group->addChild(quad({0, 0, 3, 1}, 0xFF0000));
         b.draw(*group, {}, halfAlpha);
       },
       {Rgba{255, 0, 0, 128}, Rgba{170, 0, 85, 192}, Rgba{255, 0, 0, 128}}},
      {"a layer takes the alpha once where parts overlap",
       clear,
       [&](BitmapData& b) { b.draw(*pair(0xFF0000, 1), {}, halfAlpha, BitmapBlend::Layer); },
       {Rgba{255, 0, 0, 128}, Rgba{255, 0, 0, 128}, Rgba{255, 0, 0, 128}}},
      {"erase takes away alpha by the source's",
       red,
       [&](BitmapData& b) { b.draw(*pair(0x00FF00, 0.5), {}, {}, BitmapBlend::Erase); },
       {Rgba{255, 0, 0, 127}, Rgba{255, 0, 0, 63}, Rgba{255, 0, 0, 127}}},
      {"erase with an opaque source clears, the source's own place left out",
       red,
       [&](BitmapData& b) {
         // The matrix moves the square to the middle pixel. Erasing uses the source's alpha and
         // not its black, and the cleared pixel keeps its red.
         b.draw(*quad({0, 0, 1, 1}, 0), {1, 0, 0, 1, 1, 0}, {}, BitmapBlend::Erase);
       },
       {red, Rgba{255, 0, 0, 0}, red}},
      {"a bitmap drawn through a matrix",
       clear,
       [&](BitmapData& b) {
         b.draw(*filled(1, 1, blue), {2, 0, 0, 1, 1, 0});
       },
       {clear, blue, blue}},
      {"copied pixels replace, alpha and all",
       red,
       [&](BitmapData& b) {
         // The target 1.7 counts as pixel 1, so the two copied columns land on pixels 1 and 2.
         // Their alpha of 128 replaces the 255 beneath.
         b.copyPixels(*filled(4, 4, Rgba::of(0x0000FF, 0.5)), {1, 1, 2, 1}, {1.7, 0});
       },
       {red, Rgba{0, 0, 255, 128}, Rgba{0, 0, 255, 128}}},
      {"copied pixels with alpha merged blend",
       red,
       [&](BitmapData& b) {
         // Placed at (2, -3), the source meets the bitmap only where its row 3, column 0 falls on
         // pixel 2; the rest is cut away.
         b.copyPixels(*filled(4, 4, Rgba::of(0x0000FF, 0.5)), {0, 0, 4, 4}, {2, -3}, true);
       },
       {red, red, Rgba{127, 0, 128, 255}}},
      {"a copy is cut to both pictures",
       clear,
       [&](BitmapData& b) {
         // The source's first pixel lies 5 right and 5 down within the rectangle, so it lands at
         // (-4 + 5, -5 + 5) = (1, 0). The empty margin must shift the target, not just shrink the
         // copy.
         b.copyPixels(*filled(2, 1, blue), {-5, -5, 10, 10}, {-4, -5});
       },
       {clear, blue, blue}},
      {"a filled rectangle blends nothing",
       red,
       [&](BitmapData& b) {
         // Edges at 0.5 and 1.7 fill pixel 0 alone, and the height of 9 is cut to the one row. The
         // alpha of 64 replaces the old one.
         b.fillRect({0.5, 0, 1.2, 9}, 0x4000FF00);
       },
       {Rgba{0, 255, 0, 64}, red, red}},
  };
  for (const auto& c : cases) {
    const auto bitmap = filled(3, 1, c.under);
    c.act(*bitmap);
    EXPECT_THAT(bitmap->pixels().data,
                ElementsAre(NearColor(c.expected[0]), NearColor(c.expected[1]), NearColor(c.expected[2])))
        << c.what;
  }
}

TEST(Rasterizer, AnUprightQuadFillsWhatItsTwoTrianglesWould) {
  Pixels texels(5, 3);
  for (std::size_t i = 0; i < texels.data.size(); ++i)
    texels.data[i] = Rgba::of(0x3F1D7B * (i + 1), 0.2 + i * 0.05);
  const auto texture = Texture::fromPixels(std::move(texels));
  // A fixed seed repeats the same rounds, so a failing round number can be run again.
  std::mt19937 random(7);
  const auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution(from, to)(random);
  };
  for (int round = 0; round < 200; ++round) {
    float left = static_cast<float>(uniform(-4, 20)), top = static_cast<float>(uniform(-4, 20));
    float right = left + static_cast<float>(uniform(0.2, 14)),
          bottom = top + static_cast<float>(uniform(0.2, 14));
    // Mirrored pictures too.
    if (round % 5 == 1) std::swap(left, right);
    if (round % 7 == 2) std::swap(top, bottom);
    const Rgba color = Rgba::of(0xFFC080, uniform(0.3, 1));
    const float u0 = static_cast<float>(uniform(0, 0.5)), u1 = static_cast<float>(uniform(0.5, 1));
    Batch batch;
    // Texture, smoothing, the rasterizer's flag and the two mirrorings follow the round's
    // remainders by 3, 2, 4, 5 and 7. These fall out of step, so the 200 rounds meet many
    // combinations.
    batch.source = round % 3 ? &texture->source() : nullptr;
    batch.smooth = round % 2;
    batch.vertices = {{left, top, color, u0, 0},
                      {right, top, color, u1, 0},
                      {left, bottom, color, u0, 1},
                      {right, bottom, color, u1, 1}};
    // Smaller than the 24 by 24 picture and often crossed by the quads, so cutting at the edges is
    // compared too.
    const Rect clip{2, 1, 16, 18};
    Pixels quad(24, 24, Rgba::of(0x204060, 0.5)), triangles = quad;
    batch.indices = {0, 1, 2, 1, 2, 3};
    rasterize(quad, batch, clip, {round % 4 < 2});
    batch.indices = {0, 1, 2, 2, 1, 3};  // the same triangles, not as a strip
    rasterize(triangles, batch, clip, {round % 4 < 2});
    // Equality is exact: both ways must agree on edge coverage, sampling and rounding, or the
    // picture would depend on the order of the indices.
    ASSERT_EQ(quad.data, triangles.data) << "round " << round;
  }
}

TEST(BitmapData, ACloneIsItsOwnAndADisposedBitmapChangesNothing) {
  const auto original = filled(2, 2, red);
  const auto copy = original->clone();
  copy->fillRect({0, 0, 1, 1}, 0xFF0000FF);
  EXPECT_EQ(original->pixels().at(0, 0), red);
  EXPECT_EQ(copy->pixels().at(0, 0), blue);
  EXPECT_EQ(copy->pixels().at(1, 1), red);

  // From here the disposed bitmap is used as target, as source and for cloning. None of these may
  // bring pixels back or alter the living copy.
  original->dispose();
  original->draw(*quad({0, 0, 2, 2}, 0xFFFFFF));
  original->copyPixels(*copy, {0, 0, 2, 2}, {});
  copy->copyPixels(*original, {0, 0, 2, 2}, {});
  EXPECT_TRUE(original->pixels().empty());
  EXPECT_EQ(copy->pixels().at(1, 1), red);
  EXPECT_TRUE(original->clone()->pixels().empty());
}

TEST(BitmapData, ARowRangeUpdateKeepsTheOpacityTrue) {
  const auto bitmap = filled(4, 4, red);
  // The reference is taken once and read after every step, so updates have to show in this same
  // source.
  const TextureSource& source = bitmap->texture()->source();
  // The steps build on one another, and opaqueRows counts from its first row up to, but not
  // including, its second. One translucent pixel in row 2 leaves rows 0 and 1, though row 3 is
  // opaque too. Refilling row 2 restores all four, a hole in row 3 gives {0, 3}, and clearing row
  // 1 leaves {0, 1}.
  const struct {
    Rect rect;
    std::uint32_t color;
    bool opaque;
    std::pair<int, int> opaqueRows;
  } steps[] = {
      {{0, 2, 1, 1}, 0x80FF0000, false, {0, 2}},
      {{0, 0, 4, 1}, 0xFF00FF00, false, {0, 2}},
      {{0, 2, 4, 1}, 0xFF00FF00, true, {0, 4}},
      {{3, 3, 1, 1}, 0, false, {0, 3}},
      {{0, 1, 4, 1}, 0, false, {0, 1}},
  };
  ASSERT_TRUE(source.opaque());
  for (const auto& step : steps) {
    bitmap->fillRect(step.rect, step.color);
    EXPECT_EQ(source.opaque(), step.opaque) << step.rect.y << " " << step.color;
    EXPECT_EQ(source.opaqueRows(), step.opaqueRows) << step.rect.y << " " << step.color;
    // Clearing pixels leaves the bounds of those shown as they were.
    EXPECT_EQ(source.shownTexels().right, 3);
  }
}

// A turned, scaled, tinted and smoothed subtree: a picture, a shape and a blurred square.
Ref<BitmapData> drawSampler() {
  // The tests that draw this tree share one golden picture, so a change to a number here calls for
  // a new one. The checkerboard mixes opaque and translucent texels, and the ground is a quarter
  // opaque, so errors in alpha show as well as errors in colour.
  Pixels texels(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) texels.at(x, y) = (x + y) % 2 ? Rgba::of(0xFFE040) : Rgba::of(0x2040C0, 0.6);
  }
  const auto tree = make<Sprite>();
  const auto picture = tree->addChild(make<Image>(Texture::fromPixels(std::move(texels))));
  picture->setRotation(0.4);
  picture->setScale(3);
  picture->setPosition(12, 2);
  const auto ring = tree->addChild(make<classic::Shape>());
  ring->strokeRoundRect({2, 20, 16, 16}, 8, 3, 0x30A030, 0.8);
  const auto square = tree->addChild(quad({24, 22, 8, 8}, 0xC02020));
  square->setFilter(std::make_shared<BlurFilter>(2, 2, 1));
  const auto bitmap = filled(48, 48, Rgba::of(0xFFFFFF, 0.25));
  bitmap->draw(*tree, {1.3, 0, 0, 1.2, 2.5, 1.5}, {.greenMultiplier = 0.8, .alphaMultiplier = 0.9},
               BitmapBlend::Normal, true);
  return bitmap;
}

// To accept a new look, copy the saved picture over the golden one.
void expectGoldenBitmap(const Pixels& pixels, const std::string& run) {
  // A missing or unreadable golden file becomes an empty picture. The comparison then fails and
  // the new picture is saved, ready to be looked at and accepted.
  const auto golden =
      decodeImage(readFile(SOURCE_DIR "/tests/golden/bitmap.png").value_or(""), "golden").value_or(Pixels());
  if (golden.width == pixels.width && golden.height == pixels.height && golden.data == pixels.data) return;
  const std::string file = BUILD_DIR "/bitmap-" + run + ".png";
  savePng(pixels, file);
  ADD_FAILURE() << "the bitmap differs from its golden picture; see " << file;
}

// The bitmap over black, as a screen shows it.
Pixels overBlack(const Pixels& pixels) {
  // This black is opaque, unlike a default Rgba, so the blended result is opaque as well.
  Pixels shown(pixels.width, pixels.height, Rgba::of(0));
  for (std::size_t i = 0; i < pixels.data.size(); ++i) blendOver(shown.data[i], pixels.data[i]);
  return shown;
}

void expectShownAsItIs(Driver& driver, const Ref<BitmapData>& bitmap, int tolerance) {
  driver.nativeStage().addChild(make<Bitmap>(bitmap));
  // The bitmap sits unscaled at the stage's corner, so screen and bitmap pixels match one to one.
  // The loops cover only the bitmap's area, and alpha is left out. The bitmap stays on the stage,
  // so each use needs a fresh driver.
  const Pixels shot = driver.screenshot(), expected = overBlack(bitmap->pixels());
  int worst = 0;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const Rgba a = shot.at(x, y), b = expected.at(x, y);
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  }
  EXPECT_LE(worst, tolerance);
}

TEST(BitmapData, ADrawOfASubtreeLooksLikeItsGoldenPictureWithOrWithoutARenderer) {
  for (const auto renderer : {RendererKind::None, RendererKind::Software}) {
    // The driver is made before the sampler so that the drawing happens under that renderer. The
    // bitmap must match the golden picture exactly; only the screen may differ by a level.
    Driver driver({.size = {64, 64}, .renderer = renderer});
    const auto bitmap = drawSampler();
    expectGoldenBitmap(bitmap->pixels(), renderer == RendererKind::None ? "none" : "software");
    expectShownAsItIs(driver, bitmap, 1);
  }
}

TEST(OpenGL, ABitmapIsDrawnAsWithoutARendererAndShownAsItIs) {
  Driver driver({.size = {64, 64}, .renderer = RendererKind::OpenGL});
  const auto bitmap = drawSampler();
  expectGoldenBitmap(bitmap->pixels(), "opengl");
  expectShownAsItIs(driver, bitmap, 1);
}

TEST(OpenGL, OnlyTheRowsChangedAreUploadedOnceAFrame) {
  Driver driver({.size = {64, 64}, .renderer = RendererKind::OpenGL});
  const auto bitmap = make<BitmapData>(64, 64);
  // A wholly clear bitmap is not drawn, so it would go up whole at its first change: one pixel shows it.
  bitmap->fillRect({63, 63, 1, 1}, 0xFF0000FF);
  driver.nativeStage().addChild(make<Bitmap>(bitmap));
  // The first showing uploads the whole texture, so the counts below are taken after it.
  driver.advanceFrames();
  const std::int64_t uploads = textureUploads(), drawn = driver.runtime().framesDrawn();
  const RowUpdates start = textureRowUpdates();
  // The five draws cover rows 10 to 19 and the fill adds rows 30 and 31. They go up together as
  // one span, 10 to 31, with the untouched rows between: 22 rows in a single update. The second
  // frame then has nothing to send.
  for (int i = 0; i < 5; ++i) bitmap->draw(*quad({0, 0, 4, 2}, 0xFF0000), {1, 0, 0, 1, 10, 10 + i * 2.0});
  bitmap->fillRect({0, 30, 1, 2}, 0xFF00FF00);
  driver.advanceFrames();
  driver.advanceFrames();
  const RowUpdates after = textureRowUpdates();
  EXPECT_EQ(after.updates - start.updates, 1);
  EXPECT_EQ(after.rows - start.rows, 22) << "rows 10 to 31";
  EXPECT_EQ(textureUploads(), uploads) << "no new copy";
  EXPECT_EQ(driver.runtime().framesDrawn() - drawn, 1) << "the change shows, and then the screen is still";
  EXPECT_EQ(driver.screenshot().at(11, 17), red);
  EXPECT_EQ(driver.screenshot().at(0, 31), Rgba::of(0x00FF00));
}

TEST(BitmapData, NothingIsAllocatedForADraw) {
  Driver driver({.size = {256, 256}, .renderer = RendererKind::Software});
  const auto surface = make<BitmapData>(256, 256);
  driver.nativeStage().addChild(make<Bitmap>(surface));
  const auto blur = std::make_shared<BlurFilter>(2, 2, 1);
  const auto holder = make<Sprite>();
  const auto dab =
      holder->addChild(make<Image>(Texture::fromPixels(Pixels(40, 40, Rgba::of(0x202020, 0.8)))));
  dab->setFilter(blur);
  dab->setAlpha(0.3);
  dab->setPivot(20, 20);
  const auto eraser = make<classic::Shape>();
  eraser->fillRoundRect({-10, -10, 20, 20}, 10, 0x44DD44);
  eraser->setCacheAsBitmap(true);
  const auto stamp = filled(8, 8, red);
  const auto drawAll = [&](int i) {
    dab->setPosition(20 + i % 200, 20 + i % 190);
    // The scale cycles through 0.5, 0.7 and 0.9, which gives the three blurred pictures counted at
    // the end.
    dab->setScale(0.5 + i % 3 * 0.2);
    surface->draw(*holder);
    surface->draw(*eraser, {2.8, 0, 0, 2.8, 100.0 + i % 50, 100}, {}, BitmapBlend::Erase);
    surface->copyPixels(*stamp, {0, 0, 8, 8}, {i % 240 + 0.5, 3}, true);
    surface->draw(*stamp, {std::cos(i), std::sin(i), -std::sin(i), std::cos(i), 128, 128},
                  {.redMultiplier = 0.5}, BitmapBlend::Normal, true);
  };
  // Ten rounds meet all three sizes, and the frame after them shows the surface, so what is made
  // once exists before the first count.
  for (int i = 0; i < 10; ++i) drawAll(i);
  driver.advanceFrames();
  const Counters before = driver.runtime().counters();
  for (int i = 0; i < 1000; ++i) drawAll(i);
  driver.advanceFrames();
  const Counters after = driver.runtime().counters();
  EXPECT_EQ(after.objects, before.objects);
  EXPECT_EQ(after.textures.textures, before.textures.textures);
  EXPECT_EQ(after.textures.pixelMegabytes, before.textures.pixelMegabytes);
  EXPECT_EQ(blur->picturesMade(), 3) << "one blurred dab for each of its sizes";
}

TEST(BlurFilter, BlursAlikeOnTheScreenAndInABitmapAndOncePerSize) {
  Driver driver({.size = {16, 16}, .renderer = RendererKind::Software});
  const auto blur = std::make_shared<BlurFilter>(2, 2, 1);
  const auto square = quad({4, 4, 4, 4}, 0xFFFFFF);
  square->setFilter(blur);
  const auto holder = make<Sprite>();
  holder->addChild(square);
  const auto bitmap = make<BitmapData>(16, 16);
  bitmap->draw(*holder);
  std::vector<int> across;
  for (int x = 2; x < 10; ++x) across.push_back(bitmap->pixels().at(x, 6).a);
  // A box two wide, centred on a pixel, takes half of each neighbour: weights 1/4, 1/2, 1/4. With
  // the square on columns 4 to 7, column 3 gets 255 / 4 = 64, column 4 gets 191, and column 5 is
  // full. The corner takes a quarter of a quarter, 16.
  EXPECT_THAT(across, ElementsAre(0, 64, 191, 255, 255, 191, 64, 0)) << "a box of two pixels, centred";
  EXPECT_EQ(bitmap->pixels().at(6, 3).a, 64);
  EXPECT_EQ(bitmap->pixels().at(3, 3).a, 16) << "the corner, blurred both ways";
  EXPECT_EQ(bitmap->pixels().at(6, 6), white) << "no dark fringe";

  driver.nativeStage().addChild(holder);
  const Pixels shot = driver.screenshot();
  // White over a black screen has a red channel equal to its alpha, so the bitmap's alphas serve
  // as the expected values.
  for (int x = 2; x < 10; ++x) EXPECT_EQ(shot.at(x, 6).r, across[x - 2]) << x;

  // Moved by whole and by parts of pixels, it is the same picture.
  for (const double x : {4.0, 5.0, 5.3, 7.2}) {
    square->setX(x);
    bitmap->draw(*holder);
  }
  EXPECT_EQ(blur->picturesMade(), 1);
  square->setScale(1.5);
  bitmap->draw(*holder);
  square->setColor(0xFF0000);
  bitmap->draw(*holder);
  EXPECT_EQ(blur->picturesMade(), 3) << "a new size, then a new colour";
}

TEST(ClassicShape, CachedAsABitmapItIsMadeAgainOnlyWhenItChanges) {
  Driver driver({.size = {64, 64}, .renderer = RendererKind::Software});
  const auto circle = driver.nativeStage().addChild(make<classic::Shape>());
  circle->fillRoundRect({-10, -10, 20, 20}, 10, 0x44DD44);
  circle->setPosition(20, 20);
  const Pixels plain = driver.screenshot();
  circle->setCacheAsBitmap(true);
  EXPECT_TRUE(circle->cacheAsBitmap());
  EXPECT_EQ(driver.screenshot().data, plain.data) << "at a whole pixel, the picture is the shape";

  const auto surface = filled(64, 64, red);
  // The matrix stands in for the circle's own position of (20, 20), so its centre is at (32, 32).
  // The radius 10 grows to 28: 27 pixels up is erased and 29 is not. At (10, 10) the distance is
  // about 31, so red remains there.
  surface->draw(*circle, {2.8, 0, 0, 2.8, 32, 32}, {}, BitmapBlend::Erase);
  EXPECT_EQ(surface->pixels().at(32, 32).a, 0);
  EXPECT_EQ(surface->pixels().at(32, 32 - 27).a, 0) << "radius 28";
  EXPECT_EQ(surface->pixels().at(32, 32 - 29).a, 255);
  EXPECT_EQ(surface->pixels().at(10, 10).a, 255);

  circle->clear();
  circle->fillRect({0, 0, 4, 4}, 0x0000FF);
  // The pixel (22, 22) lies in the new square at (20, 20), so the kept picture has followed the
  // change of shape.
  EXPECT_EQ(driver.screenshot().at(22, 22), blue);
  circle->setCacheAsBitmap(false);
  EXPECT_EQ(circle->filter(), nullptr);
}

TEST(ClassicQuality, LowDrawsEveryScaledClassicPictureWithoutSmoothing) {
  Driver driver({.size = {64, 32}, .renderer = RendererKind::Software});
  Pixels halves(2, 1);
  halves.data = {red, blue};
  const auto texture = Texture::fromPixels(std::move(halves));
  const auto classicPicture = driver.nativeStage().addChild(make<Bitmap>(texture));
  classicPicture->setScale(16);
  const auto gpuPicture = driver.stage().addChild(make<Image>(texture));
  gpuPicture->setPosition(32, 0);
  gpuPicture->setScale(16);
  const auto isPlain = [](Rgba color) { return color == red || color == blue; };
  const struct {
    classic::StageQuality quality;
    bool classicPlain;
  } cases[] = {{classic::StageQuality::High, false}, {classic::StageQuality::Low, true}};
  for (const auto& c : cases) {
    const std::int64_t drawn = driver.runtime().framesDrawn();
    driver.nativeStage().setQuality(c.quality);
    const Pixels shot = driver.screenshot();
    // At sixteen times the size the two texels meet at column 16. Column 15 is therefore a mix
    // when smoothed and plain red or blue when not, while column 2 is red either way.
    EXPECT_EQ(isPlain(shot.at(15, 8)), c.classicPlain);
    EXPECT_FALSE(isPlain(shot.at(32 + 15, 8))) << "the GPU tree keeps its smoothing";
    EXPECT_EQ(shot.at(2, 8), red);
    driver.advanceFrames();
    EXPECT_EQ(driver.runtime().framesDrawn(), drawn) << "a headless run draws only screenshots";
  }
}

TEST(ClassicDrag, AnObjectFollowsAFingerByItsRegistrationPointUntilItLifts) {
  Driver driver({.size = {200, 200}});
  const auto parent = driver.nativeStage().addChild(make<Sprite>());
  // A screen point maps to ((x - 10) / 2, (y - 20) / 2) within this parent: (50, 60) becomes (20,
  // 20) and (70, 80) becomes (30, 30). The follower's pivot adds nothing, since its position is
  // that of the pivot.
  parent->setPosition(10, 20);
  parent->setScale(2);
  const auto follower = parent->addChild(quad({0, 0, 5, 5}, 0xFFFFFF));
  follower->setPivot(2, 2);
  classic::NativeStage& stage = driver.nativeStage();
  stage.addEventListener(TouchEvent::TOUCH, unowned([&](TouchEvent& event) {
                           if (const Touch* touch = event.getTouch(&stage, TouchPhase::Began);
                               touch && touch->id == 1)
                             stage.startDrag(follower, 1);
                         }));
  driver.press({50, 60}, 1);
  EXPECT_THAT(follower->position(), NearPoint(Point{20, 20})) << "at once, in its parent's points";
  driver.touch({{0, TouchPhase::Began, {100, 100}}, {1, TouchPhase::Moved, {70, 80}}});
  EXPECT_THAT(follower->position(), NearPoint(Point{30, 30})) << "another finger does not move it";
  driver.move({150, 150}, 0);
  EXPECT_THAT(follower->position(), NearPoint(Point{30, 30}));
  // The lift at (90, 100) would map to (40, 40), but lifting ends the drag without a last move.
  driver.release({90, 100}, 1);
  EXPECT_EQ(stage.dragged(), nullptr);
  EXPECT_THAT(follower->position(), NearPoint(Point{30, 30}));
  driver.release({150, 150}, 0);

  driver.press({50, 60}, 1);
  // The press has started a new drag through the listener. Once stopped, the move to (90, 60) must
  // not carry the object to (40, 20).
  stage.stopDrag();
  driver.move({90, 60}, 1);
  EXPECT_THAT(follower->position(), NearPoint(Point{20, 20}));
}

}  // namespace
}  // namespace engine
