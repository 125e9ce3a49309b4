/*
 * Draws scenes with the software and the OpenGL renderer and compares screenshots with golden
 * pictures or with single known pixels. Scene builders such as buildSampler, buildBlending,
 * buildSpread and buildCrowd are shared by tests of both renderers, so the two are held to the
 * same scenes. Further tests follow where a texture's pixels live, in memory or with the renderer,
 * and what happens to them when the graphics context is lost. Counts kept by the renderer and the
 * runtime are read after a frame to show what was skipped, merged or uploaded. The last tests
 * check when text is drawn again, how lines break and how UTF-8 is decoded.
 */
#include <SDL.h>

#include <random>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/classic/Classic.h"
#include "engine/core/FrameLoop.h"
#include "engine/display/MovieClip.h"
#include "engine/render/RenderTarget.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Unicode.h"
#include "tests/Golden.h"
#include "tests/Support.h"

namespace engine {
namespace {

constexpr Rgba red = Rgba::of(0xFF0000), green = Rgba::of(0x00FF00), blue = Rgba::of(0x0000FF),
               black = Rgba::of(0);

// Red, green / blue, white: any turn or mirror shows.
Ref<Texture> quarters(int side) {
  // Split at side / 2: with a side of 64, (40, 10) falls in the green quarter, which is the pixel
  // later tests look at.
  Pixels pixels(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      pixels.at(x, y) =
          y < side / 2 ? (x < side / 2 ? red : green) : (x < side / 2 ? blue : Rgba::of(0xFFFFFF));
    }
  }
  return Texture::fromPixels(std::move(pixels));
}

// Gives back its capture.
Ref<Texture> buildSampler(Stage& stage, const Ref<Texture>& texture = quarters(64)) {
  // Returns the image, so that a caller can go on to turn, mirror or tint it in the same
  // statement.
  const auto place = [&](Sprite& parent, double x, double y) {
    const auto image = parent.addChild(make<Image>(texture));
    image->setPosition(x, y);
    return image;
  };
  addQuad(stage, "", {0, 0, 480, 320}, 0xF0E6D0);
  place(stage, 10, 10);
  place(stage, 130, 5)->setRotation(pi / 6);
  // Mirrored about its own left edge, so it covers x from 206 to 270 rather than from 270 on.
  place(stage, 270, 10)->setScaleX(-1);
  const auto tinted = place(stage, 290, 10);
  tinted->setColor(0xFFC040);
  tinted->setAlpha(0.6);
  const auto bent = place(stage, 380, 14);
  // One corner is pulled beyond the picture's 64 points and one texture coordinate is moved as
  // well, so neither the shape nor the part of the texture it shows is a plain rectangle.
  bent->setVertexPosition(1, {84, -10});
  bent->setTexCoords(2, {0, 0.4});

  const auto clipped = stage.addChild(make<Sprite>());
  clipped->setPosition(10, 110);
  clipped->setClipRect(Rect{20, 10, 70, 60});
  // At scale 2 the picture is 128 points on a side, larger than the 70 by 60 clip, so there is
  // something to cut off.
  place(*clipped, 0, 0)->setScale(2);
  const auto outline = stage.addChild(make<Canvas>());
  outline->strokeRoundRect({130, 115, 110, 70}, 14, 4, 0x008888);
  outline->strokeRect({150, 135, 30, 30}, 2, 0x880000);
  outline->fillRoundRect({190, 135, 40, 30}, 10, 0x000000, 0.5);

  const auto group = make<Sprite>();
  place(*group, 4, 4)->setAlpha(0.5);
  // Reaches to x = 110, beyond the capture's width of 100, so the capture also has to cut at its
  // edge. The group itself is never put on the stage.
  addQuad(*group, "", {50, 50, 60, 20}, 0x8000C0);
  const auto capture = renderTexture(*group, {100, 80});
  stage.addChild(make<Image>(capture))->setPosition(270, 110);
  const auto tiles = stage.addChild(make<Canvas>());
  // The area is larger than the 64 by 64 texture, so a single copy at its own size cannot fill it.
  tiles->fillBitmap({390, 110, 80, 76}, texture);

  // 22 characters of 24 points need about 528 points, so this text has to wrap within its 290.
  stage
      .addChild(make<TextField>(290, 100, "天快亮啦！快到养心殿去，先找到皇帝的寝室吧。",
                                TextFormat{.size = 24, .color = 0x561A1A, .bold = true}))
      ->setPosition(10, 210);
  stage
      .addChild(make<TextField>(160, 100, "Tolvanar 0/120",
                                TextFormat{.size = 18, .hAlign = HAlign::Right, .vAlign = VAlign::Bottom}))
      ->setPosition(310, 210);
  return capture;
}

// A driver whose application directory holds the quarters as "quarters.png", loaded into `store`.
struct PictureFile {
  explicit PictureFile(Size size, RendererKind renderer) {
    folder.write("quarters.png", encodePng(quarters(64)->source().pixels));
    std::filesystem::create_directories(folder.path() / "resources");
    std::filesystem::copy_file(testing::standInPack() / "resources/font", folder.path() / "resources/font");
    driver.emplace(testing::DriverOptions{.size = size, .assets = folder.path(), .renderer = renderer});
    store->enqueue("quarters.png");
    store->loadQueue(unowned([](double) {}));
    driver->advanceFrames();
  }
  Ref<Texture> picture() const { return store->getTexture("quarters"); }

