#include <random>

#include "engine/classic/Classic.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "tests/Support.h"

namespace engine {
namespace {

constexpr Size screen{160, 120};
constexpr long long screenPixels = screen.width * screen.height;

Ref<Texture> gradient(int side, std::uint8_t blue, std::uint8_t alpha = 255) {
  Pixels texels(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x)
      texels.at(x, y) = {std::uint8_t(x * 255 / side), std::uint8_t(y * 255 / side), blue, alpha};
  }
  return Texture::fromPixels(std::move(texels));
}

// Where the frame the renderer kept differs from the same trees drawn whole: none.
std::string differences(Driver& driver) {
  const Pixels kept = driver.runtime().lastFrameDrawn(), whole = driver.runtime().wholeFrame();
  if (kept.width != whole.width || kept.height != whole.height) return "the frames differ in size";
  int count = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < kept.height; ++y) {
    for (int x = 0; x < kept.width; ++x) {
      if (kept.at(x, y) == whole.at(x, y)) continue;
      if (count++ == 0) firstX = x, firstY = y;
    }
  }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ, the first at " + std::to_string(firstX) + ", " +
         std::to_string(firstY);
}

Renderer& renderer() { return *Screen::current().renderer(); }

// Runs a frame and draws it: a headless software screen draws only when asked. Whether it drew anything.
bool drawnFrame(Driver& driver, RendererKind kind) {
  const std::int64_t before = driver.runtime().framesDrawn();
  driver.advanceFrames();
  if (kind == RendererKind::Software) {
    driver.screenshot();
    return renderer().changedPixels() > 0;
  }
  return driver.runtime().framesDrawn() != before;
}

// The first frame of a screen. `GpuRenderer` draws it straight into the window, which would have the next
// drawn whole: a screenshot draws it into the kept frame too.
void firstFrame(Driver& driver, RendererKind kind) {
  drawnFrame(driver, kind);
  if (kind == RendererKind::OpenGL) driver.screenshot();
}

