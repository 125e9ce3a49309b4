/*
 * Writes real files to a temporary folder, loads them through a store while a driver advances
 * frames, and reads the outcome back by name, from the progress ratios and from the captured log.
 * Starting a load advances no frames, so tests act on a load in flight by holding frames back or
 * giving files a latency. Further tests cover running without lockstep, refusing addresses that
 * lead out of a folder, and recording missing pictures.
 */
#include "engine/assets/AssetStore.h"

#include <gtest/gtest-spi.h>

#include <pugixml.hpp>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/assets/ImageCodec.h"
#include "engine/display/Image.h"
#include "engine/render/RenderTexture.h"
#include "tests/Support.h"

namespace engine {
namespace {

Bytes png(int width, int height = 1) { return encodePng(Pixels(width, height, Rgba::of(0xFF0000))); }

// Members are destroyed in reverse order of declaration. The folder comes before the driver, which
// takes its path, and the store is destroyed before the driver. Ratios pile up over a test's
// loads, so two finished loads read 1, 1.
struct AssetStores : ::testing::Test {
  // Advances no frame, which lets the caller purge, remove or drop the store in mid-load.
  void start(std::string_view address) {
    store->enqueue(address);
    store->loadQueue(unowned([this](double ratio) { ratios.push_back(ratio); }));
  }
  void load(std::string_view address) {
    start(address);
    driver.advanceFrames();
  }

