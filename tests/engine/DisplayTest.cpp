/*
 * Checks the display tree: geometry through nested transforms, the order and parentage of
 * children, the notices and events that pass through the tree, and the timing of movie clips. The
 * geometry tests need no Driver, since bounds and points are worked out on request. Tests that
 * depend on the stage or on time step a Driver frame by frame. The clip tests rely on its 30
 * frames a second and state on which stage frame each picture must change.
 */
#include "engine/display/MovieClip.h"
#include "tests/Support.h"

namespace engine {
namespace {

TEST(Transform, BoundsAndPointsFollowPivotScaleAndNestedRotation) {
  // The quad is 100 by 50 at (10, 20) in a parent at (200, 300). In the second case the pivot (50,
  // 25) is doubled to (100, 50) and taken from (210, 320), giving the corner (110, 270). In the
  // last the parent turns the position to (-20, 10), so the origin is at (180, 310), and the two
  // quarter turns make the quad extend left and up from there.
  const struct {
    Point pivot, scale;
    double rotation, parentRotation;
    Rect bounds;
    Point corner;  // where the quad's (100, 0) lands
  } cases[] = {
      {{0, 0}, {1, 1}, 0, 0, {210, 320, 100, 50}, {310, 320}},
      {{50, 25}, {2, 2}, 0, 0, {110, 270, 200, 100}, {310, 270}},
      {{0, 0}, {-1, 1}, 0, 0, {110, 320, 100, 50}, {110, 320}},
      {{100, 0}, {1, -2}, 0, 0, {110, 220, 100, 100}, {210, 320}},
      {{0, 0}, {1, 1}, pi / 2, 0, {160, 320, 50, 100}, {210, 420}},
      {{0, 0}, {2, 1}, pi / 2, pi / 2, {-20, 260, 200, 50}, {-20, 310}},
  };
  for (const auto& c : cases) {
    const auto parent = make<Sprite>();
    parent->setPosition(200, 300);
    parent->setRotation(c.parentRotation);
    const auto quad = addQuad(*parent, "", {10, 20, 100, 50});
    quad->setPivot(c.pivot.x, c.pivot.y);
    quad->setScaleX(c.scale.x);
    quad->setScaleY(c.scale.y);
    quad->setRotation(c.rotation);
    // The parent has no parent of its own, so its bounds and the quad's topmost bounds are in the
    // same space and must agree.
    EXPECT_THAT(quad->getBounds(nullptr), NearRect(c.bounds));
    EXPECT_THAT(parent->bounds(), NearRect(c.bounds));
    EXPECT_THAT(quad->localToGlobal({100, 0}), NearPoint(c.corner));
    // The way back has to undo the flips and turns as well.
    EXPECT_THAT(quad->globalToLocal(c.corner), NearPoint(Point{100, 0}));
  }
}

TEST(Transform, BoundsInASiblingsSpaceAndUnderAClip) {
  const auto root = make<Sprite>();
  const auto a = addQuad(*root, "", {100, 100, 40, 20}), b = addQuad(*root, "", {20, 0, 1, 1});
  b->setScale(2);
  // b starts at (20, 0) at twice the size, so (100 - 20) / 2 = 40 across, 100 / 2 = 50 down, and
  // a's size is halved.
  EXPECT_THAT(a->getBounds(b.get()), NearRect(Rect{40, 50, 20, 10}));
  // The clip cuts the right side at 110, leaving 20 to 110. It limits the bounds of root but not
  // those of the child measured next.
  root->setClipRect(Rect{0, 0, 110, 500});
  EXPECT_THAT(root->bounds(), NearRect(Rect{20, 0, 90, 120}));
  a->setVertexPosition(0, {-10, -5});
  EXPECT_THAT(a->bounds(), NearRect(Rect{90, 95, 50, 25}));
}

TEST(Transform, RotationWrapsAndAlphaIsClamped) {
  const auto quad = make<Quad>(1, 1);
  // Angles are brought to the range from -pi to pi, and pi itself stays pi.
  for (const auto& [set, expected] :
       {std::pair{1.5 * pi, -pi / 2}, {-1.5 * pi, pi / 2}, {10 * pi + 1, 1}, {pi, pi}}) {
    quad->setRotation(set);
    EXPECT_NEAR(quad->rotation(), expected, 1e-9);
  }
  quad->setAlpha(7);
  EXPECT_EQ(quad->alpha(), 1);
  quad->setAlpha(-1);
  EXPECT_EQ(quad->alpha(), 0);
}

TEST(Tree, ChildrenAreOrderedMovedAndNeverTheirOwnAncestors) {
  const auto root = make<Sprite>();
  const auto a = root->addChild(make<Sprite>()), b = root->addChild(make<Sprite>()),
             c = root->addChild(make<Sprite>());
  // Adding a child again moves it to the end: b, c, a. The swap gives a, c, b, and the index -4 is
  // taken as 0, which puts c first.
  root->addChild(a);
  EXPECT_THAT(root->children(), ElementsAre(b, c, a));
  root->swapChildren(b, a);
  root->setChildIndex(c, -4);
  EXPECT_THAT(root->children(), ElementsAre(c, a, b));
  a->addChild(b);
  EXPECT_THAT(root->children(), ElementsAre(c, a));
  EXPECT_FALSE(root->getChildAt(2));

  // Tries root in itself and in b, which is now inside a. Either would make a loop in the tree, so
  // both are refused and root keeps no parent.
  for (const auto& parent : {root, b}) {
    const LogCapture log;
    parent->addChild(root);
    EXPECT_THAT(log.text(), HasSubstr("own descendant"));
    EXPECT_FALSE(root->parent());
  }
}

TEST(Tree, StageNoticesComeOnceEachAndRemovalIsHeardWhileAttached) {
  Driver driver;
  Notes notes;
  const auto outer = make<Sprite>(), inner = outer->addChild(make<Sprite>()), late = make<Sprite>();
  // Adds late while the notices for outer are being sent. It could be told twice, by its own add
  // and by the walk through the tree, but must hear it once.
  outer->addEventListener(Event::ADDED_TO_STAGE, unowned([&] { inner->addChild(late); }));
  late->addEventListener(Event::ADDED_TO_STAGE, notes.note("added"));
  late->addEventListener(Event::ENTER_FRAME, notes.note("frame"));
  // The stage must still be reachable here. Removing outer again from within its own removal must
  // not repeat the notices.
  late->addEventListener(Event::REMOVED_FROM_STAGE, unowned([&] {
                           notes.push_back(late->stage() ? "removed while attached" : "removed too late");
                           outer->removeFromParent();
                         }));
  driver.stage().addChild(outer);
  driver.stage().addChild(outer);  // only a change of order
  driver.advanceFrames();
  outer->removeFromParent();
  driver.advanceFrames();
  EXPECT_THAT(notes, ElementsAre("added", "frame", "removed while attached"));
  EXPECT_FALSE(outer->parent());
}

TEST(Tree, ADisposedChildThatIsStillAttachedReachesItsParent) {
  struct Game : Sprite {
    void onDispose() override {
      Sprite::onDispose();
      // Sent after the base class has finished its disposal, when the game's own listeners are
      // gone; it still bubbles up, because disposal does not detach the game from its parent.
      dispatchEventWith("showNext", true);
    }
  };
  Notes notes;
  const auto scene = make<Sprite>();
  const auto game = scene->addChild(make<Game>());
  const auto part = game->addChild(make<Sprite>());
  scene->addEventListener("showNext", notes.note("scene"));
  game->addEventListener("showNext", notes.note("game"));
  game->dispose();
  // The second call does nothing, so the scene hears of it once.
  game->dispose();
  EXPECT_THAT(notes, ElementsAre("scene"));
  EXPECT_TRUE(part->disposed());
  EXPECT_EQ(game->parent(), scene.get());
}

TEST(Tree, EventsBubbleOnlyWhenAskedAndUntilStopped) {
  Driver driver;
  Notes notes;
  const auto parent = driver.stage().addChild(make<Sprite>()), child = parent->addChild(make<Sprite>());
  driver.stage().addEventListener("go", notes.note("stage"));
  child->addEventListener("go", notes.note("child"));
  child->dispatchEventWith("go");
  child->dispatchEventWith("go", true);
  EXPECT_THAT(notes.take(), ElementsAre("child", "child", "stage"));
  // Stopping keeps the event from the stage, but the other listener on the same parent still hears
  // it.
  parent->addEventListener("go", [](Event& event) { event.stopPropagation(); });
  parent->addEventListener("go", notes.note("parent"));
  child->dispatchEventWith("go", true);
  EXPECT_THAT(notes.take(), ElementsAre("child", "parent"));
}

// Makes a separate texture for each frame, so that comparing the Refs tells which frame is shown.
std::vector<Ref<Texture>> frames(int count) {
  std::vector<Ref<Texture>> textures;
  for (int i = 0; i < count; ++i) textures.push_back(Texture::blank({10, 10}));
  return textures;
}

TEST(MovieClip, ShowsTheExactFrameAtEveryStep) {
  Driver driver;
  const auto textures = frames(7);
  const auto clip = make<MovieClip>(textures), sun = make<MovieClip>(textures, 0.5);
  clip->play();
  sun->play();
  for (int k = 1; k <= 900; ++k) {
    driver.advanceFrames();
    // At 12 frames a second the clip shows frame 12k / 30, rounded down, after k stage frames; k =
    // 3 gives 1. Whole numbers keep the expectation exact over the 30 seconds, where small errors
    // in added-up time would show a frame late.
    ASSERT_EQ(clip->texture(), textures[12 * k / 30 % 7]) << k;
    ASSERT_EQ(sun->currentFrame(), k / 60 % 7) << k;
  }
}

TEST(MovieClip, PlayedOnceItHoldsItsLastFrameAndReportsOnce) {
  Driver driver;
  int completions = 0;
  const auto clip = make<MovieClip>(frames(6));
  clip->addEventListener(Event::COMPLETE, counting(completions));
  clip->setLoop(false);
  for (int round = 1; round <= 2; ++round) {
    clip->play();
    // Six frames at 12 a second last 15 stage frames, so 14 is one short of the end.
    driver.advanceFrames(14);
    EXPECT_EQ(completions, round - 1);
    driver.advanceFrames(60);
    EXPECT_EQ(completions, round);
    EXPECT_EQ(clip->currentFrame(), 5);
    // Stopping goes back to the first frame, so the second round plays in full and completes
    // again.
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
  }
}

TEST(MovieClip, ShowsAChosenFrameHeldOrPlayedOnFromThere) {
  Driver driver;
  const auto textures = frames(7);
  const auto clip = make<MovieClip>(textures, 10);  // a frame of the clip lasts three of the stage
  clip->setCurrentFrame(4);
  driver.advanceFrames(30);
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_EQ(clip->texture(), textures[4]);
  EXPECT_FALSE(clip->isPlaying());

  const struct {
    int asked, shown;
  } clamped[] = {{99, 6}, {-3, 0}, {6, 6}};
  for (const auto& c : clamped) {
    clip->setCurrentFrame(c.asked);
    EXPECT_EQ(clip->texture(), textures[c.shown]) << c.asked;
  }

  clip->setCurrentFrame(5);
  clip->play();
  driver.advanceFrames(3);
  EXPECT_EQ(clip->currentFrame(), 6);
  driver.advanceFrames(3);
  EXPECT_EQ(clip->currentFrame(), 0);  // it loops
  driver.advanceFrames(1);
  // One stage frame of frame 0 had passed. The chosen frame does not take that over but gets its
  // full three stage frames.
  clip->setCurrentFrame(2);  // while playing
  driver.advanceFrames(2);
  EXPECT_EQ(clip->currentFrame(), 2);
  driver.advanceFrames(1);
  EXPECT_EQ(clip->currentFrame(), 3);

  // One that has ended plays again from the chosen frame and ends again.
  int completions = 0;
  clip->addEventListener(Event::COMPLETE, counting(completions));
  clip->setLoop(false);
  driver.advanceFrames(30);
  EXPECT_EQ(completions, 1);
  // Frames 5 and 6 last three stage frames each, so the second completion comes after six.
  clip->setCurrentFrame(5);
  clip->play();
  driver.advanceFrames(3);
  EXPECT_EQ(clip->currentFrame(), 6);
  EXPECT_EQ(completions, 1);
  driver.advanceFrames(3);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(clip->currentFrame(), 6);
}

// At 30 stage frames a second, 20 frames at 12 a second with frame 13 held 3 s: a round is 19/12 s + 3 s,
// 137.5 stage frames, and the second round's hold ends on stage frame 260.
TEST(MovieClip, AHeldFrameCountsInTheRoundAndInTheCompletion) {
  Driver driver;
  int completions = 0;
  int stageFrame = 0;
  // Goes on to a stage frame counted from the start of the test, so the numbers passed must not go
  // down.
  const auto until = [&](int frame) {
    driver.advanceFrames(frame - stageFrame);
    stageFrame = frame;
  };
  const auto once = make<MovieClip>(frames(20)), looping = make<MovieClip>(frames(20)),
             cut = make<MovieClip>(frames(20));
  for (const auto& clip : {once, looping, cut}) {
    clip->holdFrame(13, 3);
    clip->play();
  }
  once->setLoop(false);
  once->addEventListener(Event::COMPLETE, counting(completions));
  int cutCompletions = 0;
  cut->addEventListener(Event::COMPLETE, counting(cutCompletions));

  // Frame 13 starts at 13 / 12 s, stage frame 32.5, and so shows from 33. Its hold of 90 ends at
  // 122.5, so 14 shows from 123. The round ends at 137.5, and 138 is back at 0.
  const struct {
    int stageFrame, shown;
  } steps[] = {{32, 12}, {33, 13},  {122, 13}, {123, 14}, {137, 19},
               {138, 0}, {171, 13}, {259, 13}, {260, 14}};
  for (const auto& step : steps) {
    until(step.stageFrame);
    EXPECT_EQ(looping->currentFrame(), step.shown) << "stage frame " << step.stageFrame;
    if (step.stageFrame == 171) cut->setLoop(false);  // in the second round's hold
    if (step.stageFrame == 137) {
      EXPECT_EQ(completions, 0);
    }
  }
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(once->currentFrame(), 19);
  // Two rounds of 137.5 end exactly on 275. The clip was told not to loop at 171, and still plays
  // its second round to the end.
  until(274);
  EXPECT_EQ(cutCompletions, 0);
  until(275);
  EXPECT_EQ(cutCompletions, 1) << "the round under way ends the clip";

  // A chosen frame starts where the holds before it put it.
  cut->setCurrentFrame(13);
  cut->play();
  until(275 + 89);
  EXPECT_EQ(cut->currentFrame(), 13);
  until(275 + 90);
  EXPECT_EQ(cut->currentFrame(), 14);

  const LogCapture log;
  // The 20 frames are numbered 0 to 19. A hold that is not a number is refused as well.
  once->holdFrame(20, 3);  // the clip has no such frame
  once->holdFrame(2, NAN);
  EXPECT_THAT(log.text(), HasSubstr("refused"));
}

}  // namespace
}  // namespace engine