// Random crowds of pictures, quads, texts and bitmaps, turned, tinted, clipped, added, each frame changed in a
// few ways: every frame kept equals the whole drawing, and most frames draw only a part of the screen.
void expectRandomChangesKeptAsWhole(RendererKind kind) {
  Driver driver({.size = screen, .renderer = kind});
  std::mt19937 random(11);
  const auto uniform = [&](double from, double to) { return std::uniform_real_distribution(from, to)(random); };
  const auto chance = [&](double p) { return uniform(0, 1) < p; };
  const std::vector<Ref<Texture>> pictures{gradient(16, 90), gradient(8, 200, 160), gradient(32, 30)};
  const auto atlas = gradient(32, 140);
  const auto part = atlas->subTexture({"", {8, 8, 12, 10}, {}, false, {}});
  const auto bitmap = make<classic::BitmapData>(24, 24, 0x80FF8040u);
  const auto target = make<RenderTarget>(Size{20, 20}, 1.0);
  int partial = 0, drawn = 0;
  for (int scene = 0; scene < 6; ++scene) {
    Stage& stage = driver.stage();
    stage.removeChildren(true);
    std::vector<Ref<DisplayObject>> shapes;
    std::vector<Ref<Sprite>> groups{refTo(&stage)};
    const auto addShape = [&] {
      Sprite& parent = *groups[random() % groups.size()];
      Ref<DisplayObject> shape;
      switch (random() % 6) {
        case 0:
          shape = addQuad(parent, "", {0, 0, uniform(1, 50), uniform(1, 50)},
                          static_cast<std::uint32_t>(random() & 0xFFFFFF));
          break;
        case 1:
          shape = parent.addChild(make<Image>(part));
          break;
        case 2:
          shape = parent.addChild(make<classic::Bitmap>(bitmap));
          break;
        case 3:
          shape = parent.addChild(make<Image>(target->texture()));
          break;
        case 4:
          shape = parent.addChild(make<TextField>(60, 24, "天亮了", TextFormat{.size = 14, .color = 0x561A1A}));
          break;
        default:
          shape = parent.addChild(make<Image>(pictures[random() % pictures.size()]));
      }
      shape->setPosition(uniform(-20, 150), uniform(-20, 110));
      if (chance(0.3)) shape->setScale(uniform(0.5, 2.5));
      if (chance(0.2)) shape->setRotation(uniform(-1, 1));
      if (chance(0.2)) shape->setAlpha(uniform(0.2, 1));
      if (chance(0.1)) shape->setBlendMode(BlendMode::Add);
      shapes.push_back(shape);
    };
    for (int i = 0; i < 3; ++i) {
      const auto group = stage.addChild(make<Sprite>());
      group->setPosition(uniform(0, 40), uniform(0, 40));
      if (chance(0.7)) group->setClipRect(Rect{uniform(-10, 40), uniform(-10, 40), uniform(10, 100), uniform(10, 80)});
      groups.push_back(group);
    }
    // A background, most of the time: what it covers is left out.
    if (chance(0.6)) addQuad(*groups[0], "", {0, 0, 160, 120}, 0x302010);
    for (int i = 0; i < 24; ++i) addShape();
    target->draw(*shapes.front());
    drawnFrame(driver, kind);

    for (int frame = 0; frame < 40; ++frame) {
      for (int change = 1 + static_cast<int>(random() % 3); change > 0; --change) {
        const Ref<DisplayObject>& shape = shapes[random() % shapes.size()];
        switch (random() % 11) {
          case 0:
            shape->setPosition(shape->x() + uniform(-6, 6), shape->y() + uniform(-6, 6));
            break;
          case 1:
            shape->setRotation(shape->rotation() + uniform(-0.3, 0.3));
            break;
          case 2:
            if (const auto quad = std::dynamic_pointer_cast<Quad>(shape)) quad->setColor(random() & 0xFFFFFF);
            break;
          case 3:
            if (const auto image = std::dynamic_pointer_cast<Image>(shape);
                image && !std::dynamic_pointer_cast<classic::Bitmap>(shape))
              image->setTexture(pictures[random() % pictures.size()]);
            break;
          case 4:
            shape->setVisible(!shape->visible());
            break;
          case 5:
            shape->removeFromParent();
            break;
          case 6:
            addShape();
            break;
          case 7:
            if (const auto parent = shape->parent()) parent->setChildIndex(shape, static_cast<int>(random() % parent->numChildren()));
            break;
          case 8:
            bitmap->fillRect({uniform(0, 20), uniform(0, 20), uniform(1, 10), uniform(1, 10)},
                             static_cast<std::uint32_t>(random()) | 0x40000000u);
            break;
          case 9:
            groups[1 + random() % 3]->setClipRect(
                Rect{uniform(-10, 40), uniform(-10, 40), uniform(10, 100), uniform(10, 80)});
            break;
          default:
            if (const auto text = std::dynamic_pointer_cast<TextField>(shape)) text->setText(chance(0.5) ? "一" : "两只");
            target->draw(*shapes[random() % shapes.size()]);
        }
      }
      if (!drawnFrame(driver, kind)) continue;
      ++drawn;
      if (renderer().changedPixels() < screenPixels) ++partial;
      const std::string wrong = differences(driver);
      ASSERT_EQ(wrong, "") << "scene " << scene << ", frame " << frame;
    }
  }
  EXPECT_GT(drawn, 80);
  EXPECT_GT(partial, drawn / 2) << "too few frames were drawn in part to tell";
}

TEST(KeptFrame, EqualsAWholeDrawingThroughRandomChanges) {
  expectRandomChangesKeptAsWhole(RendererKind::Software);
}

TEST(OpenGL, AKeptFrameEqualsAWholeDrawingThroughRandomChanges) {
  expectRandomChangesKeptAsWhole(RendererKind::OpenGL);
}

