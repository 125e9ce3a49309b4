/*
 * Moves the shared tweener through time by hand and compares property values and callback order
 * with figures worked out beforehand. A test chains setters to build tweens, then calls step for
 * one exact jump of the frame loop or lets the driver advance a stretch of time. Callbacks append
 * names to notes, so the order of its entries is the order of the calls. The easing curves are
 * checked apart from this, as plain functions.
 */
#include "engine/anim/Tweener.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Timer.h"
#include "engine/display/MovieClip.h"
#include "tests/Support.h"

namespace engine {
namespace {

struct Tweens : ::testing::Test {
  // One call is one frame however long it is, so a single step can jump across delays, repeats and
  // ends.
  void step(double seconds) { FrameLoop::current().step(fromSeconds(seconds)); }

  Driver driver;
  Tweener& tweener = Tweener::current();
  Ref<Quad> a = make<Quad>(1, 1), b = make<Quad>(1, 1);
  Notes notes;
};

TEST_F(Tweens, HowTimeIsSplitMakesNoDifference) {
  // Each split adds up to 1.2 s. The second and third stop exactly where the first tween's delay
  // ends, and the third also has a frame of no length.
  const std::vector<double> splits[] = {{1.2}, {0.1, 0.1, 1}, {0.2, 0, 0.5, 0.5}, std::vector(36, 1 / 30.0)};
  for (const auto& split : splits) {
    const auto half = make<Quad>(1, 1), whole = make<Quad>(1, 1);
    int completions = 0;
    tween(half, 2).delay(0.2).x(100);
    // Three legs of 0.3 s after a 0.3 s delay end exactly at 1.2 s. They run there, back and there
    // again, so y finishes on 0.1.
    tween(whole, 0.3).y(0.1).repeat(2, true).delay(0.3).onComplete(counting(completions));
    for (const double seconds : split) step(seconds);
    // 1 s of 2 has passed after the delay: 1 - 0.5 * 0.5 = 0.75 of the way to 100.
    EXPECT_DOUBLE_EQ(half->x(), 75);  // quadratic ease-out
    EXPECT_EQ(whole->y(), 0.1);
    EXPECT_EQ(completions, 1);
    tweener.killAll();
  }
}

TEST_F(Tweens, CallbacksComeInOrderAndCompletionMayTweenTheSameProperty) {
  Tween first = tween(a, 0).x(5).onStart(notes.note("start")).onUpdate(notes.note("update"));
  first.onComplete(unowned([&] {
    // The handle must be inactive and x final before completion is reported, or the finished tween
    // could still disturb the one started here on the same property.
    notes.push_back(first.active() || a->x() != 5 ? "too early" : "complete");
    tween(a, 1).x(9).onComplete(notes.note("second"));
  }));
  // A tween of no duration still waits for a frame, which leaves time to attach onComplete through
  // the handle. A frame of zero seconds then takes it from start to end.
  step(0);
  EXPECT_THAT(notes.take(), ElementsAre("start", "update", "complete"));
  driver.advanceSeconds(3);
  EXPECT_THAT(notes, ElementsAre("second"));
  EXPECT_EQ(a->x(), 9);
}

TEST_F(Tweens, EveryKindOfPropertyMoves) {
  const auto sprite = make<Sprite>();
  sprite->setClipRect(Rect{0, 0, 10, 10});
  double angle = 2;
  tween(sprite, 1).ease(ease::linear).clipX(4).clipWidth(30).scale(3).pivotY(8).alpha(0).rotation(3 * pi);
  tween(a, 1)
      .ease(ease::linear)
      .color(0x01FF81)
      .property(
          "angle", [&] { return angle; }, [&](double v) { angle = v; }, 4);
  step(0.5);
  EXPECT_THAT(*sprite->clipRect(), NearRect(Rect{2, 0, 20, 10}));
  EXPECT_EQ((std::array{sprite->scaleX(), sprite->scaleY(), sprite->pivotY(), sprite->alpha(), angle}),
            (std::array{2.0, 2.0, 4.0, 0.5, 3.0}));
  // Half of 3 pi is 1.5 pi, which the sprite reports as the equal angle -pi / 2.
  EXPECT_NEAR(sprite->rotation(), -pi / 2, 1e-9);
  // Channels blend separately: red (255 + 1) / 2 = 0x80, green stays 0xFF, blue (255 + 129) / 2 =
  // 0xC0.
  EXPECT_EQ(a->color(), 0x80FFC0u);
}

TEST_F(Tweens, AYoyoComesBackAndAnEndlessOneNeverCompletes) {
  tween(a, 1).x(10).repeat(1, true).onComplete(notes.note("yoyo"));
  tween(b, 1).x(10).ease(ease::linear).repeat(-1).onComplete(notes.note("endless"));
  // One frame spans a thousand rounds: the yoyo was over after 2 s, and the endless tween is
  // halfway through round 1001.
  step(1000.5);
  EXPECT_EQ(a->x(), 0);
  EXPECT_EQ(b->x(), 5);
  EXPECT_THAT(notes, ElementsAre("yoyo"));
}

TEST_F(Tweens, ANewTweenReplacesTheRunningOneOfItsProperty) {
  tween(a, 1).x(100).alpha(0).ease(ease::linear).onComplete(notes.note("replaced"));
  tween(a, 1).y(7).onComplete(notes.note("other property"));
  step(0.9);
  // x is at 90 here and the new tween starts from there, so half its time later it is at 45. The
  // older tween still takes alpha to 0, but having lost x it no longer reports completion.
  tween(a, 1).x(0).ease(ease::linear).onComplete(notes.note("new"));
  step(0.5);  // past the first one's end
  EXPECT_DOUBLE_EQ(a->x(), 45);
  EXPECT_EQ(a->alpha(), 0);
  step(1);
  EXPECT_THAT(notes, ElementsAre("other property", "new"));
}

TEST_F(Tweens, ADelayedTweenTakesOverOnlyWhenItStarts) {
  tween(a, 1).x(100).onComplete(notes.note("first"));
  // The start value is read when the delay ends, not now: x is 100 by then, hence 50 half a second
  // later.
  tween(a, 1).x(0).delay(2).ease(ease::linear);
  driver.advanceSeconds(2.5);
  EXPECT_THAT(notes, ElementsAre("first"));
  EXPECT_DOUBLE_EQ(a->x(), 50);
}

TEST_F(Tweens, PauseAllHoldsWhatExistsAndOneResumeFreesEverything) {
  tween(a, 1).x(100).ease(ease::linear);
  delayedCall(1, notes.note("old call"));
  step(0.5);
  tweener.pauseAll();
  tween(b, 4).x(100).ease(ease::linear);
  step(1);
  // The first pause held only what existed, so b ran on to 25. This one holds b too, and pauses do
  // not add up: a single resume frees both.
  tweener.pauseAll();
  step(10);
  EXPECT_EQ(a->x(), 50);
  EXPECT_EQ(b->x(), 25);
  tweener.resumeAll();
  step(0.4);
  EXPECT_DOUBLE_EQ(a->x(), 90);
  EXPECT_DOUBLE_EQ(b->x(), 35);
  EXPECT_THAT(notes, IsEmpty());
  step(0.1);
  EXPECT_THAT(notes, ElementsAre("old call"));
}

TEST_F(Tweens, KillAllFromACallbackStopsTheRestOfThatFrameButNoClipOrTimer) {
  const auto clip = make<MovieClip>(std::vector(99, Texture::blank({1, 1})));
  const auto timer = make<Timer>(100);
  clip->play();
  timer->start();
  delayedCall(1, unowned([&] {
                tweener.pauseAll();
                tweener.killAll();
                // Made after the pause and the kill, this call is touched by neither, while the
                // one due in the same frame must not run any more.
                delayedCall(0.5, notes.note("afterwards"));
              }));
  delayedCall(1, notes.note("same frame"));
  Tween waiting = tween(a, 1).x(5).delay(1.2).onComplete(notes.note("waiting"));
  driver.advanceSeconds(2);
  // The handle outlives the killed tween, and changing or reversing through it must not bring the
  // tween back: x stays 0.
  waiting.x(3).reverse();
  waiting.kill();
  driver.advanceSeconds(2);
  EXPECT_THAT(notes, ElementsAre("afterwards"));
  EXPECT_EQ(a->x(), 0);
  EXPECT_EQ(clip->currentFrame(), 48);
  EXPECT_EQ(timer->currentCount(), 40);
}

TEST_F(Tweens, AreKilledByTargetHandleFunctionOrOwner) {
  struct View : Object {
    void hide() { calls += "hide "; }
    void shake() { calls += "shake "; }
    std::string calls;
  };
  const auto one = make<View>(), two = make<View>();
  // The first view is listed twice, so killing by function has to take both of its hide calls and
  // leave both shakes.
  for (const auto& view : {one, one, two}) {
    delayedCall(1, {view, &View::hide});
    delayedCall(1, {view, &View::shake});
  }
  tween(a, 1).x(5).delay(1).onStart(notes.note("not started"));
  tween(b, 1).x(5);
  delayedCall(1, notes.note("cancelled")).kill();
  tweener.killTweensOf(a);
  tweener.killDelayedCallsTo({one, &View::hide});
  tweener.killDelayedCallsOf(two.get());
  step(5);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_EQ(b->x(), 5);
  EXPECT_EQ(one->calls, "shake shake ");
  EXPECT_EQ(two->calls, "");
}

TEST_F(Tweens, AHeldTweenPlaysBackAlongItsCurve) {
  a->setX(-300);
  Tween entrance = tween(a, 0.8).x(100).ease(ease::quadIn).onComplete(notes.note("arrived"));
  driver.advanceSeconds(5);
  entrance.reverse();
  // The way back follows the same curve: halfway, quadIn is at 0.25, and -300 + 0.25 * 400 = -200.
  // Easing in afresh from 100 would give 0.
  step(0.4);
  EXPECT_DOUBLE_EQ(a->x(), -200);
  step(0.4);
  EXPECT_EQ(a->x(), -300);
  EXPECT_FALSE(entrance.active());

  Tween turned = tween(b, 1).x(100).ease(ease::linear).onComplete(notes.note("never"));
  step(0.6);
  // Turned at 60, it is at 40 after 0.2 s. Arriving back at the start does not count as
  // completion.
  turned.reverse();
  step(0.2);
  EXPECT_DOUBLE_EQ(b->x(), 40);
  step(5);
  EXPECT_EQ(b->x(), 0);
  EXPECT_THAT(notes, ElementsAre("arrived"));
}

TEST_F(Tweens, AShakeEndsOnItsStartEvenWhenShakenAgain) {
  a->setRotation(0.3);
  a->setPosition(7, 9);
  // The second round begins while the first shake still has the quad displaced. It must swing
  // around the resting 0.3, not the current angle, or the quad would end up turned.
  for (int i = 0; i < 2; ++i) {
    tween(a, 1).shakeRotation(pi / 12, 4).shakePosition({5, 5}, 4).shakeScale(0.05, 1);
    driver.advanceFrames(2);
    EXPECT_NEAR(a->rotation() - 0.3, pi / 12, 0.03);
  }
  driver.advanceSeconds(1);
  EXPECT_EQ(a->rotation(), 0.3);
  EXPECT_EQ(a->position(), (Point{7, 9}));
  EXPECT_EQ(a->scaleY(), 1);
}

TEST_F(Tweens, ABezierPathPassesThroughTheMidpoints) {
  a->setPosition(1100, 600);
  // The curve passes through the midpoints of the inner points, (880, 600) and (780, 600), which
  // makes three quadratic pieces of 1 s each. The middle of the first has x = 0.25 * 1100 + 0.5 *
  // 930 + 0.25 * 880 = 960.
  tween(a, 3).ease(ease::linear).bezier({{930, 550}, {830, 650}, {730, 550}, {630, 600}});
  for (const Point expected :
       {Point{960, 575}, {880, 600}, {830, 625}, {780, 600}, {717.5, 575}, {630, 600}}) {
    step(0.5);
    EXPECT_THAT(a->position(), NearPoint(expected));
  }
}

TEST_F(Tweens, DieSilentlyWithTheirTarget) {
  auto destroyed = make<Quad>(1, 1);
  tween(destroyed, 1).x(5).onComplete(notes.note("destroyed"));
  tween(a, 1).x(5).onUpdate(notes.note("update")).onComplete(notes.note("disposed"));
  // Disposes the target in the update of the very frame in which the tween ends, so the completion
  // that would follow is dropped.
  tween(b, 1).x(5).onUpdate({b, &Object::dispose}).onComplete(notes.note("disposed at its end"));
  destroyed.reset();
  a->dispose();
  step(1);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_EQ(a->x(), 0);
}

TEST(Eases, RunFromZeroToOneWithoutAJump) {
  using namespace ease;
  const struct {
    Ease in, out, inOut;
    double half;  // of `in`
  } families[] = {{linear, linear, linear, 0.5},
                  {quadIn, quadOut, quadInOut, 0.25},
                  {cubicIn, cubicOut, cubicInOut, 0.125},
                  {quartIn, quartOut, quartInOut, 0.0625},
                  {quintIn, quintOut, quintInOut, 0.03125},
                  {sineIn, sineOut, sineInOut, 0.29289},
                  {circIn, circOut, circInOut, 0.13397},
                  {expoIn, expoOut, expoInOut, 0.03125},
                  {backIn, backOut, backInOut, -0.08770},
                  {elasticIn, elasticOut, elasticInOut, -0.015625},
                  {bounceIn, bounceOut, bounceInOut, 0.234375}};
  for (const auto& family : families) {
    SCOPED_TRACE(&family - families);
    EXPECT_NEAR(family.in(0.5), family.half, 1e-5);
    EXPECT_NEAR(family.out(0.5), 1 - family.half, 1e-5);
    for (const Ease curve : {family.in, family.out, family.inOut}) {
      EXPECT_NEAR(curve(0), 0, 1e-12);
      EXPECT_NEAR(curve(1), 1, 1e-12);
      // Samples 0.001 apart may differ by 0.05, which leaves room for steep curves but catches a
      // jump where two pieces meet.
      for (int i = 0; i < 1000; ++i) ASSERT_NEAR(curve(i / 1000.0), curve((i + 1) / 1000.0), 0.05) << i;
    }
  }
}

}  // namespace
}  // namespace engine