  TempFolder folder;
  // Optional, because it can be made only after the constructor has written the files. Members are
  // destroyed in reverse order, so the store goes first, then the driver, and the folder last.
  std::optional<Driver> driver;
  Ref<AssetStore> store = make<AssetStore>();
};

TEST(Render, TheSamplerLooksLikeItsGoldenPicture) {
  Driver driver({.size = {480, 320}, .renderer = RendererKind::Software});
  buildSampler(driver.stage());
  expectGolden(driver.screenshot(), "software", 2, 0.001, "sampler");
}

TEST(Render, ALineLiesWithinItsBoundsAndLooksLikeItsGoldenPicture) {
  Driver driver({.size = {120, 320}, .renderer = RendererKind::Software});
  addQuad(driver.stage(), "", {0, 0, 120, 320}, 0xF0E6D0);
  const auto rope = driver.stage().addChild(make<Canvas>());
  rope->line({0, -200}, {100, 300}, 3, 0x602010);
  // Lies inside the bounds of the long line, so only the golden picture can show that nothing was
  // drawn here.
  rope->line({60, 60}, {60, 60}, 8, 0xFF0000);                        // no length: nothing
  // The line runs by (100, 500), a length of about 509.9, so half its thickness of 3 turned
  // sideways is about (1.47, 0.29). The bounds therefore start at about (-1.47, -200.29) and are
  // about 102.94 by 500.59.
  const Point edge = Point{500, 100} * (1.5 / std::hypot(100, 500));  // from the middle to a side, turned
  EXPECT_THAT(rope->bounds(), NearRect(Rect{-edge.x, -200 - edge.y, 100 + 2 * edge.x, 500 + 2 * edge.y}));
  const auto wide = driver.stage().addChild(make<Canvas>());
  wide->line({10, 250}, {110, 200}, 10, 0x2060A0, 0.5);
  expectGolden(driver.screenshot(), "software", 2, 0.001, "line");
}

TEST(OpenGL, DrawsTheSamplerAsTheSoftwareRendererDoesAlsoAfterALostContext) {
  PictureFile file({480, 320}, RendererKind::OpenGL);
  const auto picture = file.picture();
  EXPECT_TRUE(picture->source().pixels.empty()) << "a picture from a file keeps only the renderer's copy";
  const auto capture = buildSampler(file.driver->stage(), picture);
  // Draws once, so that there are uploads to forget further down.
  file.driver->advanceFrames();
  EXPECT_FALSE(capture->source().pixels.empty()) << "a capture cannot be made again, so it keeps its pixels";

  // The next drawing has to upload everything again: the file's picture by reading the file once
  // more, the capture from the pixels it kept. The same golden name as in the software test is
  // used, so both must look alike.
  Screen::current().renderer()->forgetUploads();
  expectGolden(file.driver->screenshot(), "opengl", 6, 0.002, "sampler");
  EXPECT_TRUE(picture->source().pixels.empty()) << "read again for the new upload, then let go again";
}

// White, fading out from the middle.
Ref<Texture> glow(int side) {
  Pixels pixels(side, side, Rgba::of(0xFFFFFF));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Measured from the pixel's centre and divided by the radius. With a side of 32, pixel (16,
      // 16) is at 0.044 and gets alpha 243, while the corner (0, 0) is at 1.37.
      const double from = distance({x + 0.5, y + 0.5}, {side / 2.0, side / 2.0}) / (side / 2.0);
      // Corners lie beyond the radius, where 1 - from is negative. Without the clamp, converting
      // that to an unsigned byte would be undefined.
      pixels.at(x, y).a = static_cast<std::uint8_t>(std::clamp(1 - from, 0.0, 1.0) * 255);
    }
  }
  return Texture::fromPixels(std::move(pixels));
}

EmitterConfig fire(bool additive) {
  EmitterConfig c;
  c.maxParticles = 80, c.lifespan = 1, c.lifespanVariance = 0.3;
  c.angle = 270, c.angleVariance = 12, c.speed = 70, c.speedVariance = 20;
  c.sourcePositionVariance = {10, 2}, c.gravity = {0, 20};
  c.startSize = 26, c.startSizeVariance = 6, c.finishSize = 6, c.finishSizeVariance = 2;
  c.startColor = {1, 0.45, 0.1, 0.7}, c.startColorVariance = {0, 0.1, 0.05, 0.1};
  // Alpha ends at 0, so a particle has faded out by the end of its life and does not vanish
  // abruptly.
  c.finishColor = {0.9, 0.1, 0, 0};
  c.rotationEnd = 90;
  // The one setting that differs between the two kinds of fire, so any difference between them in
  // the picture comes from blending.
  c.blendDestination = additive ? 1 : 771;
  return c;
}

// Fires that add and fires that do not, over a dark and a light ground; an opaque picture added over another.
void buildBlending(Stage& stage) {
  addQuad(stage, "", {0, 0, 160, 200}, 0x182030);
  addQuad(stage, "", {160, 0, 160, 200}, 0xE8E0D0);
  const auto spark = glow(32);
  for (const bool additive : {true, false}) {
    for (const double x : {40, 200}) {
      const auto system = stage.addChild(make<ParticleSystem>(fire(additive), spark));
      // Fires that add stand at x = 40 and 200, the others at 120 and 280, so each ground, split
      // at x = 160, gets one of each kind.
      system->setPosition(x + (additive ? 0 : 80), 120);
      system->start();
    }
  }
  const auto under = stage.addChild(make<Image>(Texture::fromPixels(Pixels(48, 48, Rgba::of(0x306090)))));
  under->setPosition(20, 140);
  const auto added = stage.addChild(make<Image>(quarters(32)));
  // Covers x from 44 to 76 while the picture under it ends at 68, so it is added partly to that
  // picture and partly to the dark ground.
  added->setPosition(44, 150);
  added->setBlendMode(BlendMode::Add);
  const auto light = stage.addChild(make<Image>(quarters(32)));
  light->setPosition(200, 150);
  light->setBlendMode(BlendMode::Add);
}

TEST(Render, FiresAndAddedPicturesLookLikeTheirGoldenPicture) {
  Driver driver({.size = {320, 200}, .renderer = RendererKind::Software});
  buildBlending(driver.stage());
  // Lets the fires burn for a while before the shot. The number of frames is part of the golden
  // picture, so changing it here or in the OpenGL test changes what is compared.
  driver.advanceFrames(45);
  expectGolden(driver.screenshot(), "software", 2, 0.001, "blending");
}