// One change each, on a busy screen: the frame draws little more than the change's bounds before and after.
void expectOneChangeDrawnInPart(RendererKind kind) {
  Driver driver({.size = screen, .renderer = kind});
  Stage& stage = driver.stage();
  const auto backdrop = stage.addChild(make<Image>(gradient(32, 60)));
  backdrop->setScale(5);
  const auto moving = stage.addChild(make<Image>(gradient(16, 200)));
  moving->setPosition(10.5, 10.25);
  const auto leaving = addQuad(stage, "", {100, 10, 20, 20}, 0x00FF00);
  const auto retextured = stage.addChild(make<Image>(gradient(16, 10)));
  retextured->setPosition(40, 70);
  const auto clipped = stage.addChild(make<Sprite>());
  clipped->setClipRect(Rect{110, 60, 20, 20});
  const auto underClip = clipped->addChild(make<Image>(gradient(32, 120, 200)));
  underClip->setPosition(100, 50);
  const auto turned = addQuad(stage, "", {0, 0, 16, 16}, 0xFF00FF);
  turned->setPosition(80, 90);
  const auto bitmap = make<classic::BitmapData>(20, 20, 0xFF2040A0u);
  const auto drawnInto = stage.addChild(make<classic::Bitmap>(bitmap));
  drawnInto->setPosition(130, 95);
  firstFrame(driver, kind);

  const struct {
    const char* change;
    std::function<void()> make;
    long long mostPixels;  // the change's bounds, before and after, with a little around
  } cases[] = {
      {"a picture moves", [&] { moving->setPosition(14.75, 12); }, 22 * 20},
      {"a quad goes", [&] { leaving->removeFromParent(); }, 24 * 24},
      {"a picture's texture changes", [&] { retextured->setTexture(gradient(16, 250)); }, 20 * 20},
      {"a picture under a clip moves", [&] { underClip->setX(96.5); }, 24 * 24},
      {"a quad turns", [&] { turned->setRotation(0.4); }, 30 * 30},
      {"a bitmap is drawn into", [&] { bitmap->fillRect({2, 2, 5, 5}, 0xFFFFFFFFu); }, 24 * 24},
      {"a quad comes back on top", [&] { stage.addChild(leaving); }, 24 * 24},
  };
  for (const auto& c : cases) {
    c.make();
    EXPECT_TRUE(drawnFrame(driver, kind)) << c.change;
    EXPECT_EQ(differences(driver), "") << c.change;
    EXPECT_GT(renderer().changedPixels(), 0) << c.change;
    EXPECT_LE(renderer().changedPixels(), c.mostPixels) << c.change;
  }
  // Nothing changed: nothing drawn, the screenshot included.
  EXPECT_EQ(driver.screenshot().data, driver.runtime().wholeFrame().data);
  EXPECT_EQ(renderer().changedPixels(), 0);
  // A new screen size draws the whole frame; a headless window keeps its size.
  if (kind != RendererKind::Software) return;
  driver.resize({120, 90});
  driver.screenshot();
  EXPECT_EQ(renderer().changedPixels(), 120 * 90);
  EXPECT_EQ(differences(driver), "");
}

