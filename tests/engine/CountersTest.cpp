/*
 * Checks that the runtime's counters rise with what is made, playing, loading or scheduled, and
 * come back down when it ends. Each comparison of a total is against a snapshot taken beforehand,
 * because the engine may hold objects of its own. The per-frame figures are read right after a
 * frame and must drop to zero in the next idle one.
 */
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Assets.h"
#include "engine/core/Timer.h"
#include "engine/core/WorkerPool.h"
#include "engine/display/Image.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/Support.h"

namespace engine {
namespace {

// A class without an entry counts as 0, so a name can be compared before its first object exists.
std::int64_t live(const Counters& counters, const std::string& name) {
  const auto found = counters.objects.find(name);
  return found == counters.objects.end() ? 0 : found->second;
}

TEST(Counters, FollowWhatTheyCount) {
  Driver driver;
  const Counters before = driver.runtime().counters();
  {
    const auto timer = make<Timer>(100.0);
    const auto store = make<AssetStore>();
    // 512 * 256 pixels of 4 bytes are 0.5 MB, the amount expected below.
    const auto picture = driver.stage().addChild(make<Image>(Texture::fromPixels(Pixels(512, 256))));
    const auto sprite = driver.stage().addChild(make<Sprite>());
    sprite->addChild(make<Quad>(5, 5, 0));
    tween(picture, 1).x(50);
    tween(sprite, 2).alpha(0);
    delayedCall(1.5, unowned([] {}));
    const auto channel = SoundPlayer::current().play(Assets::current().embeddedSound("buttonclick"));
    store->enqueue("json/map.json");
    double progress = 0;
    store->loadQueue(unowned([&](double ratio) { progress = ratio; }));

    Counters now = driver.runtime().counters();
    for (const auto& [name, more] : {std::pair{"engine::Timer", 1}, {"engine::AssetStore", 1},
                                     {"engine::Image", 1}, {"engine::Sprite", 1}, {"engine::Quad", 1}}) {
      EXPECT_EQ(live(now, name), live(before, name) + more) << name;
    }
    // The picture, the sprite and the quad inside it; the timer and the store are not in the tree.
    EXPECT_EQ(now.treeNodes, before.treeNodes + 3);
    EXPECT_TRUE(displayClasses().contains("engine::Image"));
    EXPECT_FALSE(displayClasses().contains("engine::Timer"));
    EXPECT_EQ(now.tweens, before.tweens + 2);
    EXPECT_EQ(now.delayedCalls, before.delayedCalls + 1);
    EXPECT_EQ(now.textures.textures, before.textures.textures + 1);
    EXPECT_NEAR(now.textures.pixelMegabytes, before.textures.pixelMegabytes + 0.5, 1e-9);
    EXPECT_EQ(now.textures.rendererMegabytes, 0);  // no renderer
    EXPECT_EQ(now.playingChannels, before.playingChannels + 1);
    EXPECT_EQ(now.assetLoads, before.assetLoads + 1);

    // The tween of 1 s has ended, while the one of 2 s and the call at 1.5 s are still waiting.
    // The second more below takes the time past both.
    driver.advanceSeconds(1.2);
    now = driver.runtime().counters();
    EXPECT_EQ(now.tweens, before.tweens + 1);
    EXPECT_EQ(now.delayedCalls, before.delayedCalls + 1);
    EXPECT_EQ(now.playingChannels, before.playingChannels);  // a click is short
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(now.assetLoads, before.assetLoads);
    driver.advanceSeconds(1);
    EXPECT_EQ(driver.runtime().counters().tweens, before.tweens);
    EXPECT_EQ(driver.runtime().counters().delayedCalls, before.delayedCalls);

    // The pixels are given back on dispose, although the image is still on the stage and holds the
    // texture.
    picture->texture()->dispose();
    EXPECT_NEAR(driver.runtime().counters().textures.pixelMegabytes, before.textures.pixelMegabytes, 1e-9);
    driver.stage().removeChildren(true);
  }
  const Counters after = driver.runtime().counters();
  // The Refs of the block are gone by now, so one object of a counted class still held somewhere
  // would show up here.
  EXPECT_EQ(after.objects, before.objects);
  EXPECT_EQ(after.treeNodes, before.treeNodes);
  EXPECT_EQ(after.textures.textures, before.textures.textures);
}

TEST(Counters, CountWorkDeliveredInEachFrame) {
  Driver driver;
  for (int i = 0; i < 3; ++i) WorkerPool::current().run([] {}, unowned([] {}));
  // With the default Driver the next frame delivers all three, unlike a Driver without lockstep.
  driver.advanceFrames();
  EXPECT_EQ(driver.runtime().counters().lastFrame.workerDeliveries, 3);
  driver.advanceFrames();
  EXPECT_EQ(driver.runtime().counters().lastFrame.workerDeliveries, 0);
}

TEST(OpenGL, CountsTexturesOnTheRendererAndTheirUploadsInEachFrame) {
  Driver driver({.size = {64, 64}, .renderer = RendererKind::OpenGL});
  driver.advanceFrames();
  const Counters before = driver.runtime().counters();
  // A frame with nothing new to draw uploads nothing.
  EXPECT_EQ(before.lastFrame.textureUploads, 0);
  driver.stage().addChild(make<Image>(Texture::fromPixels(Pixels(512, 512, Rgba::of(0x336699)))));
  // Translucent, so that the first still shows: what is wholly covered is never drawn.
  driver.stage().addChild(make<Image>(Texture::fromPixels(Pixels(256, 512, Rgba::of(0x993366, 0.5)))));
  driver.advanceFrames();
  const Counters drawn = driver.runtime().counters();
  EXPECT_EQ(drawn.lastFrame.textureUploads, 2);
  // 512 * 512 * 4 bytes are 1 MB and 256 * 512 * 4 are 0.5 MB. Each texture is uploaded when it is
  // first drawn and not again in the next frame.
  EXPECT_NEAR(drawn.textures.rendererMegabytes, before.textures.rendererMegabytes + 1.5, 1e-9);
  driver.advanceFrames();
  EXPECT_EQ(driver.runtime().counters().lastFrame.textureUploads, 0);
  driver.stage().removeChildren(true);
  // The renderer's memory is given back on the disposal itself, with no further frame.
  EXPECT_NEAR(driver.runtime().counters().textures.rendererMegabytes, before.textures.rendererMegabytes, 1e-9);
}

}  // namespace
}  // namespace engine