TEST(OpenGL, DrawsFiresAndAddedPicturesAsTheSoftwareRendererDoes) {
  Driver driver({.size = {320, 200}, .renderer = RendererKind::OpenGL});
  buildBlending(driver.stage());
  driver.advanceFrames(45);
  expectGolden(driver.screenshot(), "opengl", 6, 0.002, "blending");
}

TEST(Render, TheSoftwareRendererKeepsThePixelsOfAPictureFromAFile) {
  PictureFile file({64, 64}, RendererKind::Software);
  file.driver->stage().addChild(make<Image>(file.picture()));
  EXPECT_EQ(file.driver->screenshot().at(40, 10), green);
  EXPECT_FALSE(file.picture()->source().pixels.empty());
}

TEST(OpenGL, APictureWhoseFileHasGoneIsLeftOutAfterALostContext) {
  PictureFile file({64, 64}, RendererKind::OpenGL);
  file.driver->stage().addChild(make<Image>(file.picture()));
  // This first shot also puts the picture on the renderer. Only after that are the file removed
  // and the upload forgotten, which leaves no copy to draw from.
  EXPECT_EQ(file.driver->screenshot().at(40, 10), green);
  std::filesystem::remove(file.folder.path() / "quarters.png");
  Screen::current().renderer()->forgetUploads();
  const LogCapture log;
  EXPECT_EQ(file.driver->screenshot().at(40, 10), black);
  EXPECT_THAT(log.text(), HasSubstr("quarters.png cannot be read again"));
  EXPECT_FALSE(file.picture()->hasPixels()) << "and it is not looked for again";
}

TEST(OpenGL, AStoreReachesOneOnlyOnceItsPicturesAreOnTheRenderer) {
  TempFolder folder;
  // Four pictures and one JSON file count twice each, which makes ten steps. The first frame does
  // five reads, the JSON file's second step and one upload, 7 of 10, and three more uploads follow
  // at one a frame.
  for (int i = 0; i < 4; ++i) folder.write("a/p" + std::to_string(i) + ".png", encodePng(Pixels(8, 8, red)));
  folder.write("a/data.json", "{}");
  Driver driver({.size = {16, 16}, .assets = folder.path(), .renderer = RendererKind::OpenGL});
  // So short a frame leaves time for one upload only.
  FrameLoop::current().setFrameRate(1e5);
  const auto store = make<AssetStore>();
  std::vector<double> ratios;
  store->enqueue("a");
  store->loadQueue(unowned([&](double ratio) { ratios.push_back(ratio); }));
  ASSERT_TRUE(driver.advanceUntil([&] { return !ratios.empty() && ratios.back() == 1; }, 1));
  // Each file counts once read and once on the renderer. All are read in the first frame, which also
  // counts the file that is not a picture and uploads the first picture; then one upload a frame.
  EXPECT_THAT(ratios, ElementsAre(0.7, 0.8, 0.9, 1));
  for (int i = 0; i < 4; ++i) {
    const TextureSource& source = store->getTexture("p" + std::to_string(i))->source();
    // Once the store reports 1, a picture is with the renderer and its copy in memory is gone.
    EXPECT_TRUE(source.upload && source.pixels.empty()) << i;
  }
}

// Without its shaders, which would start sooner, SDL 2.26 draws such a picture white.
TEST(OpenGL, APictureThatArrivesBetweenTwoFramesOfPicturesIsDrawn) {
  Driver driver({.size = {16, 16}, .renderer = RendererKind::OpenGL});
  const auto image = driver.stage().addChild(make<Image>(nullptr));
  // Every color must show in the very next frame. As each differs from the one before, a stale
  // picture would be noticed too.
  for (const Rgba color : {red, green, blue}) {
    image->setTexture(Texture::fromPixels(Pixels(16, 16, color)));
    driver.advanceFrames();
    EXPECT_EQ(driver.screenshot().at(8, 8), color);
  }
}

TEST(OpenGL, ALostContextThatSdlReportsUploadsEveryPictureAgain) {
  Driver driver({.size = {16, 16}, .renderer = RendererKind::OpenGL});
  int reads = 0;
  // Takes the pixels already read and a function that can read them again. The count shows that
  // the first upload uses the former and that the loss of the context calls the latter once.
  const auto picture = Texture::fromFile(Pixels(16, 16, green), [&reads] {
    ++reads;
    return std::optional(Pixels(16, 16, green));
  });
  driver.stage().addChild(make<Image>(picture));
  EXPECT_EQ(driver.screenshot().at(8, 8), green);
  EXPECT_EQ(reads, 0);
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  driver.runtime().input().handle(reset);
  EXPECT_EQ(driver.screenshot().at(8, 8), green);
  EXPECT_EQ(reads, 1);
}