// What is laid on top of all that the kept frame shows is drawn alone over it, whatever it covers: a veil over
// the whole screen and a card on it fill their own pixels only. A cover that comes, goes or stops covering
// draws again within its own bounds, not where it clipped what lies under it.
void expectWhatIsLaidOnTopDrawnAlone(RendererKind kind) {
  Driver driver({.size = screen, .renderer = kind});
  Stage& stage = driver.stage();
  const auto backdrop = stage.addChild(make<Image>(gradient(32, 60)));
  backdrop->setScale(5);
  const auto haze = stage.addChild(make<Image>(gradient(16, 200, 120)));
  haze->setScale(6);
  addQuad(stage, "", {20, 20, 30, 30}, 0x40A060);
  firstFrame(driver, kind);
  Ref<Quad> veil, card;
  const struct {
    const char* change;
    std::function<void()> make;
    long long changed;  // pixels drawn again, at most
    double shaded;      // pixels filled, exactly; below 0: not checked
  } cases[] = {
      {"a see-through veil over everything", [&] { veil = addQuad(stage, "", {0, 0, 160, 120}, 0x000000); veil->setAlpha(0.4); },
       screenPixels, screenPixels},
      {"an opaque card on the veil", [&] { card = addQuad(stage, "", {40, 30, 60, 50}, 0xFFF0E0); }, 60 * 50, 60 * 50},
      {"the card no longer opaque", [&] { card->setAlpha(0.9); }, 62 * 52, -1},
      {"the card opaque again", [&] { card->setAlpha(1); }, 62 * 52, -1},
      {"the card taken away", [&] { card->removeFromParent(); }, 62 * 52, -1},
      {"the veil darker", [&] { veil->setAlpha(0.6); }, screenPixels, -1},
      {"the veil lifted", [&] { veil->removeFromParent(); }, screenPixels, -1},
  };
  for (const auto& c : cases) {
    c.make();
    EXPECT_TRUE(drawnFrame(driver, kind)) << c.change;
    EXPECT_EQ(differences(driver), "") << c.change;
    EXPECT_GT(renderer().changedPixels(), 0) << c.change;
    EXPECT_LE(renderer().changedPixels(), c.changed) << c.change;
    if (c.shaded >= 0) {
      EXPECT_NEAR(renderer().shadedPixels(), c.shaded, 0.5) << c.change;
    }
  }
}

// Within a region drawn again, what opaque shapes drawn later fill there is not drawn, though over the whole
// screen they leave too many pieces of it to clip to: a backdrop around a book with a tab bar above it.
void expectCoversHideWithinARegion(RendererKind kind) {
  Driver driver({.size = screen, .renderer = kind});
  Stage& stage = driver.stage();
  const auto backdrop = stage.addChild(make<Image>(gradient(32, 60)));
  backdrop->setScale(5);
  addQuad(stage, "", {10, 30, 140, 80}, 0xF0E0C0);  // the book
  addQuad(stage, "", {50, 5, 60, 15}, 0x806040);    // the tabs
  const auto moving = addQuad(stage, "", {60, 60, 10, 10}, 0x2040A0);
  firstFrame(driver, kind);
  for (const double x : {64.0, 70.0, 20.0}) {
    moving->setX(x);
    ASSERT_TRUE(drawnFrame(driver, kind)) << x;
    EXPECT_EQ(differences(driver), "") << x;
    const long long changed = renderer().changedPixels();
    EXPECT_GT(changed, 0) << x;
    EXPECT_LT(changed, screenPixels / 4) << x;
    // The book's pixels there and the quad's, not the backdrop's.
    EXPECT_NEAR(renderer().shadedPixels(), static_cast<double>(changed + 100), 0.5) << x;
  }
}

TEST(KeptFrame, CoversHideWithinARegionWhatTheyLeaveInTooManyPiecesOnTheScreen) {
  expectCoversHideWithinARegion(RendererKind::Software);
}

TEST(OpenGL, KeptFrameCoversHideWithinARegionWhatTheyLeaveInTooManyPiecesOnTheScreen) {
  expectCoversHideWithinARegion(RendererKind::OpenGL);
}

