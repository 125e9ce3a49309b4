/*
 * Checks three widgets by their timing and geometry: a button that squeezes and springs back
 * before it clicks, a claw that shakes with its light on and then rests, and an image that unfolds
 * about a hinge. The button and claw tests advance a driver at 30 frames a second and allow about
 * a frame of error. The image test needs no stage: it sets a location and compares the four drawn
 * corners with a table.
 */
#include <functional>

#include "app/sound/SoundAssets.h"
#include "app/views/components/Craw.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/FlipImage.h"
#include "engine/anim/Tweener.h"
#include "tests/Support.h"

namespace app {
namespace {

// Holds one button on the stage, with counters for its clicks and for touches that reach the
// stage. Members are built in order, so the driver and the pressed image must stay above the
// button that uses them.
struct ElasticButtons : ::testing::Test {
  ElasticButtons() {
    SoundAssets::init();
    button->setPosition(centre.x, centre.y);
    button->addEventListener(ElasticButton::CLICK, counting(clicks));
    driver.stage().addEventListener(TouchEvent::TOUCH, counting(touchesBelow));
  }
  // Counts from the start of the test, so a test with several presses compares it with an earlier
  // count.
  int clickSounds() {
    int count = 0;
    for (const auto& played : driver.sounds().played()) count += played.name == "buttonclick";
    return count;
  }
  // A tap: down in one frame, up in the next.
  void tapAt(Point at) {
    driver.press(at);
    driver.release(at);
  }