// Puts the event in SDL's own queue, so it is handled during the next frame rather than at once. A
// failed assertion here leaves this function but not the test that called it.
void pushEvent(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event event{};
  event.type = type;
  event.window.event = windowEvent;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(OpenGL, AFrameIsDrawnOnlyWhenSomethingHasChanged) {
  Driver driver({.size = {64, 64}, .renderer = RendererKind::OpenGL});
  Stage& stage = driver.stage();
  const auto red4 = Texture::fromPixels(Pixels(4, 4, red)), blue4 = Texture::fromPixels(Pixels(4, 4, blue));
  // Everything the cases change is made before the first frame, so that frame draws it all and the
  // counting starts from a still screen.
  const auto quad = addQuad(stage, "", {0, 0, 8, 8}, 0xFF0000);
  const auto image = stage.addChild(make<Image>(red4));
  const auto text = stage.addChild(make<TextField>(40, 20, "一"));
  const auto clip = stage.addChild(make<MovieClip>(std::vector{red4, blue4}, 30));
  // Without this the clip would go on changing its picture after play() and later cases would see
  // frames drawn that they did not cause.
  clip->setLoop(false);
  const auto deep = stage.addChild(make<Sprite>())->addChild(make<Sprite>())->addChild(make<Quad>(2, 2));
  const auto classic = addQuad(driver.nativeStage(), "", {50, 50, 4, 4});
  const auto offStage = make<Sprite>();
  const auto offStageChild = offStage->addChild(make<Quad>(2, 2));

  // The cases share one scene and build on each other, so their order matters: "child removed"
  // takes away the child just added, and the later tree cases move the same sprite on and off the
  // stage.
  const struct {
    const char* change;
    std::function<void()> make;
    bool drawn;
  } cases[] = {
      {"position", [&] { quad->setX(2); }, true},
      {"alpha", [&] { quad->setAlpha(0.5); }, true},
      {"child added", [&] { stage.addChild(make<Quad>(1, 1)); }, true},
      {"child removed", [&] { stage.removeChild(stage.getChildAt(stage.numChildren() - 1)); }, true},
      {"order of children", [&] { stage.setChildIndex(quad, 3); }, true},
      {"texture swapped", [&] { image->setTexture(blue4); }, true},
      {"text changed", [&] { text->setText("二"); }, true},
      {"clip frame", [&] { clip->play(); }, true},
      {"deep in the tree", [&] { deep->setRotation(1); }, true},
      {"on the classic stage", [&] { classic->setColor(0x00FF00); }, true},
      {"a tree brought onto the stage", [&] { stage.addChild(offStage); }, true},
      {"off the stage again", [&] { offStage->removeFromParent(); }, true},
      {"the window uncovered", [] { pushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED); }, true},
      {"the window resized", [] { pushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED); }, true},
      {"a lost context", [] { pushEvent(SDL_RENDER_DEVICE_RESET); }, true},
      {"nothing", [] {}, false},
      {"the values it has",
       [&] {
         // Sets again what earlier cases left behind: x is 2, alpha 0.5, the texture blue4, the
         // text "二" and the rotation 1. A setter that reports a change without comparing would
         // cause a drawing here.
         quad->setX(2);
         quad->setAlpha(0.5);
         image->setTexture(blue4);
         text->setText("二");
         deep->setRotation(1);
       },
       false},
      {"what is not drawn",
       [&] {
         // Neither touch nor name alters a pixel, so neither may cost a frame.
         quad->setTouchable(false);
         quad->setName("quad");
       },
       false},
      {"a tree off the stage", [&] { offStageChild->setX(1); }, false},
  };
  driver.advanceFrames();
  for (const auto& c : cases) {
    const std::int64_t before = driver.runtime().framesDrawn();
    c.make();
    driver.advanceFrames();
    EXPECT_EQ(driver.runtime().framesDrawn() - before, c.drawn ? 1 : 0) << c.change;
    // The second frame must add nothing: a change is worth exactly one drawing, not one for each
    // frame that follows.
    driver.advanceFrames();
    EXPECT_EQ(driver.runtime().framesDrawn() - before, c.drawn ? 1 : 0) << c.change << ", a frame later";
  }
  EXPECT_EQ(clip->currentFrame(), 1);
  const Pixels shot = driver.screenshot();
  // The quad was moved to x = 2, so (1, 1) lies left of it and shows the clip, whose second and
  // last frame is blue.
  EXPECT_EQ(shot.at(1, 1), blue) << "a still screen can still be shot, the clip on its last frame";
  EXPECT_EQ(shot.at(51, 51), green);
}

// A spread of two pages: paper with a strip left bare at the bottom right, pictures, one across the spine
// and a half-transparent one over the bare strip, and text on both pages.
Ref<Sprite> buildSpread() {
  const auto spread = make<Sprite>();
  const auto picture = quarters(32);
  addQuad(*spread, "", {0, 0, 484, 664}, 0xF0E6D0);
  // Only 600 points high against 664 on the left, which leaves the strip from y = 600 down bare on
  // the right page.
  addQuad(*spread, "", {484, 0, 484, 600}, 0xE8DCC0);
  const auto place = [&](double x, double y, double scale) {
    const auto image = spread->addChild(make<Image>(picture));
    image->setPosition(x, y);
    image->setScale(scale);
    return image;
  };
  place(40, 40, 3);
  // 64 points wide from x = 440, so it crosses the spine at 484. A cut between the two halves goes
  // through it.
  place(440, 300, 2)->setRotation(pi / 8);
  place(600, 60, 2)->setAlpha(0.5);
  // Reaches from y = 580 to 644, across the paper's end at 600, so its lower part lies over
  // nothing at all.
  place(700, 580, 2)->setAlpha(0.6);
  spread
      ->addChild(make<TextField>(400, 60, "御花园里的牡丹开了。", TextFormat{.size = 32, .color = 0x561A1A}))
      ->setPosition(40, 260);
  spread->addChild(make<TextField>(400, 40, "3 / 12", TextFormat{.size = 22, .hAlign = HAlign::Center}))
      ->setPosition(524, 540);
  return spread;
}