// Frames that change whole one after the other, as while a veil fades, and the very first, are drawn straight
// into the window. The kept frame then no longer holds the last one, so the next frame that changes in part
// is drawn whole into it, and those after it in part again. A single frame that changes whole is drawn into
// the kept frame, which the next one then draws on.
TEST(OpenGL, RunsOfWholeFramesGoStraightIntoTheWindow) {
  Driver driver({.size = screen, .renderer = RendererKind::OpenGL});
  Stage& stage = driver.stage();
  // Plain colours on whole pixels, which fill the same pixels in the window as in a picture, whose rows run
  // the other way.
  addQuad(stage, "", {0, 0, 160, 120}, 0x304050);
  addQuad(stage, "", {100, 60, 40, 40}, 0xA08060);
  const auto moving = addQuad(stage, "", {10, 10, 20, 20}, 0x00FF00);
  const auto veil = addQuad(stage, "", {0, 0, 160, 120}, 0x000000);
  veil->setAlpha(0.5);
  const struct {
    const char* change;
    std::function<void()> make;
    bool whole;   // drawn whole
    bool window;  // straight into the window
  } cases[] = {
      {"the first frame", [] {}, true, true},
      {"the veil fading", [&] { veil->setAlpha(0.4); }, true, true},
      {"the veil fading on", [&] { veil->setAlpha(0.3); }, true, true},
      {"a quad moving after the fade", [&] { moving->setX(40); }, true, false},
      {"the quad moving on", [&] { moving->setX(60); }, false, false},
      {"the veil darker once", [&] { veil->setAlpha(0.5); }, true, false},
      {"the quad moving after it", [&] { moving->setX(80); }, false, false},
      {"the quad moving on again", [&] { moving->setX(90); }, false, false},
  };
  for (const auto& c : cases) {
    c.make();
    ASSERT_TRUE(drawnFrame(driver, RendererKind::OpenGL)) << c.change;
    EXPECT_EQ(differences(driver), "") << c.change;
    EXPECT_EQ(renderer().changedPixels() == screenPixels, c.whole) << c.change;
    EXPECT_EQ(renderer().keptLastFrame(), !c.window) << c.change;
  }
}

TEST(KeptFrame, WhatIsLaidOnTopIsDrawnAlone) { expectWhatIsLaidOnTopDrawnAlone(RendererKind::Software); }

TEST(OpenGL, AKeptFrameDrawsWhatIsLaidOnTopAlone) { expectWhatIsLaidOnTopDrawnAlone(RendererKind::OpenGL); }

TEST(KeptFrame, OneChangeIsDrawnWithinItsBounds) { expectOneChangeDrawnInPart(RendererKind::Software); }

TEST(OpenGL, AKeptFrameDrawsOneChangeWithinItsBounds) { expectOneChangeDrawnInPart(RendererKind::OpenGL); }