  TempFolder folder;
  Driver driver{{.assets = folder.path(), .renderer = RendererKind::Software}};
  Ref<AssetStore> store = make<AssetStore>();
  std::vector<double> ratios;
  LogCapture log;
};

TEST_F(AssetStores, NamesComeFromFilesAndFramesInNameOrder) {
  // The widths run against the name order, so 1, 2, 3 shows sorting by bird, bird_002, bird_010,
  // whatever the folder depth. A search for bird must leave out bire.
  folder.write("a/bird_010.png", png(3));
  folder.write("a/deep/er/bird_002.png", png(2));
  folder.write("a/bird.PNG", png(1));
  folder.write("a/bire.jpg", encodeJpeg(Pixels(9, 9)));
  // Both files give the same name. The path with z sorts first by bytes, 0x7A before 0xE5, so the
  // picture 4 wide comes later and replaces the one 5 wide.
  folder.write("a/小鸟.png", png(4));
  folder.write("a/z/小鸟.png", png(5));
  folder.write("a/.hidden.png", png(1));
  folder.write("a/.git/kept.png", png(1));
  folder.write("a/map.json", "\xEF\xBB\xBF{\"path\": 7}");
  folder.write("a/fire.xml", "<particleEmitterConfig/>");
  folder.write("a/ring.mp3", "sound");
  load("a");

  std::vector<double> widths;
  for (const auto& texture : store->getTextures("bird")) widths.push_back(texture->width());
  EXPECT_THAT(widths, ElementsAre(1, 2, 3));
  EXPECT_EQ(store->getTexture("bire")->width(), 9);
  EXPECT_EQ(store->getTexture("小鸟")->width(), 4) << "the later of two files wins";
  EXPECT_THAT(log.text(), HasSubstr("replaces an earlier \"小鸟\""));
  EXPECT_FALSE(store->hasTexture(".hidden") || store->hasTexture("kept"));
  EXPECT_EQ(store->getObject("map")->at("path"), 7);
  EXPECT_TRUE(store->getXml("fire")->child("particleEmitterConfig"));
  EXPECT_EQ(store->getSound("ring")->bytes, "sound");
  EXPECT_FALSE(make<AssetStore>()->hasTexture("bird"));
}

TEST_F(AssetStores, ProgressRisesToOneOnceAsTheFilesArrive) {
  for (const char* name : {"a/1.png", "a/2.png", "a/3.png", "a/4.png"}) folder.write(name, png(1));
  // Files 1 and 3 come at once, giving 2/4, and file 2 adds a quarter. The counts fit thirty
  // frames to a unit of latency: file 4, held for 2, is there at frame 60. The last thirty frames
  // would show a 1 reported twice.
  driver.files().setLatency("a/2", 1);
  driver.files().setLatency("a/4", 2);
  start("a");
  driver.advanceFrames(59);
  EXPECT_THAT(ratios, ElementsAre(0.5, 0.75));
  driver.advanceFrames(1);
  EXPECT_TRUE(store->hasTexture("4"));
  driver.advanceFrames(30);
  EXPECT_THAT(ratios, ElementsAre(0.5, 0.75, 1));
}

TEST_F(AssetStores, AnEmptyQueueReportsOneAtOnce) {
  start("no/such/folder");
  EXPECT_THAT(ratios, ElementsAre(1));
}

TEST_F(AssetStores, BadFilesAreSkippedWithALogLine) {
  const Bytes whole = png(64, 64), jpeg = encodeJpeg(Pixels(64, 64));
  Bytes corrupt = whole, giant = whole;
  // Skips the four letters of the tag and four bytes of data, so the header stays whole and the
  // body is damaged.
  corrupt[corrupt.find("IDAT") + 8] ^= 0x55;
  // Bytes 16 to 19 of a PNG hold its width, highest first: 64 becomes 0x007F0040, over eight
  // million.
  giant[17] = 0x7F;
  const std::pair<std::string, Bytes> files[] = {
      {"cut.png", whole.substr(0, whole.size() / 2)},
      {"corrupt.png", corrupt},
      {"giant.png", giant},
      {"short.jpg", jpeg.substr(0, jpeg.size() - 20)},
      {"noise.jpg", "\xFF\xD8 not a picture at all"},
      {"empty.png", ""},
      {"huge.png", whole},
      {"broken.json", "{\"a\": "},
      {"deep.json", std::string(100000, '[') + std::string(100000, ']')},
      {"torn.xml", "<TextureAtlas><SubTexture name=\"x"},
      {"orphan.xml", "<TextureAtlas><SubTexture name='orphan' width='1' height='1'/></TextureAtlas>"}};
  for (const auto& [name, content] : files) folder.write("a/" + name, content);
  // Growing the file after writing leaves a complete picture at its front; its 100 MiB are what
  // set it apart.
  std::filesystem::resize_file(folder.path() / "a/huge.png", 100 << 20);
  folder.write("a/good.png", whole);
  load("a");

  // A file that fails still counts as done; otherwise the ratio would not reach 1.
  EXPECT_THAT(ratios, ElementsAre(1));
  EXPECT_EQ(store->getTextures("").size(), 1u);
  EXPECT_FALSE(store->getObject("broken") || store->getObject("deep") || store->getXml("torn"));
  for (const auto& file : files) EXPECT_THAT(log.text(), HasSubstr(file.first));
}

TEST_F(AssetStores, PurgeDisposesTexturesAndSilencesALoad) {
  folder.write("a/old.png", png(1));
  folder.write("b/new.png", png(1));
  load("a");
  // Keeps the old texture in use, so the purge takes it from under a living image, which then
  // draws nothing.
  const auto image = driver.stage().addChild(make<Image>(store->getTexture("old")));
  start("b");
  // The load of b is under way: its picture must neither appear nor report. The second purge finds
  // nothing left to do.
  store->purge();
  store->purge();
  driver.advanceFrames(3);
  EXPECT_THAT(ratios, ElementsAre(1));
  EXPECT_FALSE(store->hasTexture("old") || store->hasTexture("new"));
  EXPECT_EQ(driver.screenshot().at(0, 0), Rgba::of(0x000000));

  start("b");
  store.reset();
  driver.advanceFrames(3);
  EXPECT_THAT(ratios, ElementsAre(1));
}

TEST_F(AssetStores, OneTextureIsDroppedWhileAnotherLoadGoesOn) {
  folder.write("a/page0.png", png(2));
  folder.write("a/page1.png", png(3));
  folder.write("a/sheet.png", png(4, 4));
  folder.write("a/sheet.xml", R"(<TextureAtlas><SubTexture name="leaf_0" x="0" y="0" width="2" height="2"/>
    <SubTexture name="leaf_1" x="2" y="2" width="2" height="2"/></TextureAtlas>)");
  folder.write("b/page2.png", png(5));
  load("a");
  const auto page0 = store->getTexture("page0"), leaf0 = store->getTexture("leaf_0");
  driver.files().setLatency("b", 0.5);
  start("b");
  driver.advanceFrames();

  // Names go at once, even during another load. Removing page2 before it has come does not cancel
  // it: it still arrives, 5 wide.
  store->removeTexture("page0");
  store->removeTexture("leaf_0");
  store->removeTexture("page2");  // not there yet
  store->removeTexture("none");
  EXPECT_FALSE(store->hasTexture("page0") || store->hasTexture("leaf_0"));
  EXPECT_FALSE(page0->hasPixels()) << "disposed";
  EXPECT_TRUE(leaf0->hasPixels()) << "its atlas's pixels still serve the other frame";
  EXPECT_TRUE(store->getTexture("leaf_1")->hasPixels());
  EXPECT_TRUE(store->getTexture("page1")->hasPixels());

  ASSERT_TRUE(driver.advanceUntil([&] { return ratios.size() == 2; }, 2));
  EXPECT_THAT(ratios, ElementsAre(1, 1));
  EXPECT_EQ(store->getTexture("page2")->width(), 5);
  EXPECT_TRUE(store->getTexture("page1")->hasPixels());
}

TEST_F(AssetStores, AtlasFramesAreShownUprightAndUntrimmed) {
  // Upright the frame is 2 wide and 1 high, red then blue; it is stored turned clockwise.
  Pixels sheet(4, 4);
  sheet.at(3, 0) = Rgba::of(0xFF0000);
  sheet.at(3, 1) = Rgba::of(0x0000FF);
  folder.write("a/king.png", encodePng(sheet));
  folder.write("a/king.xml", R"(<TextureAtlas imagePath="other.png">
    <SubTexture name="king_0" x="3" y="0" width="1" height="2" rotated="true"
                frameX="-1" frameY="-2" frameWidth="5" frameHeight="3"/>
    <SubTexture name="king_1" x="0" y="0" width="2" height="2" pivotX="1" pivotY="2"/>
    <SubTexture name="king_outside" x="3" y="3" width="2" height="1"/>
    <SubTexture name="king_negative" x="0" y="0" width="-2" height="nan"/></TextureAtlas>)");
  // The stem brings in both king.png and king.xml; the imagePath inside the XML does not choose
  // the sheet.
  store->enqueueAtlas("a/king");
  store->loadQueue({});
  driver.advanceFrames();

  const auto frames = store->getTextures("king");
  ASSERT_EQ(frames.size(), 2u) << "neither the sheet nor the bad regions are frames";
  EXPECT_THAT(log.text(), HasSubstr("king_outside"));
  EXPECT_THAT(log.text(), HasSubstr("king_negative"));
  EXPECT_EQ(make<Image>(frames[1])->bounds(), (Rect{-1, -2, 2, 2}));
  const auto image = make<Image>(frames[0]);
  EXPECT_EQ(image->bounds(), (Rect{0, 0, 5, 3}));
  Pixels expected(5, 3);
  // The offsets frameX -1 and frameY -2 put the upright frame's first pixel, red, at (1, 2). Blue,
  // stored below red, lands beside it at (2, 2).
  expected.at(1, 2) = sheet.at(3, 0);
  expected.at(2, 2) = sheet.at(3, 1);
  EXPECT_EQ(renderTexture(*image, {5, 3})->source().pixels.data, expected.data);
}

// As the real game loads: frames go on while the workers read, and each reports what it has done.
TEST(AssetStore, WithoutLockstepALoadRisesToOneOnceAndHasEveryFile) {
  TempFolder folder;
  for (int i = 0; i < 12; ++i) folder.write("a/p" + std::to_string(i) + ".png", png(64, 64));
  Driver driver({.assets = folder.path(), .lockstep = false});
  const auto store = make<AssetStore>();
  std::vector<double> ratios;
  store->enqueue("a");
  store->loadQueue(unowned([&](double ratio) { ratios.push_back(ratio); }));
  // Worker timing varies, so the frame limit turns a stuck load into a failure instead of a hang.
  // The empty check must precede back().
  for (int frame = 0; frame < 5000 && (ratios.empty() || ratios.back() < 1); ++frame) {
    driver.advanceFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(ratios.empty());
  EXPECT_EQ(ratios.back(), 1);
  EXPECT_TRUE(std::ranges::adjacent_find(ratios, std::greater_equal<>()) == ratios.end()) << "rises only";
  driver.advanceFrames(3);
  EXPECT_EQ(std::ranges::count(ratios, 1.0), 1);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(store->hasTexture("p" + std::to_string(i))) << i;
}

TEST(AppDirectory, RefusesEveryWayOutAndReportsBytes) {
  const TempFolder folder;
  const LogCapture log;
  folder.write("app/a/big.bin", std::string(600000, 'x'));
  // This sibling's path begins with the same letters as the allowed folder, so comparing bare
  // string prefixes would let it through.
  folder.write("app-secret/key.json", "{}");
  std::filesystem::create_directory_symlink(folder.path() / "app-secret", folder.path() / "app/link");
  const AppDirectory directory(folder.path() / "app/");
  // The form of an address counts, not just its goal: a/../a/big.bin and the absolute path lead to
  // a file inside, yet are refused.
  for (const std::string& address : {std::string("../app-secret/key.json"),
                                     {"a/../a/big.bin"},
                                     {"link/key.json"},
                                     {"a\\..\\x"},
                                     {""},
                                     (folder.path() / "app/a/big.bin").string()}) {
    EXPECT_FALSE(directory.read(address)) << address;
    EXPECT_THAT(directory.list(address), IsEmpty());
    EXPECT_THAT(log.text(), HasSubstr('"' + address + "\" refused"));
  }
  std::vector<std::size_t> loaded;
  EXPECT_TRUE(directory.read(
      "a/big.bin", [&](std::size_t bytes, std::size_t total) { loaded.push_back(bytes * 100 / total); }));
  // Whole percentages of 600000 bytes: reads of 262144 bytes, for instance, give 43, then 87 at
  // 524288, then 100.
  EXPECT_THAT(loaded, ElementsAre(43, 87, 100));
}

TEST_F(AssetStores, APictureIsMissingOnlyWhenTheWholeChainLacksIt) {
  folder.write("scene/bg.png", png(1));
  folder.write("scene/ribbon.png", png(1));
  folder.write("common/ribbon.png", png(2));
  const auto shared = make<AssetStore>();
  shared->enqueue("common");
  shared->loadQueue({});
  load("scene");
  EXPECT_TRUE(AssetStore::getTexture({shared.get(), store.get()}, "bg"));
  EXPECT_EQ(AssetStore::getTexture({shared.get(), store.get()}, "ribbon")->width(), 2);
  // Asking whether a texture exists records no miss, nor does finding bg in the second store of
  // the chain.
  EXPECT_FALSE(shared->hasTexture("a spoken line"));
  EXPECT_THAT(Assets::current().misses(), IsEmpty());
  EXPECT_FALSE(AssetStore::getTexture({shared.get(), nullptr}, "king"));
  EXPECT_THAT(store->getTextures("sun"), IsEmpty());
  EXPECT_THAT(Assets::current().misses(), ElementsAre("king", "sun"));
}

TEST(Completeness, TheDriverFailsATestOnAMissThatIsNotAllowed) {
  // The driver is destroyed inside the call, so a failure raised by then is caught. The macro
  // wants exactly one, so a complaint about the allowed name would break the test.
  const auto play = [] {
    Driver driver;
    driver.failOnMissingPictures({"optional"});
    for (const char* name : {"optional", "throne"}) make<AssetStore>()->getTexture(name);
  };
  EXPECT_NONFATAL_FAILURE(play(), "missing picture \"throne\"");
}

}  // namespace
}  // namespace engine