// Drawn again, a target shows only its last drawing, and halves of it meet where they should, on either
// renderer: here swapped, the old left page on the right and half-transparent.
void expectLastDrawingAndRegions(RendererKind renderer) {
  const bool software = renderer == RendererKind::Software;
  Driver driver({.size = {2048, 1536}, .renderer = renderer});
  const auto root = driver.stage().addChild(make<Sprite>());
  // The screen has twice the pixels of a 1024 by 768 layout, so one point is two pixels, like the
  // target's own scale of 2.
  root->setScale(2);
  const auto spread = buildSpread(), old = make<Sprite>();
  addQuad(*old, "", {0, 0, 968, 664}, 0xFF0000);

  const TextureCounts before = driver.runtime().counters().textures;
  const auto target = make<RenderTarget>(Size{968, 664}, 2);
  target->draw(*old);
  const TextureCounts made = driver.runtime().counters().textures;
  // About 9.81: 968 by 664 points at scale 2 are 1936 by 1328 pixels of four bytes. The software
  // renderer must count them as pixels in memory, OpenGL as the renderer's.
  const double megabytes = 1936 * 1328 * 4.0 / (1 << 20);
  EXPECT_EQ(made.textures, before.textures + 1);
  EXPECT_DOUBLE_EQ(made.pixelMegabytes - before.pixelMegabytes, software ? megabytes : 0);
  EXPECT_DOUBLE_EQ(made.rendererMegabytes - before.rendererMegabytes, software ? 0 : megabytes);

  // The spread is drawn once before anything is counted, so that text textures and uploads it
  // needs exist already. Drawing the old red content after it gives the next drawing something to
  // erase.
  target->draw(*spread);  // its texts are made and its pictures uploaded
  target->draw(*old);
  const TextureCounts drawn = driver.runtime().counters().textures;
  const std::int64_t uploads = textureUploads();
  const TextureSource& source = target->texture()->source();
  // This address and the next are kept only to be compared: drawing again must reuse the same
  // upload and the same memory, not make new ones.
  const auto* copy = source.upload.get();
  const Rgba* memory = source.pixels.data.data();
  target->draw(*spread);
  const TextureCounts again = driver.runtime().counters().textures;
  EXPECT_EQ(again.textures, drawn.textures);
  EXPECT_EQ(again.pixelMegabytes, drawn.pixelMegabytes);
  EXPECT_EQ(again.rendererMegabytes, drawn.rendererMegabytes);
  EXPECT_EQ(textureUploads(), uploads);
  EXPECT_EQ(source.upload.get(), copy);
  EXPECT_EQ(source.pixels.data.data(), memory);
  EXPECT_FALSE(source.opaque()) << "the bare strip";

  const Pixels pixels = target->readPixels();
  ASSERT_EQ(pixels.width, 1936);
  ASSERT_EQ(pixels.height, 1328);
  EXPECT_EQ(pixels.at(200, 1240), Rgba::of(0xF0E6D0));
  // Pixel (1800, 1300) is point (900, 650), in the bare strip.
  EXPECT_EQ(pixels.at(1800, 1300).a, 0) << "cleared, though the last drawing but one was red there";
  // Pixel (1420, 1260) is point (710, 630), which is (5, 25) in the 32 by 32 picture and so in its
  // lower left quarter. Alpha 0.6 gives 153. Blue stays at 255, so the pixels read back are not
  // multiplied by their alpha.
  const Rgba blueOverNothing = pixels.at(1420, 1260);  // the picture's blue quarter
  EXPECT_NEAR(blueOverNothing.a, 153, 1);
  EXPECT_NEAR(blueOverNothing.b, 255, 1);
  EXPECT_LE(std::max(blueOverNothing.r, blueOverNothing.g), 1);

  // Stripes 32 points wide with gaps as wide, over the whole screen, so that whatever shows
  // through the bare strip or the half-transparent page can be seen.
  for (int i = 0; i < 16; ++i) addQuad(*root, "", {i * 64.0, 0, 32, 768}, 0x304060);
  const auto half = [&](double x) {
    return target->texture()->subTexture({"", {x, 0, 484, 664}, {}, false, {}});
  };
  root->addChild(make<Image>(half(484)))->setPosition(24, 52);
  const auto left = root->addChild(make<Image>(half(0)));
  left->setPosition(516, 52);
  left->setAlpha(0.7);
  expectGolden(driver.screenshot(), software ? "software" : "opengl", software ? 2 : 6,
               software ? 0.001 : 0.002, "target");
}

TEST(RenderTarget, ShowsItsLastDrawingAndRegionsOfIt) { expectLastDrawingAndRegions(RendererKind::Software); }

TEST(OpenGL, ARenderTargetShowsItsLastDrawingAndRegionsOfIt) {
  expectLastDrawingAndRegions(RendererKind::OpenGL);
}

TEST(RenderTarget, WithoutARendererHasASizeAndNoPixels) {
  Driver driver({.size = {64, 64}});
  // 30 by 20 points at 1.5 make 45 by 30 pixels. The texture reports points, its source pixels.
  const auto target = make<RenderTarget>(Size{30, 20}, 1.5);
  const Ref<Texture>& texture = target->texture();
  EXPECT_EQ(texture->width(), 30);
  EXPECT_EQ(texture->height(), 20);
  EXPECT_EQ(texture->source().size, (Size{45, 30}));
  target->draw(*make<Quad>(30, 20));
  EXPECT_TRUE(target->empty());
  EXPECT_FALSE(texture->hasPixels());
  EXPECT_TRUE(target->readPixels().empty());
  EXPECT_TRUE(texture->subTexture({"", {15, 0, 15, 20}, {}, false, {}}));
  // 15 + 15.5 reaches past the width of 30, so the region is refused, whereas the one before ends
  // exactly at the edge.
  EXPECT_FALSE(texture->subTexture({"", {15, 0, 15.5, 20}, {}, false, {}}));

  const LogCapture log;
  // A side of zero still gives a target object, but one without a texture.
  EXPECT_FALSE(make<RenderTarget>(Size{0, 10}, 1)->texture());
  EXPECT_THAT(log.text(), HasSubstr("0x10 at 1 is refused"));
}

