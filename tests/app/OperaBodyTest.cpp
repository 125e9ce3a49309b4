/*
 * Tests a figure that hangs on a rope, built from plain coloured pictures so that positions,
 * angles and pixels can be worked out by hand. Two clocks matter: the driver's time moves the
 * drop, the rise and the mask's glide, while the tests call shake() and countDown() themselves,
 * one call for one frame at 30 a second. A figure goes through reset(), then playEnter(), and
 * swings or counts only once it is ready. Most expected values are the formulas of the motion
 * written out again, so a change of amplitude, period or counter start shows up as a number.
 */
#include <cmath>
#include <numbers>

#include "app/sound/SoundAssets.h"
#include "app/views/components/OperaBody.h"
#include "engine/anim/Tween.h"
#include "tests/Support.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;

Ref<Image> picture(int width, int height, std::uint32_t color) {
  return make<Image>(Texture::fromPixels(Pixels(width, height, Rgba::of(color))));
}

// A 40 by 60 head on an 80 by 100 body that turns about a point 5 points below its top edge.
Ref<OperaBody> figure(std::optional<Point> stagePt = {}, bool withCount = true) {
  auto body = make<OperaBody>();
  body->head = picture(40, 60, 0xE04040);
  body->body = picture(80, 100, 0x4060E0);
  body->offsetsXY = {-20, 55};
  body->maskPos = {2, 8};
  body->stagePt = stagePt;
  if (withCount) body->countBG = picture(36, 30, 0xFFFFFF);
  return body;
}

struct OperaStage : ::testing::Test {
  Driver driver;
  OperaStage() { SoundAssets::addModuleSnd("module5"); }

  // On the stage, dropped and ready at (500, 400): the rope hangs from (500, 0) and is 400 points long.
  Ref<OperaBody> hanging(bool withCount = true) {
    auto body = driver.stage().addChild(figure(Point{500, 400}, withCount));
    body->reset();
    body->playEnter();
    // The drop runs from y -300 to 400, which is 700 points at 1.5 s per 1024, about 1.03 s. The
    // extra 0.05 s carries it past the last frame, because the tests need a figure that is already
    // ready.
    driver.advanceSeconds(1.5 * 700 / 1024 + 0.05);
    EXPECT_TRUE(body->ready);
    return body;
  }
};

TEST(OperaBody, BuildsTheHeadOnItsNeckAndTheBodyAboutTheOffset) {
  Driver driver;
  auto body = figure();
  body->fixY = 38;
  body->reset(false);
  const auto& holder = *std::dynamic_pointer_cast<Sprite>(body->getChildAt(1));
  EXPECT_EQ(body->getChildAt(0), body->body);
  EXPECT_EQ(holder.getChildAt(0), body->head);
  // The neck lies fixY above the lower edge of the head: 60 - 38 = 22, at half the width of 40.
  EXPECT_EQ((Point{holder.pivotX(), holder.pivotY()}), (Point{20, 22}));
  // The body's pivot is the head's pivot less offsetsXY: 20 + 20 = 40 and 22 - 55 = -33. Both
  // parts thus turn about the same neck point, even when it lies outside the body's picture.
  EXPECT_EQ((Point{body->body->pivotX(), body->body->pivotY()}), (Point{40, -33}));
  EXPECT_EQ(body->position(), (Point{0, 0}));  // no stage place: it stays where its scene puts it
}