  Driver driver;
  const Point centre{300, 300};
  Ref<Image> pressed = make<Image>(Texture::blank({200, 200}));
  Ref<ElasticButton> button =
      driver.stage().addChild(make<ElasticButton>(make<Image>(Texture::blank({201, 151})), pressed));
  int clicks = 0, touchesBelow = 0;
};

// The timeline from a press: the sound at 0.3 s, the click at 0.8 s, and the next press taken from
// 1.3 s on.
TEST_F(ElasticButtons, ClicksOnlyWhenTheSpringBackEndsAndTakesNoPressUntil500msAfter) {
  EXPECT_EQ((Point{button->pivotX(), button->pivotY()}), (Point{100, 75}));
  EXPECT_EQ(button->numChildren(), 1);
  double clickedAt = 0, soundAt = 0;
  button->addEventListener(ElasticButton::CLICK, unowned([&] { clickedAt = driver.seconds(); }));
  const auto runUntilClicked = [&] {
    const int before = clicks;
    // Gives up after 60 frames, two seconds, so a click that never comes fails the checks below
    // instead of hanging.
    for (int frame = 0; frame < 60 && clicks == before; ++frame) {
      driver.advanceFrames();
      // Zero means not heard yet, so only the first sound sets the time.
      if (soundAt == 0 && clickSounds() > 0) soundAt = driver.seconds();
    }
  };
  driver.press(centre);
  const double pressedAt = driver.seconds();
  EXPECT_EQ(button->getChildAt(1), pressed);
  EXPECT_TRUE(pressed->visible());
  driver.release(centre);  // a quick tap still gets the full squeeze
  driver.advanceFrames(3);
  tapAt(centre);  // during the squeeze
  runUntilClicked();
  EXPECT_NEAR(soundAt - pressedAt, 0.3, 1.5 / 30);
  EXPECT_NEAR(clickedAt - pressedAt, 0.8, 1.5 / 30);
  EXPECT_FALSE(pressed->visible());
  // The pressed image is hidden after the click but stays a child of the button.
  EXPECT_EQ(pressed->parent(), button.get());
  EXPECT_EQ(button->scaleX(), 1);

  Tweener::current().pauseAll();  // the re-arm is a timer, not a tween
  driver.advanceSeconds(0.4);
  tapAt(centre);
  EXPECT_EQ(button->scaleX(), 1);
  // Brings the time since the click to just over 0.6 s, past the 0.5 s pause.
  driver.advanceSeconds(0.2);
  driver.press(centre);
  const double secondPress = driver.seconds();
  driver.release(centre);
  Tweener::current().resumeAll();
  runUntilClicked();
  EXPECT_NEAR(clickedAt - secondPress, 0.8, 1.5 / 30);
  driver.advanceSeconds(2);
  // Still two after two more seconds: the taps made too early were dropped, not kept for later.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(clickSounds(), 2);
  EXPECT_EQ(touchesBelow, 0);
}

// The distance is measured in the button's own coordinates, so the squeeze alone can move a still
// finger. At a scale of about 0.6, a press 56 from the pivot ends at 56 / 0.6 = 93.3, a drift of
// 37.3, and clicks; one at 58 ends at 96.7, a drift of 38.7, and cancels.
TEST_F(ElasticButtons, AReleaseMoreThan38PointsAwayInItsOwnCoordinatesCancels) {
  // Offsets from the pivot in the parent's coordinates; `slide` is added in the button's own ones once the
  // squeeze has finished.
  const struct {
    double pressAt, slide;
    bool clicks;
  } cases[] = {{0, 38, true}, {0, 39, false}, {-20, -38, true}, {56, 0, true}, {58, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pressAt << " " << c.slide);
    clicks = 0;
    const int soundsBefore = clickSounds();
    const Point down = centre + Point{c.pressAt, 0};
    // Taken before the press, while the scale is still 1; afterwards the same stage point maps
    // elsewhere.
    const Point pressPoint = button->globalToLocal(down);
    driver.press(down);
    // Past the 0.3 s squeeze, so the scale has settled before the slide is converted back to the
    // stage.
    driver.advanceSeconds(0.4);
    // Without a slide the finger is lifted where it went down.
    driver.release(c.slide == 0 ? down : button->localToGlobal(pressPoint + Point{c.slide, 0}));
    // Covers the click and the pause after it, so the next case meets a button that takes presses.
    driver.advanceSeconds(1.2);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    // The sound belongs to the squeeze, so a cancelled press plays it too.
    EXPECT_EQ(clickSounds(), soundsBefore + 1);
    EXPECT_EQ(button->scaleX(), 1);
  }
}

TEST_F(ElasticButtons, ADisabledButtonLetsTouchesThroughAndANewSkinIsCentred) {
  button->setEnable(false);
  tapAt(centre);
  driver.advanceSeconds(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(clickSounds(), 0);
  EXPECT_GT(touchesBelow, 0);
  button->setEnable(true);
  const auto old = button->getChildAt(0);
  button->changeSkin(make<Image>(Texture::blank({81, 41})));
  EXPECT_TRUE(old->disposed());
  EXPECT_EQ(button->shadow, nullptr);
  EXPECT_EQ((Point{button->pivotX(), button->pivotY()}), (Point{40, 20}));
  tapAt(centre);
  driver.advanceSeconds(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ElasticButtons, ADisposedButtonSendsNothingLater) {
  tapAt(centre);
  // Between the sound at 0.3 s and the click at 0.8 s, so the click is still pending when the
  // button goes.
  driver.advanceSeconds(0.5);
  button->removeFromParent(true);
  driver.advanceSeconds(2);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ElasticButtons, AButtonHiddenUntouchableOrTakenAwayBeforeItsClickSendsNoneAndStillRearms) {
  // Inside a holder, as buttons are: what holds it counts as much as the button itself.
  const auto holder = driver.stage().addChild(make<Sprite>());
  // Moves the button off the stage into the holder; the holder sits at the origin, so the same
  // point still hits it.
  holder->addChild(button);
  const struct {
    const char* what;
    // The cases share one button and holder, so each undo must restore what its change did.
    std::function<void()> change, undo;
  } cases[] = {
      {"hidden", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
      {"in a hidden holder", [&] { holder->setVisible(false); }, [&] { holder->setVisible(true); }},
      {"disabled", [&] { button->setEnable(false); }, [&] { button->setEnable(true); }},
      {"in an untouchable holder", [&] { holder->setTouchable(false); }, [&] { holder->setTouchable(true); }},
      {"taken off the stage", [&] { holder->removeFromParent(); },
       [&] { driver.stage().addChild(holder); }},
  };
  for (const auto& each : cases) {
    clicks = 0;
    tapAt(centre);
    driver.advanceSeconds(0.5);
    each.change();
    // Runs to about 1.4 s after the tap, beyond both the missed click at 0.8 s and the re-arming
    // at 1.3 s.
    driver.advanceSeconds(0.9);
    EXPECT_EQ(clicks, 0) << each.what;
    each.undo();
    driver.advanceSeconds(0.1);
    tapAt(centre);
    driver.advanceSeconds(0.9);
    EXPECT_EQ(clicks, 1) << each.what << ": the next press clicks";
    // Lets the 0.5 s pause after this click run out before the next case taps.
    driver.advanceSeconds(0.6);
  }
}

// Keeps its own reference to the light to watch it. The claw adds itself to the stage it is given,
// so no test has to.
struct Craws : ::testing::Test {
  Driver driver;
  Ref<Image> light = make<Image>(Texture::blank({40, 40}));
  Ref<Craw> claw = make<Craw>(make<Image>(Texture::blank({40, 40})), light, driver.stage());
};

TEST_F(Craws, ShakeWithTheLightOnThenWaitAPauseOfThreeToFourAndAHalfSeconds) {
  EXPECT_EQ(claw->parent(), &driver.stage());
  EXPECT_EQ(claw->numChildren(), 2);
  EXPECT_TRUE(light->visible());
  double largest = 0;
  for (int frame = 0; frame < 89; ++frame) {
    driver.advanceFrames();
    largest = std::max(largest, std::abs(claw->rotation()));
  }
  EXPECT_GT(largest, pi / 24);
  EXPECT_LE(largest, pi / 12 + 1e-9);
  // Frame 91, just past the three-second shake of 90 frames.
  driver.advanceFrames(2);
  EXPECT_FALSE(light->visible());
  EXPECT_EQ(claw->rotation(), 0);
  int waited = 0;
  // The pause should last 90 to 135 frames; the limit of 200 keeps a claw that never wakes from
  // hanging the test.
  while (!light->visible() && waited < 200) {
    driver.advanceFrames();
    ++waited;
  }
  EXPECT_GE(waited, 3 * 30 - 1);
  EXPECT_LE(waited, 4.5 * 30 + 1);
}

TEST_F(Craws, DeactivatedTheyStayStillForGood) {
  driver.advanceSeconds(1);
  // Faded first, so that the alpha of 1 below can only come from deActive.
  claw->setAlpha(0.3);
  claw->deActive();  // during a shake
  EXPECT_EQ(claw->rotation(), 0);
  EXPECT_EQ(claw->alpha(), 1);
  EXPECT_FALSE(light->visible());
  // Longer than the longest pause, 4.5 s, so a shake still scheduled would show.
  driver.advanceSeconds(10);
  EXPECT_EQ(claw->rotation(), 0);
  EXPECT_FALSE(light->visible());

  claw->active();
  // active() starts with a shake of 3 s, so 3.2 s falls in the pause, where a pending wake-up has
  // to be cancelled.
  driver.advanceSeconds(3.2);  // waiting between shakes
  claw->deActive();
  driver.advanceSeconds(10);
  EXPECT_FALSE(light->visible());
  EXPECT_EQ(claw->rotation(), 0);

  claw->active();
  driver.advanceSeconds(1);
  claw->removeFromParent(true);
  EXPECT_EQ(claw->rotation(), 0);
  EXPECT_FALSE(light->visible());
}

// Where the texture's top-left, top-right, bottom-left and bottom-right corners are drawn.
using Corners = Quad::Corners;

// Between the ends the moving edge grows at each end by an eighth of its length times 1 -
// |location|. For the 40-high texture that is 5 at location 0 and 2.5 at -0.5, where the edge
// stands halfway, at w / 2.
TEST(FlipImage, UnfoldsAboutItsHingeFromTheTexturesOwnSize) {
  const double w = 80, h = 40;
  const struct {
    bool horizontal, minToMax;
    double location;
    Corners corners;
  } cases[] = {
      // Unfolded: as drawn, mirrored or half a turn.
      {true, true, 1, {{{0, 0}, {w, 0}, {0, h}, {w, h}}}},
      {true, false, 1, {{{w, 0}, {0, 0}, {w, h}, {0, h}}}},
      {true, true, -1, {{{0, 0}, {w, 0}, {0, h}, {w, h}}}},
      {true, false, -1, {{{0, 0}, {w, 0}, {0, h}, {w, h}}}},
      {false, true, 1, {{{w, h}, {0, h}, {w, 0}, {0, 0}}}},
      {false, false, 1, {{{0, 0}, {w, 0}, {0, h}, {w, h}}}},
      {false, true, -1, {{{0, 0}, {w, 0}, {0, h}, {w, h}}}},
      {false, false, -1, {{{w, h}, {0, h}, {w, 0}, {0, 0}}}},
      // Out of range, clamped.
      {true, false, 3, {{{w, 0}, {0, 0}, {w, h}, {0, h}}}},
      {false, false, -7, {{{w, h}, {0, h}, {w, 0}, {0, 0}}}},
      // Collapsed onto the hinge, the moving edge an eighth longer at each end.
      {true, true, 0, {{{w, -5}, {w, 0}, {w, h + 5}, {w, h}}}},
      {true, false, 0, {{{w, 0}, {w, -5}, {w, h}, {w, h + 5}}}},
      {false, false, 0, {{{-10, h}, {w + 10, h}, {0, h}, {w, h}}}},
      {false, true, -0.5, {{{0, 0}, {w, 0}, {-5, h / 2}, {w + 5, h / 2}}}},
      {true, true, -0.5, {{{0, 0}, {w / 2, -2.5}, {0, h}, {w / 2, h + 2.5}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.horizontal << c.minToMax << " " << c.location);
    const auto image = make<FlipImage>(Texture::blank({80, 40}), c.horizontal, c.minToMax);
    // Corners are in the image's own coordinates, so a scale of 3 must not change them.
    image->setScale(3);
    // Starts from another location, so corners worked out from the previous ones instead of the
    // texture would come out wrong.
    image->setLocation(0.5);
    image->setLocation(c.location);
    EXPECT_EQ(image->location(), std::clamp(c.location, -1.0, 1.0));
    for (int corner = 0; corner < 4; ++corner)
      EXPECT_THAT(image->vertices()[corner], NearPoint(c.corners[corner])) << corner;
  }
}

}  // namespace
}  // namespace app