// A picture of a target hides what lies under it only when the target's last drawing covered it whole.
TEST(RenderTarget, IsOpaqueWhenItsDrawingCoveredItWhole) {
  Driver driver({.size = {64, 64}, .renderer = RendererKind::Software});
  const auto target = make<RenderTarget>(Size{40, 40}, 1.3);
  const auto content = make<Sprite>();
  const auto cover = addQuad(*content, "", {0, 0, 40, 40}, 0x00FF00);
  addQuad(driver.stage(), "", {0, 0, 40, 40}, 0xFF0000);
  driver.stage().addChild(make<Image>(target->texture()));
  const struct {
    const char* drawing;
    double height;
    bool opaque;
  } cases[] = {
      {"covering", 40, true}, {"a row of pixels left bare", 39.5, false}, {"covering again", 40, true}};
  for (const auto& c : cases) {
    // At scale 1.3 the target is 52 pixels high. A height of 39.5 ends at 51.35, short of the
    // centre of the last row, so that row stays bare. The third case shows that opacity is judged
    // anew by each drawing.
    cover->setHeight(c.height);
    target->draw(*content);
    EXPECT_EQ(target->texture()->source().opaque(), c.opaque) << c.drawing;
    const Pixels frame = driver.screenshot();
    // The red quad lies exactly under the picture. It may be left out when the target is opaque
    // and has to be drawn when it is not. The count belongs to the screenshot just taken.
    EXPECT_EQ(Screen::current().renderer()->hiddenShapes(), c.opaque ? 1 : 0) << c.drawing;
    EXPECT_EQ(frame.at(20, 39).r > 128, !c.opaque) << c.drawing << ": the red under it shows";
  }
}

TEST(OpenGL, ARenderTargetIsEmptyAfterALostContextUntilDrawnAgain) {
  Driver driver({.size = {64, 64}, .renderer = RendererKind::OpenGL});
  const auto target = make<RenderTarget>(Size{32, 32}, 2);
  const auto content = make<Sprite>();
  addQuad(*content, "", {0, 0, 32, 32}, 0x00FF00);
  driver.stage().addChild(make<Image>(target->texture()));
  EXPECT_TRUE(target->empty()) << "before its first drawing";
  for (const Uint32 loss : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
    // Each round draws the target again first, so the second loss also starts from a full target
    // and the recovery from the first is tested on the way.
    target->draw(*content);
    EXPECT_FALSE(target->empty());
    EXPECT_EQ(driver.screenshot().at(10, 10), green);
    pushEvent(loss);
    // The loss waits in SDL's queue, so a frame has to pass before the target knows of it.
    driver.advanceFrames();
    EXPECT_TRUE(target->empty()) << loss;
    EXPECT_TRUE(target->readPixels().empty());
    EXPECT_EQ(driver.screenshot().at(10, 10), black) << "an empty target shows nothing";
  }
  target->draw(*content);
  EXPECT_FALSE(target->empty());
  // Pixel (40, 40) is point (20, 20) of the target, as its scale is 2.
  EXPECT_EQ(target->readPixels().at(40, 40), green);
  EXPECT_EQ(driver.screenshot().at(10, 10), green);
}

TEST(Render, TheGpuTreeKeepsToItsViewportBelowTheClassicTree) {
  Driver driver({.size = {100, 40}});
  driver.stage().setViewport({20, 0, 60, 40});
  // Wider than the viewport on both sides, so the edges at x = 20 and x = 80 are made by the
  // viewport alone. The green quad at (0, 0) then shows at (20, 0): the viewport moves the origin
  // as well.
  addQuad(driver.stage(), "", {-50, 0, 200, 40}, 0xFF0000);
  addQuad(driver.stage(), "", {0, 0, 5, 5}, 0x00FF00);
  // Starts at x = 70 of the whole screen: it is not moved by the viewport and lies over the red at
  // (75, 30).
  addQuad(driver.nativeStage(), "", {70, 20, 30, 20}, 0x0000FF);
  const Pixels frame = driver.screenshot();
  EXPECT_EQ(frame.at(19, 10), black);
  EXPECT_EQ(frame.at(20, 0), green);
  EXPECT_EQ(frame.at(79, 10), red);
  EXPECT_EQ(frame.at(80, 10), black);
  EXPECT_EQ(frame.at(75, 30), blue);
  driver.stage().setVisible(false);
  EXPECT_EQ(driver.screenshot().at(50, 10), black);
}

TEST(Render, ConsecutivePicturesOfOneAtlasAreOneDrawCall) {
  Driver driver({.size = {64, 64}});
  const auto atlas = quarters(8);
  for (int i = 0; i < 20; ++i) {
    // Takes the left and the right half in turn, and each image sits in a sprite of its own.
    // Neither the change of region nor that of parent may split the batch.
    const auto part = atlas->subTexture({"", {i % 2 * 4.0, 0, 4, 4}, {}, false, {}});
    driver.stage().addChild(make<Sprite>())->addChild(make<Image>(part));
  }
  driver.screenshot();
  EXPECT_EQ(Screen::current().renderer()->drawCalls(), 1);
}

TEST(Render, ACaptureIsInTheSubtreesOwnPointsWhateverTheScreen) {
  for (const auto renderer : {RendererKind::Software, RendererKind::None}) {
    Driver driver({.size = {2048, 1536}, .renderer = renderer});
    const auto root = driver.stage().addChild(make<Sprite>()), scene = root->addChild(make<Sprite>());
    // Neither this scale nor the scene's position may reach the capture: the quad ends at (1024,
    // 768) in the scene's own points and must fill the capture's last pixel, while (999, 767),
    // just left of it, stays empty.
    root->setScale(2);
    scene->setPosition(300, 300);
    addQuad(*scene, "", {1000, 700, 24, 68}, 0xFF0000)->setAlpha(0.5);
    const auto capture = renderTexture(*scene, {1024, 768});
    EXPECT_EQ(capture->width(), 1024);
    EXPECT_EQ(capture->height(), 768);
    ASSERT_EQ(capture->hasPixels(), renderer == RendererKind::Software);
    // With RendererKind::None the capture has its size but no pixels, so there is nothing more to
    // check.
    if (!capture->hasPixels()) continue;
    EXPECT_EQ(capture->source().pixels.at(1023, 767), Rgba::of(0xFF0000, 0.5));
    EXPECT_EQ(capture->source().pixels.at(999, 767).a, 0);
  }
}