// Opaque upright shapes drawn later hide what lies under them, together as well as alone, and clip what they
// hide in part, as do the opaque rows of a picture that is clear elsewhere; what is tinted but opaque hides too; what is half-transparent, turned, added, has a clear pixel
// or leaves a sliver at a fractional edge does not. The clear goes where none of them reaches, but where the
// first shape drawn fills it all: that shape is drawn as onto black.
void expectCoversHideWhatTheyFill(RendererKind kind) {
  constexpr long long half = screenPixels / 2;
  Pixels withHole = gradient(16, 40)->source().pixels;
  withHole.at(15, 15).a = 0;
  const auto holed = Texture::fromPixels(std::move(withHole));
  // Clear in its first four rows, opaque in the others: it covers with those, and is drawn only where it shows.
  Pixels clearAtTop = gradient(16, 80)->source().pixels;
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 4; ++y) clearAtTop.at(x, y).a = 0;
  }
  const auto openAtTop = Texture::fromPixels(std::move(clearAtTop));
  // A render target covers with the rows that its last drawing filled from edge to edge with opaque pixels.
  Ref<RenderTarget> target;
  const auto drawnInBand = [&] {
    target = make<RenderTarget>(Size{16, 16}, 1.0);
    const auto band = make<Sprite>();
    addQuad(*band, "", {0, 4, 16, 8}, 0x406080);
    addQuad(*band, "", {4, 13, 4, 2}, 0x804020);
    target->draw(*band);
    return target->texture();
  };
  using Make = std::function<void(Sprite&, Image& backdrop, Image& left, Image& right)>;
  const struct {
    const char* covers;
    Make make;
    bool hidden;  // the backdrop, which shows through where it is not
    long long shaded;  // pixels, once for each shape, those cleared included; at least that, if turned
  } cases[] = {
      {"two halves", [](Sprite&, Image&, Image&, Image&) {}, true, screenPixels},
      {"a picture and a quad", [](Sprite& stage, Image&, Image&, Image& right) {
         right.setVisible(false);
         addQuad(stage, "", {80, 0, 80, 120}, 0x204060);
       }, true, screenPixels},
      {"a quarter and three quads", [](Sprite& stage, Image&, Image& left, Image& right) {
         left.setScaleY(left.scaleY() / 2);
         right.setVisible(false);
         addQuad(stage, "", {0, 60, 80, 60}, 0x204060);
         addQuad(stage, "", {80, 0, 80, 61}, 0x604020);
         addQuad(stage, "", {80, 60, 80, 60}, 0x406020);
       }, true, screenPixels + 80},
      {"one half, tinted", [](Sprite&, Image&, Image&, Image& right) { right.setColor(0xFF8040); }, true,
       screenPixels},
      {"one half opaque in its lower rows only", [&](Sprite&, Image&, Image&, Image& right) {
         right.setTexture(openAtTop);
         right.setScaleX(5);
         right.setScaleY(7.5);
       }, false, screenPixels + 1520},
      {"one half, a render target opaque in its middle rows", [&](Sprite&, Image&, Image&, Image& right) {
         right.setTexture(drawnInBand());
       }, false, screenPixels + 6560},
      {"one half only", [](Sprite&, Image&, Image&, Image& right) { right.setVisible(false); }, false,
       screenPixels},
      // What it leaves of the backdrop around it is four pieces, not rows across the screen.
      {"a quad in the middle", [](Sprite& stage, Image&, Image& left, Image& right) {
         left.setVisible(false);
         right.setVisible(false);
         addQuad(stage, "", {40, 30, 80, 60}, 0x204060);
       }, false, screenPixels},
      {"a band across the middle", [](Sprite& stage, Image&, Image& left, Image& right) {
         left.setVisible(false);
         right.setVisible(false);
         addQuad(stage, "", {0, 40, 160, 40}, 0x204060);
       }, false, screenPixels},
      {"one half over an adding backdrop", [](Sprite&, Image& backdrop, Image&, Image& right) {
         backdrop.setBlendMode(BlendMode::Add);
         right.setVisible(false);
       }, false, 3 * half},
      {"one half over a turned backdrop", [](Sprite&, Image& backdrop, Image&, Image& right) {
         backdrop.setRotation(0.01);
         right.setVisible(false);
       }, false, 5 * half / 2},
      {"one half half-transparent", [](Sprite&, Image&, Image&, Image& right) { right.setAlpha(0.5); }, false,
       3 * half},
      {"one half turned", [](Sprite&, Image&, Image&, Image& right) { right.setRotation(0.02); }, false,
       5 * half / 2},
      {"one half added", [](Sprite&, Image&, Image&, Image& right) { right.setBlendMode(BlendMode::Add); }, false,
       3 * half},
      // Its rows above the clear one cover.
      {"one half with a clear pixel", [&](Sprite&, Image&, Image&, Image& right) { right.setTexture(holed); }, false,
       screenPixels + 1520},
      {"one half smoothed from a fractional edge", [](Sprite&, Image&, Image&, Image& right) {
         right.setX(80.5);
         right.setScaleX(79.5 / 16);
       }, false, screenPixels + 60},
  };
  for (const auto& c : cases) {
    Driver driver({.size = screen, .renderer = kind});
    Stage& stage = driver.stage();
    // Not opaque itself, so that only the covers hide it.
    const auto backdrop = stage.addChild(make<Image>(gradient(32, 60, 200)));
    backdrop->setScale(5);
    const auto left = stage.addChild(make<Image>(gradient(16, 120)));
    left->setScaleX(5);
    left->setScaleY(7.5);
    const auto right = stage.addChild(make<Image>(gradient(16, 220)));
    right->setPosition(80, 0);
    right->setScaleX(5);
    right->setScaleY(7.5);
    c.make(stage, *backdrop, *left, *right);
    const bool turned = backdrop->rotation() != 0 || right->rotation() != 0;
    ASSERT_TRUE(drawnFrame(driver, kind)) << c.covers;
    EXPECT_EQ(renderer().changedPixels(), screenPixels) << c.covers;
    EXPECT_EQ(differences(driver), "") << c.covers;
    EXPECT_EQ(renderer().hiddenShapes() > 0, c.hidden) << c.covers;
    if (turned) {
      EXPECT_GT(renderer().shadedPixels(), static_cast<double>(c.shaded)) << c.covers;
    } else {
      EXPECT_NEAR(renderer().shadedPixels(), static_cast<double>(c.shaded), 0.5) << c.covers;
    }
    // Without the backdrop, what hides it shows the same; what does not, shows less (but for a sliver that a
    // cover fills after all).
    const Pixels with = driver.runtime().lastFrameDrawn();
    if (kind == RendererKind::OpenGL) driver.screenshot();  // into the kept frame too, as firstFrame
    backdrop->setVisible(false);
    drawnFrame(driver, kind);
    EXPECT_EQ(differences(driver), "") << c.covers;
    if (c.hidden) {
      EXPECT_EQ(renderer().changedPixels(), 0) << c.covers;
      EXPECT_EQ(driver.runtime().lastFrameDrawn().data, with.data) << c.covers;
    } else if (right->x() == 80) {
      EXPECT_NE(driver.runtime().lastFrameDrawn().data, with.data) << c.covers;
    }
    target = nullptr;
  }
}

