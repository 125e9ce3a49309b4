#include "engine/anim/Tweener.h"
#include "engine/assets/ImageCodec.h"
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
  folder.write("clips/legs.xml", R"(<TextureAtlas><SubTexture name="b" x="10" width="20" height="8"/>
                                    <SubTexture name="a" width="10" height="8"/></TextureAtlas>)");
  Driver driver({.assets = folder.path()});
  const auto clip = make<TimelineClip>("Walk");
  clip->setScale(0.5);
  EXPECT_EQ(clip->bounds(), (Rect{-0.5, -1, 5, 4}));
  std::vector<int> frames;
  clip->addEventListener(TimelineClip::FRAME_CONSTRUCTED,
                         unowned([&] { frames.push_back(clip->currentFrame()); }));
  Tweener::current().pauseAll();
  driver.advanceFrames(5);
  clip->gotoAndStop("turn");
  EXPECT_EQ(clip->width(), 10);
  driver.advanceFrames(5);
  EXPECT_THAT(frames, ElementsAre(2, 3, 4, 1, 2));

  // Started by a touch, its first frame is still shown for a whole frame.
  driver.nativeStage().addEventListener(MouseEvent::MOUSE_DOWN, unowned([&] { clip->gotoAndPlay(-3); }));
  driver.press({5, 5});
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
  EXPECT_EQ(clip->x(), 825);
  EXPECT_EQ(clip->alpha(), 0.25);
}

}  // namespace
}  // namespace engine
