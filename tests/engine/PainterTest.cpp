/*
 * Draws small stages through a Painter and checks what reaches its sink: which shapes are left out
 * as unseen, how the rest are joined into batches, and which batches are marked smooth or opaque.
 * Each test builds its scene on a Driver's stage and passes it to draw(), which returns the
 * batches together with the count of hidden shapes. Order matters in every scene, since later
 * children lie over earlier ones. The last test leaves the painter aside and checks when a
 * texture's source counts as opaque.
 */
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "tests/Support.h"

namespace engine {
namespace {

// Keeps a copy of each batch, so a test can examine them after the painter is gone.
struct Kept : Painter::Sink {
  void submit(const Batch& batch) override { batches.push_back(batch); }
  std::vector<Batch> batches;
};

struct Drawn {
  Kept sink;
  // Covers every reason for leaving a shape out: covered by others, clear, or outside its clip.
  int hidden = 0;
};

Drawn draw(const Stage& stage) {
  Drawn drawn;
  Painter painter(drawn.sink);
  // The same size as the stages in these tests, so the painter's own clip cuts nothing that lies
  // on the stage.
  painter.setClip({0, 0, 100, 100});
  stage.draw(painter, {}, 1);
  // Batches and count are read only after the flush, when all that was drawn has been handed on.
  painter.flush();
  drawn.hidden = painter.hiddenShapes();
  return drawn;
}

Ref<Texture> opaquePicture(int side) { return Texture::fromPixels(Pixels(side, side, Rgba::of(0x2060A0))); }

// The quad under test goes in first and spans x 10 to 50 and y 10 to 40. Each case then lays
// something over it; a count of 1 means the quad was dropped, 0 that it was drawn.
TEST(Painter, LeavesOutOnlyWhatCannotShow) {
  const struct {
    std::string what;
    std::function<void(Sprite&)> build;  // over a white quad at (10, 10, 40, 30)
    int hidden;
  } cases[] = {
      {"an opaque quad over it",
       [](Sprite& s) {
         addQuad(s, "", {10, 10, 40, 30});
       },
       1},
      {"an opaque picture over it",
       [](Sprite& s) { s.addChild(make<Image>(opaquePicture(64)))->setPosition(-2.5, 0.25); }, 1},
      {"an opaque quad a fraction off that still has every pixel's centre it has",
       [](Sprite& s) {
         // Covers x 10.4 to 50.4. The quad's pixel centres run from 10.5 to 49.5, so all of them
         // are still inside.
         addQuad(s, "", {10.4, 10, 40, 30});
       },
       1},
      {"two opaque quads that cover it together",
       [](Sprite& s) {
         addQuad(s, "", {0, 0, 30, 60});
         // Meets the first cover at x = 30 exactly. Neither hides the quad alone, so covers have
         // to be added up.
         addQuad(s, "", {30, 5, 30, 40});
       },
       1},
      {"two opaque quads that leave a column between them",
       [](Sprite& s) {
         addQuad(s, "", {0, 0, 30, 60});
         // The column from 30 to 31 stays open, and its centre at 30.5 shows the quad.
         addQuad(s, "", {31, 5, 30, 40});
       },
       0},
      {"nothing over it", [](Sprite&) {}, 0},
      {"an opaque quad that adds over it",
       [](Sprite& s) {
         addQuad(s, "", {0, 0, 60, 60})->setBlendMode(BlendMode::Add);
       },
       0},
      {"an opaque picture in an adding sprite over it",
       [](Sprite& s) {
         const auto adding = s.addChild(make<Sprite>());
         // The picture inside names no mode of its own, so it takes this one and adds, opaque
         // texels or not.
         adding->setBlendMode(BlendMode::Add);
         adding->addChild(make<Image>(opaquePicture(64)));
       },
       0},
      {"a translucent quad over it",
       [](Sprite& s) {
         addQuad(s, "", {0, 0, 60, 60})->setAlpha(0.99);
       },
       0},
      {"a picture with one clear pixel over it",
       [](Sprite& s) {
         Pixels pixels(64, 64, Rgba::of(0x2060A0));
         // This texel lands on pixel (30, 20), well inside the quad, which shows through there.
         pixels.at(30, 20).a = 0;
         s.addChild(make<Image>(Texture::fromPixels(pixels)));
       },
       0},
      {"a turned quad over it",
       [](Sprite& s) {
         // So slight a turn still covers the quad geometrically, yet a turned shape is not to
         // count as a cover.
         addQuad(s, "", {0, 0, 80, 80})->setRotation(0.01);
       },
       0},
      {"an opaque quad that leaves a pixel's centre uncovered",
       [](Sprite& s) {
         // Starts past the centre at 10.5, so the quad's first column remains visible.
         addQuad(s, "", {10.6, 10, 40, 30});
       },
       0},
      {"a cover that its clip cuts short",
       [](Sprite& s) {
         const auto clipped = s.addChild(make<Sprite>());
         // The clip ends at x = 49 while the quad reaches 50: the cover counts only as far as its
         // clip lets it show.
         clipped->setClipRect(Rect{0, 0, 49, 100});
         addQuad(*clipped, "", {0, 0, 100, 100});
       },
       0},
  };
  for (const auto& c : cases) {
    Driver driver({.size = {100, 100}});
    addQuad(driver.stage(), "", {10, 10, 40, 30}, 0xFF0000);
    c.build(driver.stage());
    EXPECT_EQ(draw(driver.stage()).hidden, c.hidden) << c.what;
  }
}

TEST(Painter, LeavesOutWhatIsClearOrOutsideItsClip) {
  Driver driver({.size = {100, 100}});
  // An alpha of 0.001 is about a quarter of one step in 255, too little to show.
  addQuad(driver.stage(), "", {10, 10, 40, 30})->setAlpha(0.001);
  const auto clipped = driver.stage().addChild(make<Sprite>());
  clipped->setClipRect(Rect{0, 0, 20, 20});
  addQuad(*clipped, "", {30, 30, 10, 10});
  // The only shape left to draw; its green tells it from the two that must be missing.
  addQuad(driver.stage(), "", {0, 0, 5, 5}, 0x00FF00);
  const Drawn drawn = draw(driver.stage());
  EXPECT_EQ(drawn.hidden, 2);
  ASSERT_EQ(drawn.sink.batches.size(), 1u);
  EXPECT_EQ(drawn.sink.batches[0].vertices[0].color, Rgba::of(0x00FF00));
}

TEST(Painter, PicturesOfOneAtlasAroundAHiddenShapeAreOneBatch) {
  Driver driver({.size = {100, 100}});
  const auto atlas = opaquePicture(8);
  const auto part = atlas->subTexture({"", {0, 0, 4, 4}, {}, false, {}});
  driver.stage().addChild(make<Image>(part))->setPosition(60, 60);
  addQuad(driver.stage(), "", {10, 10, 4, 4});
  // Opaque and 4 by 4, it covers the quad exactly. Were that quad still drawn, it would come
  // between two pictures that share a source.
  driver.stage().addChild(make<Image>(part))->setPosition(10, 10);
  const Drawn drawn = draw(driver.stage());
  EXPECT_EQ(drawn.hidden, 1);
  ASSERT_EQ(drawn.sink.batches.size(), 1u);
  // Two pictures of four vertices each.
  EXPECT_EQ(drawn.sink.batches[0].vertices.size(), 8u);
}

// Blending and smoothing cost every pixel they touch; they are left off where they would change nothing.
TEST(Painter, BlendsAndSmoothsOnlyWhereItShows) {
  // opaqueTexture chooses the texture to build; smooth and opaque are the marks expected on the
  // single batch.
  const struct {
    std::string what;
    std::function<void(Image&)> place;
    bool opaqueTexture, smooth, opaque;
  } cases[] = {
      {"texel for pixel", [](Image& i) { i.setPosition(3, 7); }, true, false, true},
      {"texel for pixel, mirrored",
       [](Image& i) {
         // Mirrored about x = 40, the 16 texels fall on the pixels from 24 to 40, still one to
         // one.
         i.setPosition(40, 7);
         i.setScaleX(-1);
       },
       true, false, true},
      {"texel for pixel, with clear texels", [](Image& i) { i.setPosition(3, 7); }, false, false, false},
      {"half a pixel off", [](Image& i) { i.setPosition(3.5, 7); }, true, true, true},
      {"enlarged", [](Image& i) { i.setScale(1.5); }, true, true, true},
      {"turned", [](Image& i) { i.setRotation(0.2); }, true, true, true},
      {"translucent", [](Image& i) { i.setAlpha(0.5); }, true, false, false},
      {"adding", [](Image& i) { i.setBlendMode(BlendMode::Add); }, true, false, false},
  };
  for (const auto& c : cases) {
    Driver driver({.size = {100, 100}});
    Pixels pixels(16, 16, Rgba::of(0x2060A0));
    // One texel that is not fully opaque is enough to make the whole picture need blending.
    if (!c.opaqueTexture) pixels.at(0, 0).a = 100;
    const auto image = driver.stage().addChild(make<Image>(Texture::fromPixels(pixels)));
    c.place(*image);
    const Drawn drawn = draw(driver.stage());
    ASSERT_EQ(drawn.sink.batches.size(), 1u) << c.what;
    EXPECT_EQ(drawn.sink.batches[0].smooth, c.smooth) << c.what;
    EXPECT_EQ(drawn.sink.batches[0].opaque, c.opaque) << c.what;
  }
}

// A child keeps its parent's mode unless it names its own; the top of the tree is normal.
TEST(Painter, SplitsBatchesByBlendMode) {
  Driver driver({.size = {100, 100}});
  const auto picture = opaquePicture(8);
  double x = 0;  // side by side, so that none covers another
  const auto place = [&](Sprite& parent, BlendMode mode) {
    const auto image = parent.addChild(make<Image>(picture));
    image->setBlendMode(mode);
    // Pictures are 8 wide and 10 apart.
    image->setX(x += 10);
  };
  place(driver.stage(), BlendMode::Auto);
  place(driver.stage(), BlendMode::Normal);
  const auto adding = driver.stage().addChild(make<Sprite>());
  adding->setBlendMode(BlendMode::Add);
  place(*adding, BlendMode::Auto);
  place(*adding, BlendMode::Add);
  place(*adding, BlendMode::Normal);
  place(driver.stage(), BlendMode::Auto);
  std::vector<std::pair<BlendMode, std::size_t>> batches;
  for (const Batch& batch : draw(driver.stage()).sink.batches)
    batches.emplace_back(batch.blend, batch.vertices.size());
  // The first two are normal. Auto and Add inside the adding sprite both add. The Normal in that
  // sprite joins the Auto after it on the stage, so leaving a parent does not by itself split a
  // batch.
  EXPECT_THAT(batches, ElementsAre(std::pair(BlendMode::Normal, 8u), std::pair(BlendMode::Add, 8u),
                                   std::pair(BlendMode::Normal, 8u)));
}

TEST(Texture, KnowsWhetherItIsOpaqueThroughout) {
  Pixels clear(4, 4, Rgba::of(0xFFFFFF));
  // One step below full alpha, in one pixel, already makes the texture not opaque.
  clear.at(3, 0).a = 254;
  EXPECT_TRUE(opaquePicture(4)->source().opaque());
  EXPECT_FALSE(Texture::fromPixels(clear)->source().opaque());
  EXPECT_FALSE(Texture::blank({4, 4})->source().opaque());

  // A picture from a file keeps what it knew once its pixels are let go of, and learns anew when they are
  // read again.
  Pixels reread = clear;
  // The reader hands back other pixels than the first ones, so the answer shows whether they were
  // looked at again. It refers to reread, which therefore has to outlive the picture.
  const auto picture =
      Texture::fromFile(Pixels(4, 4, Rgba::of(0xFFFFFF)), [&] { return std::optional(reread); });
  TextureSource& source = picture->source();
  source.dropPixels();
  EXPECT_TRUE(source.opaque());
  source.requirePixels();
  EXPECT_FALSE(source.opaque());
  const auto opaque = opaquePicture(4);
  opaque->dispose();
  EXPECT_FALSE(opaque->source().opaque());
}

}  // namespace
}  // namespace engine