TEST(KeptFrame, CoversHideWhatTheyFillAndNoMore) { expectCoversHideWhatTheyFill(RendererKind::Software); }

TEST(OpenGL, KeptFrameCoversHideWhatTheyFillAndNoMore) { expectCoversHideWhatTheyFill(RendererKind::OpenGL); }

// The driver prepares its ways of drawing between the first two frames, not before the first, and into a
// picture of its own: what the frames keep and show is untouched.
TEST(OpenGL, TheWaysOfDrawingArePreparedAfterTheFirstFrameAndDrawNothingSeen) {
  Driver driver({.size = screen, .renderer = RendererKind::OpenGL});
  Stage& stage = driver.stage();
  stage.addChild(make<Image>(gradient(32, 60)))->setScale(5);
  const auto moving = addQuad(stage, "", {10, 10, 20, 20}, 0x00FF00);
  ASSERT_TRUE(drawnFrame(driver, RendererKind::OpenGL));
  const Pixels first = driver.runtime().lastFrameDrawn();
  EXPECT_TRUE(renderer().prepareNext()) << "the first frame prepared everything";
  driver.advanceFrames();  // nothing changed: none drawn, all prepared before it
  EXPECT_FALSE(renderer().prepareNext());
  EXPECT_EQ(driver.runtime().lastFrameDrawn().data, first.data);
  EXPECT_EQ(differences(driver), "");
  // The first frame went straight into the window, so the next one is drawn whole into the kept frame, and
  // the one after it in part.
  for (const double x : {50.0, 70.0}) {
    moving->setX(x);
    ASSERT_TRUE(drawnFrame(driver, RendererKind::OpenGL));
    EXPECT_EQ(renderer().changedPixels() < screenPixels, x == 70.0);
    EXPECT_EQ(differences(driver), "");
  }
}

}  // namespace
}  // namespace engine