TEST(OperaBody, HeadAndBodySwayAgainstEachOtherAndDieAway) {
  Driver driver;
  auto body = figure();
  body->reset();
  const auto holder = body->getChildAt(1);
  // The counter turns at 9 and at 0; each amplitude loses a 150th of itself a frame (5 s at 30 frames).
  const int counter[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
  for (int frame = 0; frame < 20; ++frame) {
    body->shake();
    // The counter is centred on 5, and head and trunk take opposite signs. On frame 0 it stands at
    // 1, so the head is at -4/5 of pi/20 and the trunk at +4/5 of pi/30.
    const double head = pi / 20 * (1 - frame / 150.0), trunk = pi / 30 * (1 - frame / 150.0);
    EXPECT_NEAR(holder->rotation(), head * (counter[frame] - 5) / 5, 1e-12) << frame;
    EXPECT_NEAR(body->body->rotation(), trunk * (5 - counter[frame]) / 5, 1e-12) << frame;
  }
  for (int frame = 20; frame < 151; ++frame) body->shake();
  // The 151st call works with an amplitude of 1 - 150/150, which is zero except for rounding left
  // by the repeated subtraction. The call after it must set both rotations to exactly 0.
  EXPECT_NEAR(holder->rotation(), 0, 1e-15);
  body->shake();
  EXPECT_EQ(holder->rotation(), 0);
  EXPECT_EQ(body->body->rotation(), 0);
}

TEST(OperaBody, WithoutSwayAtFirstSwaysOnceStarted) {
  Driver driver;
  auto body = figure();
  body->reset(false);
  const auto holder = body->getChildAt(1);
  // The counter runs on although nothing sways, and starting a sway does not set it back. That is
  // why the next call finds it at 4.
  for (int frame = 0; frame < 3; ++frame) body->shake();
  EXPECT_EQ(holder->rotation(), 0);
  EXPECT_EQ(body->body->rotation(), 0);
  body->startShakeHead(0.5, 1);
  body->shake();  // the counter stands at 4
  EXPECT_NEAR(holder->rotation(), 0.5 * -1 / 5, 1e-12);
  EXPECT_EQ(body->body->rotation(), 0);
  body->startShakeBody(0.3, 1);
  body->shake();  // 5: both upright for a moment
  body->shake();  // 6
  // One second is 30 frames, so the second call has lost one 30th: 0.29 * -1 / 5 = -0.058.
  EXPECT_NEAR(body->body->rotation(), (0.3 - 0.3 / 30) * -1 / 5, 1e-12);
}

TEST_F(OperaStage, TheAngleHangsTheFigureOnTheRopesCircle) {
  auto body = hanging();
  EXPECT_EQ(body->position(), (Point{500, 400}));
  for (const double angle : {0.3, -0.2, pi / 12}) {
    body->setAngle(angle);
    // The rope's circle has its centre at (500, 0) and a radius of 400. An angle of 0.3 gives
    // about (618.2, 382.1), so a positive angle leans right and lifts the figure.
    EXPECT_THAT(body->position(), NearPoint(Point{500 + 400 * std::sin(angle), 400 * std::cos(angle)}));
    EXPECT_EQ(body->angle(), angle);
  }
}

TEST_F(OperaStage, ASwingStartsOnTheSideOfItsSignAndFadesOut) {
  auto body = hanging();
  body->swing(0.2, 1);
  body->shake();  // from 29 down to 28
  // The swing's counter is centred on 15. A positive swing enters from the top, so its first frame
  // gives (28 - 15) / 15 = 13/15; a negative one enters from 0 and gives (1 - 15) / 15 = -14/15.
  EXPECT_NEAR(body->angle(), 0.2 * 13 / 15, 1e-12);
  body->shake();
  EXPECT_NEAR(body->angle(), (0.2 - 0.2 / 30) * 12 / 15, 1e-12);
  body->swing(-0.2, 1);
  body->shake();  // from 0 up to 1
  EXPECT_NEAR(body->angle(), 0.2 * -14 / 15, 1e-12);
  for (int frame = 0; frame < 40; ++frame) body->shake();
  const Point resting = body->position();
  body->shake();
  EXPECT_EQ(body->position(), resting);  // the swing is over
}

TEST_F(OperaStage, APushTiltsTheFigureAtMostFifteenDegrees) {
  const struct {
    double push, angle;
  } cases[] = {
      {50, std::atan2(50, 400)},
      {-100, -std::atan2(100, 400)},
      {0.2679 * 400, std::atan2(0.2679 * 400, 400)},
      {150, pi / 12},  // beyond 0.268 of the rope
      {-300, -pi / 12},
  };
  for (const auto& [push, angle] : cases) {
    auto body = hanging();
    // The neck is at y 400 and the head is 60 high, so 370 touches the middle of the head.
    driver.press({500, 370});
    EXPECT_TRUE(body->dragging);
    driver.move({500 + push, 370});
    EXPECT_NEAR(body->angle(), angle, 1e-9) << push;
    driver.release({500 + push, 370});
    EXPECT_FALSE(body->dragging);
    body->shake();  // the swing starts on the side of the push
    // The angle at release becomes the amplitude of the swing. The two directions differ, 13
    // against 14, because their counters start at opposite ends.
    EXPECT_NEAR(body->angle(), angle * (push > 0 ? 13 : 14) / 15, 1e-9) << push;
    body->removeFromParent(true);
  }
}

TEST_F(OperaStage, AReleaseAboveTheRestingPointOnlySways) {
  auto body = hanging();
  driver.press({500, 370});
  driver.move({540, 370});
  driver.move({500, 370});
  driver.release({500, 370});
  // Four frames bring the sway counter to 4. A fifth would bring it to 5, where the head is
  // upright and the last check would fail.
  for (int frame = 0; frame < 4; ++frame) body->shake();
  EXPECT_EQ(body->angle(), 0);
  EXPECT_EQ(body->position(), (Point{500, 400}));
  EXPECT_NE(body->getChildAt(1)->rotation(), 0);  // the new sway
}

TEST_F(OperaStage, ATouchDuringTheDropSwingsOnlyOnceTheFigureIsReady) {
  auto body = driver.stage().addChild(figure(Point{500, 400}));
  body->reset();
  body->playEnter();
  driver.advanceSeconds(0.3);
  const Point falling = body->position();
  driver.press({falling.x, falling.y - 30});
  driver.move({falling.x + 60, falling.y - 30});
  EXPECT_TRUE(body->dragging);
  EXPECT_EQ(body->angle(), 0);
  driver.release({falling.x + 60, falling.y - 30});
  for (int frame = 0; frame < 3; ++frame) body->shake();
  EXPECT_EQ(body->angle(), 0);  // still dropping
  EXPECT_FALSE(body->ready);
  // Together with the first 0.3 s this passes the 1.03 s of the drop. The push made in the air is
  // kept until then, and the first frame afterwards swings to its side.
  driver.advanceSeconds(1);
  ASSERT_TRUE(body->ready);
  body->shake();
  EXPECT_GT(body->angle(), 0);
}

TEST(OperaBody, DropsInOneAndAHalfSecondsPer1024PointsAndRisesAsLong) {
  for (const double y : {230.0, 465.0, 708.0}) {
    Driver driver;
    SoundAssets::addModuleSnd("module5");
    auto body = driver.stage().addChild(figure(Point{300, y}));
    body->reset();
    EXPECT_EQ(body->position(), (Point{300, -300}));
    EXPECT_EQ(body->enterPt, (Point{300, -300}));
    // For y 230 this is 1.5 * 530 / 1024, about 0.78 s; for 708 it is about 1.48 s. The end can
    // only be seen on a frame, hence the tolerance of one frame below.
    const double start = driver.seconds(), duration = 1.5 * (y + 300) / 1024;
    body->playEnter();
    EXPECT_TRUE(driver.advanceUntil([&] { return body->ready; }));
    EXPECT_NEAR(driver.seconds() - start, duration, 1 / 30.0 + 1e-9) << y;
    EXPECT_EQ(body->position(), (Point{300, y}));
    ASSERT_EQ(driver.sounds().played().size(), 1u);
    EXPECT_EQ(driver.sounds().played().back().name, "bodyfall");

    int called = 0;
    // The figure leaves in the middle of a swing, yet it must still end exactly at x 300.
    body->swing(0.2, 5);
    body->shake();
    body->playExit(counting(called));
    EXPECT_FALSE(body->ready);
    driver.advanceSeconds(duration - 0.05);
    EXPECT_EQ(called, 0);
    driver.advanceSeconds(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(body->position(), (Point{300, -300}));
  }
}

TEST_F(OperaStage, CountsDownEightSecondsOnceReady) {
  auto body = hanging();
  const auto text = std::dynamic_pointer_cast<TextField>(body->getChildAt(body->numChildren() - 1));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "8");
  EXPECT_EQ(text->position(), (Point{30, -5}));
  EXPECT_EQ(text->width(), 36);
  EXPECT_FALSE(body->countBG->touchable());
  // 240 calls are 8 s at 30 a second. The text is the rest divided by 30 and rounded: 225 gives
  // 7.5 and shows 8, 224 gives 7.47 and shows 7.
  for (int call = 1; call <= 240; ++call) {
    body->countDown();
    if (call == 15) {
      EXPECT_EQ(text->text(), "8");  // 7.5 rounds up
    }
    if (call == 16) {
      EXPECT_EQ(text->text(), "7");
    }
  }
  EXPECT_EQ(body->timeCount, 0);
  EXPECT_EQ(text->text(), "0");
}

TEST_F(OperaStage, CountsNothingWithoutAPictureOrWithoutBeingAskedTo) {
  auto plain = hanging(false);
  plain->countDown();
  EXPECT_EQ(plain->timeCount, 240);

  auto quiet = driver.stage().addChild(figure(Point{200, 300}));
  quiet->reset();
  quiet->countDown();  // hanging, not ready
  quiet->playEnter(false);
  driver.advanceSeconds(1);
  ASSERT_TRUE(quiet->ready);
  quiet->countDown();
  EXPECT_EQ(quiet->timeCount, 240);
  EXPECT_EQ(quiet->countBG->parent(), nullptr);
}

TEST_F(OperaStage, AMatchedFigureWearsTheMaskStopsCountingAndIgnoresTouchesButSwingsOut) {
  auto body = hanging();
  auto mask = driver.stage().addChild(make<OperaMask>());
  mask->addChild(picture(30, 20, 0x40C040));
  mask->setIndex(1);
  mask->setPosition(600, 100);
  mask->setScale(1.5);
  mask->reset();  // on its way home when it is matched
  body->swing(0.2, 5);
  body->shake();
  body->addMask(mask);
  EXPECT_TRUE(body->isMatched);
  EXPECT_EQ(mask->parent(), body->getChildAt(1).get());

  // This outlasts the glide home. If addMask() let the glide go on, the mask would end at its tray
  // place instead of maskPos.
  driver.advanceSeconds(0.6);
  EXPECT_EQ(mask->position(), (Point{2, 8}));
  EXPECT_EQ(mask->scaleX(), 1);
  body->countDown();
  EXPECT_EQ(body->timeCount, 240);

  const double before = body->angle();
  body->shake();
  EXPECT_NE(body->angle(), before);  // still swinging
  driver.press({body->x(), body->y() - 30});
  EXPECT_FALSE(body->dragging);
  body->shake();
  EXPECT_NE(body->angle(), before);
}

TEST(OperaMask, WaitsInTheTrayColumnAndGoesBackHome) {
  Driver driver;
  auto mask = make<OperaMask>();
  mask->type = "3";
  mask->setIndex(2);
  // Slots are 90 points apart from y 190: 190 + 2 * 90 = 370.
  EXPECT_EQ(mask->position(), (Point{971, 370}));
  mask->setPosition(400, 300);
  mask->reset();
  driver.advanceSeconds(0.25);
  EXPECT_NE(mask->position(), (Point{971, 370}));
  driver.advanceSeconds(0.3);
  EXPECT_EQ(mask->position(), (Point{971, 370}));
  EXPECT_EQ(mask->index(), 2);
}

TEST(OperaBody, LooksLikeAFigureOnARope) {
  Driver driver({.renderer = RendererKind::Software});
  driver.stage().addChild(make<Quad>(1024, 768, 0x303848));
  for (int place = 0; place < 3; ++place) {
    const Point stagePt{200 + 300.0 * place, 300 + 120.0 * place};
    auto rope = driver.stage().addChild(make<Quad>(2, stagePt.y - 60, 0xC8A060));
    auto body = driver.stage().addChild(figure(stagePt));
    body->reset();
    body->playEnter();
    driver.advanceSeconds(2);
    // The angles are -0.2, 0 and 0.2. The middle figure hangs straight, which keeps its pixels
    // easy to predict.
    body->setAngle((place - 1) * 0.2);
    rope->setPosition(stagePt.x, 0);
    // A positive rotation turns a hanging strip to the left on a screen whose y runs down, so the
    // rope takes the negative angle to follow its figure.
    rope->setRotation(-body->angle());
    if (place == 2) {
      auto mask = make<OperaMask>();
      mask->addChild(picture(36, 24, 0x40C040));
      body->addMask(mask);
    }
    for (int frame = 0; frame < 4; ++frame) body->shake();
  }
  driver.screenshot(BUILD_DIR "/opera-body.png");
  const Pixels frame = driver.screenshot();
  EXPECT_EQ(frame.at(500, 390), Rgba::of(0xE04040));  // the middle figure's head
  // The neck is at (500, 420), so this point lies 50 below it and 30 to the right, well inside the
  // 80 by 100 body despite the slight sway.
  EXPECT_EQ(frame.at(530, 470), Rgba::of(0x4060E0));  // its body, below the neck
  EXPECT_EQ(frame.at(501, 200), Rgba::of(0xC8A060));  // its rope
}

}  // namespace
}  // namespace app