// Overlapping shapes at fractional places, opaque and not, upright and turned, some clipped. Nearly opaque,
// nothing covers anything, and the picture may change by a level or two where a cover lies.
void buildCrowd(Stage& stage, std::mt19937& random, bool nearlyOpaque) {
  const auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution(from, to)(random);
  };
  const auto chance = [&](double p) { return uniform(0, 1) < p; };
  Pixels texels(16, 16);
  for (int y = 0; y < 16; ++y) {
    // Opaque throughout, so that pictures, too, can cover what lies below them.
    for (int x = 0; x < 16; ++x) texels.at(x, y) = {std::uint8_t(x * 16), std::uint8_t(y * 16), 90, 255};
  }
  const auto picture = Texture::fromPixels(texels);
  stage.removeChildren(true);
  for (int i = 0; i < 14; ++i) {
    Sprite* parent = &stage;
    if (chance(0.25)) {
      parent = stage.addChild(make<Sprite>()).get();
      parent->setClipRect(Rect{uniform(-5, 40), uniform(-5, 40), uniform(5, 60), uniform(5, 60)});
    }
    const Ref<DisplayObject> shape = chance(0.4)
                                         ? Ref<DisplayObject>(parent->addChild(make<Image>(picture)))
                                         : addQuad(*parent, "", {0, 0, uniform(1, 60), uniform(1, 60)},
                                                   static_cast<std::uint32_t>(random() & 0xFFFFFF));
    // x lands on quarters, for instance 12.34 becomes 12.25, so vertical edges often meet pixel
    // edges or centres exactly. y stays arbitrary.
    shape->setPosition(std::round(uniform(-20, 60) * 4) / 4, uniform(-20, 60));
    if (chance(0.4)) shape->setScale(uniform(0.5, 3));
    if (chance(0.15)) shape->setRotation(uniform(0, 1));
    if (chance(0.2)) shape->setAlpha(0.5);
    // Takes nothing from the random numbers, so two calls with equal generators build the same
    // shapes whether this applies or not. Shapes already at 0.5 are left as they are. A call to
    // random made only in one mode would pull the two scenes apart.
    if (nearlyOpaque && shape->alpha() == 1) shape->setAlpha(0.995);
  }
}

void expectCoveredShapesLeftOutUnseen(RendererKind renderer) {
  Driver driver({.size = {64, 64}, .renderer = renderer});
  std::mt19937 random(7);
  int covered = 0;
  for (int scene = 0; scene < 40; ++scene) {
    // Copied before the first crowd uses it, so the second crowd repeats the same scene, while
    // `random` moves on to the next one. The fixed seed makes every run test the same 40 scenes.
    std::mt19937 again = random;
    buildCrowd(driver.stage(), random, false);
    const Pixels covering = driver.screenshot();
    covered += Screen::current().renderer()->hiddenShapes();
    buildCrowd(driver.stage(), again, true);
    const Pixels seeThrough = driver.screenshot();
    // Nothing covers anything in this second crowd, so what it leaves out is left out for other
    // reasons. Subtracting it keeps just the shapes skipped under a cover.
    covered -= Screen::current().renderer()->hiddenShapes();  // those outside their clip or the screen
    int worst = 0;
    for (std::size_t i = 0; i < covering.data.size(); ++i) {
      const Rgba a = covering.data[i], b = seeThrough.data[i];
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    // At alpha 0.995 a cover lets through at most 255 * 0.005, about 1.3 levels. A shape wrongly
    // left out would usually differ by far more.
    EXPECT_LE(worst, 2) << "scene " << scene;
  }
  // Asks for more than one covered shape a scene on average. Without them the comparison above
  // would pass without having tested anything.
  EXPECT_GT(covered, 40) << "too few shapes were covered to tell";
}

TEST(Render, ShapesLeftOutUnderOpaqueOnesWouldNotHaveShown) {
  expectCoveredShapesLeftOutUnseen(RendererKind::Software);
}

TEST(OpenGL, ShapesLeftOutUnderOpaqueOnesWouldNotHaveShown) {
  expectCoveredShapesLeftOutUnseen(RendererKind::OpenGL);
}

// Drawn texel for pixel, unsmoothed and unblended, each pixel shows its texel exactly.
void expectTexelForPixel(RendererKind renderer) {
  Driver driver({.size = {64, 64}, .renderer = renderer});
  Pixels texels(16, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      // No two texels are alike, as red tells the column and green the row, so a shift by a single
      // pixel is noticed. The largest values, 240, 220 and 130, fit in a byte.
      texels.at(x, y) = {std::uint8_t(x * 16), std::uint8_t(y * 20), std::uint8_t((x + y) * 5), 255};
    }
  }
  const auto picture = Texture::fromPixels(texels);
  driver.stage().addChild(make<Image>(picture))->setPosition(3, 5);
  const auto mirrored = driver.stage().addChild(make<Image>(picture));
  mirrored->setPosition(60, 5);
  // Extends left from x = 60, so its columns are 59 down to 44 and texel x is expected at 59 - x.
  mirrored->setScaleX(-1);
  driver.stage()
      .addChild(make<Image>(picture->subTexture({"", {4, 2, 8, 6}, {}, false, {}})))
      ->setPosition(3, 30);
  const Pixels frame = driver.screenshot();
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(frame.at(3 + x, 5 + y), texels.at(x, y)) << x << ", " << y;
      ASSERT_EQ(frame.at(59 - x, 5 + y), texels.at(x, y)) << "mirrored " << x << ", " << y;
      // The region is 8 by 6 texels and starts at (4, 2) of the picture, hence the added offsets.
      if (x < 8 && y < 6) {
        ASSERT_EQ(frame.at(3 + x, 30 + y), texels.at(4 + x, 2 + y)) << "part " << x << ", " << y;
      }
    }
  }
}

