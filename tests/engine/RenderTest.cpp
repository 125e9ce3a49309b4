#include "engine/assets/ImageCodec.h"
#include "engine/classic/Classic.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Unicode.h"
#include "tests/Support.h"

namespace engine {
namespace {

constexpr Rgba red = Rgba::of(0xFF0000), green = Rgba::of(0x00FF00), blue = Rgba::of(0x0000FF),
               black = Rgba::of(0);

// Red, green / blue, white: any turn or mirror shows.
Ref<Texture> quarters(int side) {
  Pixels pixels(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      pixels.at(x, y) =
          y < side / 2 ? (x < side / 2 ? red : green) : (x < side / 2 ? blue : Rgba::of(0xFFFFFF));
    }
  }
  return Texture::fromPixels(std::move(pixels));
}

void buildSampler(Stage& stage) {
  const auto texture = quarters(64);
  const auto place = [&](Sprite& parent, double x, double y) {
    const auto image = parent.addChild(make<Image>(texture));
    image->setPosition(x, y);
    return image;
  };
  addQuad(stage, "", {0, 0, 480, 320}, 0xF0E6D0);
  place(stage, 10, 10);
  place(stage, 130, 5)->setRotation(pi / 6);
  place(stage, 270, 10)->setScaleX(-1);
  const auto tinted = place(stage, 290, 10);
  tinted->setColor(0xFFC040);
  tinted->setAlpha(0.6);
  const auto bent = place(stage, 380, 14);
  bent->setVertexPosition(1, {84, -10});
  bent->setTexCoords(2, {0, 0.4});

  const auto clipped = stage.addChild(make<Sprite>());
  clipped->setPosition(10, 110);
  clipped->setClipRect(Rect{20, 10, 70, 60});
  place(*clipped, 0, 0)->setScale(2);
  const auto outline = stage.addChild(make<Canvas>());
  outline->strokeRoundRect({130, 115, 110, 70}, 14, 4, 0x008888);
  outline->strokeRect({150, 135, 30, 30}, 2, 0x880000);
  outline->fillRoundRect({190, 135, 40, 30}, 10, 0x000000, 0.5);

  const auto group = make<Sprite>();
  place(*group, 4, 4)->setAlpha(0.5);
  addQuad(*group, "", {50, 50, 60, 20}, 0x8000C0);
  stage.addChild(make<Image>(renderTexture(*group, {100, 80})))->setPosition(270, 110);
  const auto tiles = stage.addChild(make<Canvas>());
  tiles->fillBitmap({390, 110, 80, 76}, texture);

  stage
      .addChild(make<TextField>(290, 100, "天快亮啦！快到养心殿去，先找到皇帝的寝室吧。",
                                TextFormat{.size = 24, .color = 0x561A1A, .bold = true}))
      ->setPosition(10, 210);
  stage
      .addChild(make<TextField>(160, 100, "Tolvanar 0/120",
                                TextFormat{.size = 18, .hAlign = HAlign::Right, .vAlign = VAlign::Bottom}))
      ->setPosition(310, 210);
}

// To accept a new look, copy the saved frame over the golden picture.
void expectGolden(const Pixels& frame, const std::string& run, int tolerance, double share) {
  const auto golden =
      decodeImage(readFile(SOURCE_DIR "/tests/golden/sampler.png").value_or(""), "golden").value_or(Pixels());
  Pixels diff(frame.width, frame.height, black);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < frame.data.size(); ++i) {
    const Rgba a = frame.data[i], b = i < golden.data.size() ? golden.data[i] : Rgba{};
    if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) <=
        tolerance)
      continue;
    ++differing;
    diff.data[i] = red;
  }
  if (frame.width == golden.width && frame.height == golden.height && differing <= frame.data.size() * share)
    return;
  const std::string base = BUILD_DIR "/sampler-" + run;
  savePng(frame, base + ".png");
  savePng(diff, base + "-diff.png");
  ADD_FAILURE() << differing << " pixels differ; see " << base << ".png and -diff.png";
}

TEST(Render, TheSamplerLooksLikeItsGoldenPicture) {
  Driver driver({.size = {480, 320}, .renderer = RendererKind::Software});
  buildSampler(driver.stage());
  expectGolden(driver.screenshot(), "software", 2, 0.001);
}

TEST(OpenGL, DrawsTheSamplerAsTheSoftwareRendererDoesAlsoAfterALostContext) {
  Driver driver({.size = {480, 320}, .renderer = RendererKind::OpenGL});
  buildSampler(driver.stage());
  driver.advanceFrames();
  Screen::current().renderer()->forgetUploads();
  expectGolden(driver.screenshot(), "opengl", 6, 0.002);
}

// Without its shaders, which would start sooner, SDL 2.26 draws such a picture white.
TEST(OpenGL, APictureThatArrivesBetweenTwoFramesOfPicturesIsDrawn) {
  Driver driver({.size = {16, 16}, .renderer = RendererKind::OpenGL});
  const auto image = driver.stage().addChild(make<Image>(nullptr));
  for (const Rgba color : {red, green, blue}) {
    image->setTexture(Texture::fromPixels(Pixels(16, 16, color)));
    driver.advanceFrames();
    EXPECT_EQ(driver.screenshot().at(8, 8), color);
  }
}

TEST(Render, TheGpuTreeKeepsToItsViewportBelowTheClassicTree) {
  Driver driver({.size = {100, 40}});
  driver.stage().setViewport({20, 0, 60, 40});
  addQuad(driver.stage(), "", {-50, 0, 200, 40}, 0xFF0000);
  addQuad(driver.stage(), "", {0, 0, 5, 5}, 0x00FF00);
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
    root->setScale(2);
    scene->setPosition(300, 300);
    addQuad(*scene, "", {1000, 700, 24, 68}, 0xFF0000)->setAlpha(0.5);
    const auto capture = renderTexture(*scene, {1024, 768});
    EXPECT_EQ(capture->width(), 1024);
    EXPECT_EQ(capture->height(), 768);
    ASSERT_EQ(capture->hasPixels(), renderer == RendererKind::Software);
    if (!capture->hasPixels()) continue;
    EXPECT_EQ(capture->source().pixels.at(1023, 767), Rgba::of(0xFF0000, 0.5));
    EXPECT_EQ(capture->source().pixels.at(999, 767).a, 0);
  }
}

TEST(Render, ATextureWithoutSizeIsRefused) {
  const LogCapture log;
  EXPECT_FALSE(Texture::fromPixels(Pixels(0, 5)));
  EXPECT_THAT(log.text(), HasSubstr("0x5 is refused"));
}

TEST(Text, IsDrawnAnewOnlyWhenItOrTheScreenFitChanges) {
  // Marks the pixels it is given, which tells a kept texture from a new one.
  struct Spy : Painter::Sink {
    void submit(const Batch& batch) override {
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
    painter.flush();
    return spy.fresh;
  };
  EXPECT_TRUE(redrawn());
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
    for (const TextLine& line : breakLines(text, 10, [](char32_t code) { return code < 128 ? 1.0 : 2.0; })) {
      lines.push_back(encodeUtf8(text.substr(line.begin, line.end - line.begin)));
    }
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(Text, IsCountedInUtf16UnitsAndSurvivesBadBytes) {
  EXPECT_EQ(utf16Length("a狮\n😀"), 5);
  EXPECT_EQ(encodeUtf8(decodeUtf8("é狮😀")), "é狮😀");
  EXPECT_EQ(decodeUtf8("\xFF"
                       "a\xC0\x80\xE4\xB8"),
            U"\uFFFDa\uFFFD\uFFFD");
}

}  // namespace
}  // namespace engine
