/*
 * Runs timeline clips, their background preparation and the classic display tree inside a Driver,
 * which supplies the assets, steps the frames and sends the touches. The clip files are tiny and
 * written on the spot, so sizes and frame numbers can be worked out by hand. The preparation tests
 * delete those files midway: a clip that still has its width then came from memory, and a width of
 * 0 means it had to be read again. The last tests send touches and a tween to clips on the native
 * stage.
 */
#include "engine/anim/Tweener.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ImageCodec.h"
#include "engine/classic/ClipLibrary.h"
#include "engine/classic/TimelineClip.h"
#include "tests/Support.h"

namespace engine {
namespace {

using classic::MouseEvent;
using classic::TimelineClip;

TEST(TimelineClip, StepsLoopsAndReportsEachFrame) {
  const TempFolder folder;
  folder.write("clips/Walk.json",
               R"({"atlas": "legs", "frameCount": 4, "origin": [1, 2], "labels": {"turn": 3}})");
  folder.write("clips/legs.png", encodePng(Pixels(30, 8)));
  // Listed out of name order: frame 1 must still show "a", 10 wide, and the frame labelled "turn"
  // must show "b", 20 wide.
  folder.write("clips/legs.xml", R"(<TextureAtlas><SubTexture name="b" x="10" width="20" height="8"/>
                                    <SubTexture name="a" width="10" height="8"/></TextureAtlas>)");
  Driver driver({.assets = folder.path()});
  const auto clip = make<TimelineClip>("Walk");
  clip->setScale(0.5);
  // Frame 1 is 10 by 8 with its origin at (1, 2), so at half scale it starts at (-0.5, -1) and
  // measures 5 by 4.
  EXPECT_EQ(clip->bounds(), (Rect{-0.5, -1, 5, 4}));
  std::vector<int> frames;
  clip->addEventListener(TimelineClip::FRAME_CONSTRUCTED,
                         unowned([&] { frames.push_back(clip->currentFrame()); }));
  Tweener::current().pauseAll();
  driver.advanceFrames(5);
  clip->gotoAndStop("turn");
  EXPECT_EQ(clip->width(), 10);
  driver.advanceFrames(5);
  // Five frames on from frame 1 give 2, 3, 4, then 1 and 2 after the loop. Neither the jump to
  // frame 3 nor the five frames spent stopped there add a report.
  EXPECT_THAT(frames, ElementsAre(2, 3, 4, 1, 2));

  // Started by a touch, its first frame is still shown for a whole frame.
  driver.nativeStage().addEventListener(MouseEvent::MOUSE_DOWN, unowned([&] { clip->gotoAndPlay(-3); }));
  driver.press({5, 5});
  // Frame -3 lies before the first, so playing starts at 1.
  EXPECT_EQ(clip->currentFrame(), 1);
  driver.advanceFrames();
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(TimelineClip, AnUnknownClassIsAnEmptyClipThatStillReachesItsLastFrame) {
  Driver driver;
  const LogCapture log;
  int frames = 0;
  const auto clip = driver.nativeStage().addChild(make<TimelineClip>("Dragon"));
  clip->addEventListener(TimelineClip::FRAME_CONSTRUCTED, counting(frames));
  driver.advanceFrames(2);
  EXPECT_THAT(log.text(), HasSubstr("no timeline clip \"Dragon\""));
  EXPECT_EQ(clip->width(), 0);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(clip->currentFrame(), clip->totalFrames());
}

// A clip's atlas and a built-in picture, in a folder of their own.
struct PreparedFiles {
  PreparedFiles() {
    folder.write("clips/Walk.json", R"({"atlas": "legs", "frameCount": 4})");
    folder.write("clips/legs.png", encodePng(Pixels(30, 8, Rgba::of(0x336699))));
    folder.write("clips/legs.xml", R"(<TextureAtlas><SubTexture name="b" x="10" width="20" height="8"/>
                                      <SubTexture name="a" width="10" height="8"/></TextureAtlas>)");
    folder.write("resources/pictures/badge.png", encodePng(Pixels(6, 4, Rgba::of(0x993366))));
    folder.write("resources/sounds/chime.wav", "RIFF");
  }
  // Nothing can be read again from here on.
  void removeAll() { std::filesystem::remove_all(folder.path()); }
  TempFolder folder;
};

// Read in the background, as slowly as the files come; once ready, a clip or picture made while the
// preparation is held reads nothing, and one made after it is dropped reads again.
TEST(ClipPreparation, ReadsInTheBackgroundAndWhileHeldWhatItMadeIsThere) {
  PreparedFiles files;
  Driver driver({.assets = files.folder.path()});
  driver.files().setLatency("clips/", 0.5);
  const LogCapture log;
  int done = 0;
  // "Dragon" and "absent" have no files. A name that is not found must not keep the preparation
  // from becoming ready.
  auto prepared = make<classic::Preparation>(
      classic::Prepared{.clips = {"Walk", "Dragon"}, .pictures = {"badge", "absent"}, .sounds = {"chime"}},
      counting(done));
  EXPECT_FALSE(prepared->ready());
  const double start = driver.seconds();
  ASSERT_TRUE(driver.advanceUntil([&] { return prepared->ready(); }, 2));
  EXPECT_GE(driver.seconds() - start, 0.5);
  EXPECT_EQ(done, 1);
  EXPECT_THAT(log.text(), HasSubstr("no timeline clip \"Dragon\""));

  files.removeAll();
  const auto badge = Assets::current().embeddedTexture("badge");
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->width(), 6);
  const auto chime = Assets::current().embeddedSound("chime");
  ASSERT_TRUE(chime);
  EXPECT_EQ(chime->bytes, "RIFF");
  auto clip = make<TimelineClip>("Walk");
  EXPECT_EQ(clip->width(), 10);
  EXPECT_EQ(clip->totalFrames(), 4);
  driver.advanceSeconds(1);
  EXPECT_EQ(done, 1);

  // A clip alive keeps its definition; with neither it nor the preparation, the clip is read again.
  prepared = nullptr;
  // This temporary shares the definition that clip still holds. It is gone at the end of the line,
  // so dropping clip next lets go of the last holder.
  EXPECT_EQ(make<TimelineClip>("Walk")->width(), 10);
  clip = nullptr;
  EXPECT_EQ(make<TimelineClip>("Walk")->width(), 0);
}

// Dropped before it is ready, it calls nothing, and what it would have made is not kept.
TEST(ClipPreparation, DroppedBeforeItIsReadyCallsNothing) {
  PreparedFiles files;
  Driver driver({.assets = files.folder.path()});
  driver.files().setLatency("clips/", 0.5);
  int done = 0;
  auto prepared = make<classic::Preparation>(
      classic::Prepared{.clips = {"Walk"}, .pictures = {}, .sounds = {}}, counting(done));
  driver.advanceFrames(2);
  prepared = nullptr;
  driver.advanceSeconds(1);
  EXPECT_EQ(done, 0);
  files.removeAll();
  const LogCapture log;
  // Had the dropped preparation kept the clip, its width would be 10 here.
  EXPECT_EQ(make<TimelineClip>("Walk")->width(), 0);
}

// The frame that first shows a prepared clip uploads nothing; an unprepared one uploads its atlas then.
TEST(OpenGL, APreparedClipIsOnTheRendererBeforeItIsFirstDrawn) {
  PreparedFiles files;
  Driver driver({.size = {64, 64}, .assets = files.folder.path(), .renderer = RendererKind::OpenGL});
  for (const bool prepare : {true, false}) {
    SCOPED_TRACE(prepare);
    const auto prepared =
        prepare
            ? make<classic::Preparation>(classic::Prepared{.clips = {"Walk"}, .pictures = {}, .sounds = {}})
            : nullptr;
    if (prepared) {
      ASSERT_TRUE(driver.advanceUntil([&] { return prepared->ready(); }, 1));
    }
    // Drawn before the clip is added, so that uploads made by the preparation fall in an earlier
    // frame than the one counted below.
    driver.advanceFrames();
    const auto clip = driver.nativeStage().addChild(make<TimelineClip>("Walk"));
    driver.advanceFrames();
    EXPECT_EQ(driver.runtime().counters().lastFrame.textureUploads, prepare ? 0 : 1);
    // Disposed, and the preparation goes at the end of the pass, so the unprepared pass that
    // follows does not find the atlas still loaded.
    clip->removeFromParent(true);
  }
}

TEST(Classic, ATouchReachesBothTreesAndAClickNeedsPressAndReleaseOnOneSprite) {
  Driver driver;
  Notes notes;
  const auto lion = driver.nativeStage().addChild(make<TimelineClip>("LionTalk"));
  for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
    lion->addEventListener(type, notes.note(type));
  }
  addQuad(driver.stage(), "scene", {0, 0, 1024, 768})
      ->addEventListener(TouchEvent::TOUCH, notes.note("scene"));
  driver.tap("LionTalk");
  EXPECT_THAT(notes.take(), ElementsAre("mouseDown", "scene", "mouseUp", "click", "scene"));
  // From the lion to a place off it, then the other way: the first drag gives the lion a press
  // alone, the second a release alone, and neither makes a click.
  driver.drag({{50, 50}, {900, 50}});
  driver.drag({{900, 50}, {50, 50}});
  std::erase(notes, "scene");
  EXPECT_THAT(notes, ElementsAre("mouseDown", "mouseUp"));
}

TEST(Classic, ObjectsAreTweenedLikeAnyOther) {
  Driver driver;
  const auto clip = driver.nativeStage().addChild(make<TimelineClip>("LoadingMC"));
  tween(clip, 1).x(1100).alpha(0);
  driver.advanceSeconds(0.5);
  // Halfway in time the default easing has covered 1 - 0.5 * 0.5 = 0.75 of the way: x is 0.75 *
  // 1100 = 825 and alpha has gone from 1 to 0.25.
  EXPECT_EQ(clip->x(), 825);
  EXPECT_EQ(clip->alpha(), 0.25);
}

}  // namespace
}  // namespace engine