TEST(Render, APictureDrawnTexelForPixelShowsEachTexel) { expectTexelForPixel(RendererKind::Software); }

TEST(OpenGL, APictureDrawnTexelForPixelShowsEachTexel) { expectTexelForPixel(RendererKind::OpenGL); }

// A frame that an opaque picture covers whole is not cleared first; one it leaves a pixel of is.
TEST(OpenGL, WhatAFrameLeavesUncoveredIsBlack) {
  Driver driver({.size = {32, 32}, .renderer = RendererKind::OpenGL});
  const auto cover = addQuad(driver.stage(), "", {0, 0, 32, 32}, 0xFF0000);
  EXPECT_EQ(driver.screenshot().at(0, 0), red);
  // The edge at 0.6 lies past the centre of column 0, at 0.5, but before that of column 1. Column
  // 0 was red in the last frame, so black there means it was cleared.
  cover->setX(0.6);
  Pixels frame = driver.screenshot();
  EXPECT_EQ(frame.at(0, 5), black);
  EXPECT_EQ(frame.at(1, 5), red);
  cover->setX(0);
  // Covers the whole frame again but is no longer opaque, so it must not spare the clearing. Half
  // of red over black gives about 128, over the last red frame it would give 255.
  cover->setAlpha(0.5);
  frame = driver.screenshot();
  EXPECT_NEAR(frame.at(0, 0).r, 128, 1) << "drawn over black, not over the last frame";
}

TEST(Render, ATextureWithoutSizeIsRefused) {
  const LogCapture log;
  // A refusal is an empty reference and a line in the log, so callers have to check what they get.
  EXPECT_FALSE(Texture::fromPixels(Pixels(0, 5)));
  EXPECT_THAT(log.text(), HasSubstr("0x5 is refused"));
}

TEST(Text, IsDrawnAnewOnlyWhenItOrTheScreenFitChanges) {
  // Marks the pixels it is given, which tells a kept texture from a new one.
  struct Spy : Painter::Sink {
    void submit(const Batch& batch) override {
      // Sets the first pixel's red to 1 and looks at what it was. A texture that comes back still
      // has the 1 and is not fresh; one drawn anew has lost the mark. The field is the only thing
      // drawn, so the last batch is the one that counts.
      fresh = std::exchange(batch.source->pixels.data[0].r, 1) != 1;
    }
    bool fresh = false;
  } spy;
  Driver driver;
  const auto root = driver.stage().addChild(make<Sprite>());
  const auto field = root->addChild(make<TextField>(100, 30, "得分"));
  const auto redrawn = [&] {
    Painter painter(spy);
    painter.setClip({0, 0, 1024, 768});
    driver.stage().draw(painter, {}, 1);
    // Batches may still be waiting in the painter. Without this the spy could answer from the
    // drawing before.
    painter.flush();
    return spy.fresh;
  };
  EXPECT_TRUE(redrawn());
  // Setting the same text and shrinking the field itself must both keep the texture. Scaling the
  // sprite above it, at the end, must not.
  field->setText("得分");
  field->setScale(0.4);
  EXPECT_FALSE(redrawn());
  field->setText("最高");
  EXPECT_TRUE(redrawn());
  field->setFormat({.bold = true});
  EXPECT_TRUE(redrawn());
  root->setScale(2);
  EXPECT_TRUE(redrawn());
}

TEST(Text, BreaksLinesAsChineseIsSet) {
  // With a width of 10, five Chinese characters fill a line. "Hello" does not fit after four and
  // moves down whole; a comma or closing mark may not begin a line, so it takes the character
  // before it along; 《 may not end one. A word longer than a line is cut at 10 letters, and a row
  // of full stops, which has no permitted break, simply where the width ends.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"一二三四五六七", {"一二三四五", "六七"}},       {"一二三四Hello五", {"一二三四", "Hello五"}},
      {"good morning sun", {"good", "morning", "sun"}}, {"一二三四五，六", {"一二三四", "五，六"}},
      {"一二三四五！”六", {"一二三四", "五！”六"}},     {"一二三四《五六》", {"一二三四", "《五六》"}},
      {"午门\n\n正门", {"午门", "", "正门"}},           {"一abcdefghijklm", {"一", "abcdefghij", "klm"}},
      {"。。。。。。", {"。。。。。", "。"}},           {"", {""}},
  };
  for (const auto& c : cases) {
    const std::u32string text = decodeUtf8(c.text);
    std::vector<std::string> lines;
    // Counts ASCII as 1 and everything else as 2, so the expected lines do not depend on any font.
    for (const TextLine& line : breakLines(text, 10, [](char32_t code) { return code < 128 ? 1.0 : 2.0; })) {
      lines.push_back(encodeUtf8(text.substr(line.begin, line.end - line.begin)));
    }
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(Text, IsCountedInUtf16UnitsAndSurvivesBadBytes) {
  // The emoji lies beyond U+FFFF and takes two units; the other three characters, the newline
  // among them, take one each.
  EXPECT_EQ(utf16Length("a狮\n😀"), 5);
  EXPECT_EQ(encodeUtf8(decodeUtf8("é狮😀")), "é狮😀");
  // The literal is split because "a" is also a hexadecimal digit and would be read as part of
  // \xFF. The lone byte, the overlong pair and the cut-off sequence become one replacement
  // character each, and the "a" between them survives.
  EXPECT_EQ(decodeUtf8("\xFF"
                       "a\xC0\x80\xE4\xB8"),
            U"\uFFFDa\uFFFD\uFFFD");
}

}  // namespace
}  // namespace engine
