/*
 * Plays the telescope game by simulated touch and checks its window arithmetic, blur, ring lock,
 * lion, hint, loading and disposal. The Telescopes fixture starts a game with a Study as host
 * scene, and reopen() swaps in a fresh telescope where a test needs several. Input goes through
 * the drag, turn and tap helpers, after which the tests read the state of Telescope and its
 * ViewHolder. Every run to the lion follows one order: tube fully out, ring turned a quarter until
 * it locks, then a tap on the lion. The later tests build their own Game, because screen size and
 * asset folder are fixed when it is constructed.
 */
#include <cstdlib>
#include <numbers>

#include "app/models/SOService.h"
#include "app/views/components/ElasticButton.h"
#include "engine/assets/ImageCodec.h"
#include "tests/app/Bedroom.h"
#include "tests/app/Study.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;

// Set TELESCOPE_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  // With the variable unset getenv gives null and no picture is taken, so the tests that call this
  // don't depend on it.
  if (const char* folder = std::getenv("TELESCOPE_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// Counts over the whole list of sounds played, so a test that wants "once" has to compare with an
// earlier count or know that none came before.
int playedCount(Game& game, const std::string& name) {
  int count = 0;
  // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
  for (const auto& entry : game.sounds().played()) count += entry.name == name;
  return count;
}

// To the end of its travel and on.
void pullOut(Game& game, const Telescope& telescope) {
  // The tube moves one point for three of the finger. With maxY at 150 the drag is 510 points: 450
  // use up the travel and 60 go past it, which the tube ignores, hence the exact comparison below.
  dragTube(game, telescope, -3 * Telescope::maxY - 60);
  ASSERT_EQ(telescope.extension(), Telescope::maxY);
}

// The tube fully out and the ring turned a quarter, so that the ring locks.
void lock(Game& game, const Telescope& telescope) {
  // The order matters: the ring locks when a turn brings the blur to zero at full zoom, so the
  // tube has to be out first. A failed ASSERT in a helper leaves that helper alone, and the
  // calling test runs on.
  pullOut(game, telescope);
  turnRing(game, telescope, pi / 2);
  ASSERT_TRUE(telescope.ringBlock()) << "no lock";
}

TEST(ViewHolder, TheFloorFitsThePicturesHeightAndThePivotKeepsTheWindowOnThePicture) {
  const Driver driver;
  // scale is the value asked for and floor the one expected back. They differ just where the
  // request lies below the floor: 0.1 becomes 440 / 768, while 1 stays 1. pivot and clamped are
  // related in the same way.
  struct Case {
    int width, height;
    double scale, floor;
    Point pivot, clamped;
  };
  // At scale 1 the window spans 440 points, so the pivot must keep 220 from every edge: x = 2000
  // comes back as 1024 - 220 = 804 and y = -50 as 220. At the floor of the landscape picture half
  // the window is 384, which lifts both 319 and 274 to 384.
  for (const Case& c : std::vector<Case>{
           // 440 of 768 at the floor: the window spans 768 picture points.
           {1024, 768, 0.1, 440.0 / 768, {319, 274}, {384, 384}},
           {1024, 768, 1, 1, {319, 274}, {319, 274}},
           {1024, 768, 1, 1, {2000, -50}, {804, 220}},
           // Narrower than the window at the floor: centred across.
           {480, 900, 0.1, 440.0 / 900, {0, 0}, {240, 450}},
           // No height, no floor; nothing divides by it.
           {0, 0, 0, 0, {10, 10}, {0, 0}}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.scale);
    const auto view = make<ViewHolder>();
    // The sizeless case is an Image without a texture, as a picture that has not arrived would be.
    const auto picture = make<Image>(c.width > 0 ? Texture::blank({c.width, c.height}) : nullptr);
    view->setImg1(picture);
    // A second picture of another size is offered on purpose. If it replaced the first, the floor
    // and the pivot limits below would come from 64 points instead of the case's size.
    view->setImg1(make<Image>(Texture::blank({64, 64})));
    EXPECT_EQ(view->img1(), picture) << "set once";
    // The floor is the window's height over the picture's, and the pivot limits follow from window
    // and scale together, so the window, the scale and the pivot are set in that order.
    view->viewPortWidth = view->viewPortHeight = Telescope::VIEW_PORT;
    view->setScale(c.scale);
    view->setPivot(c.pivot.x, c.pivot.y);
    EXPECT_DOUBLE_EQ(view->scale(), c.floor);
    EXPECT_DOUBLE_EQ(view->scaleX(), c.floor);
    EXPECT_NEAR(view->pivotX(), c.clamped.x, 1e-9);
    EXPECT_NEAR(view->pivotY(), c.clamped.y, 1e-9);
    const Rect clip = view->clipRect().value();
    // Meant above all for the 0 by 0 case, where a division by the scale or the height would show
    // up here as infinity or NaN.
    for (const double value : {clip.x, clip.y, clip.width, clip.height}) EXPECT_TRUE(std::isfinite(value));
    // The expected width divides by the floor itself, so these two checks have to skip the case
    // without one.
    if (c.floor > 0) {
      EXPECT_NEAR(clip.width, Telescope::VIEW_PORT / c.floor, 1e-9);
      EXPECT_NEAR(clip.x + clip.width / 2, c.clamped.x, 1e-9);
    }
    // The blurred layer's alpha is the blur over 10, held between 0 and 1: 2.5 gives 0.25, -3
    // gives 0 and 12 gives 1.
    for (const auto& [value, alpha] : {std::pair{-3.0, 0.0}, {2.5, 0.25}, {12.0, 1.0}}) {
      view->blur(value);
      EXPECT_DOUBLE_EQ(view->blurredLayer().alpha(), alpha);
    }
  }
}

// On a 1280 by 800 screen, over the study's module.
struct Telescopes : ::testing::Test {
  Game game{{{"lastScene", "22"}}, {.size = {1280, 800}}};
  // The comma expression starts the game before Study's constructor receives it. A member
  // initialiser has no other place for that call.
  Study study{(game.start(), game)};

  // A fresh game in place of the one open.
  Ref<Telescope> reopen() {
    // exchange empties the member while handing the old telescope on, and the true argument
    // disposes of it. On the first call there is nothing to remove.
    if (open) study.scene->removeChild(std::exchange(open, nullptr), true);
    return open = openTelescope(study);
  }

  Ref<Telescope> open;
};

TEST_F(Telescopes, TheCoverAndSpinnerStayUntilBothPicturesHaveArrivedOneAfterTheOther) {
  // A second of delay on each picture makes the two loads distinguishable. Asked for together they
  // would arrive together; one after the other, the second comes a full second later.
  game.files().setLatency(Telescope::VIEW, 1);
  game.files().setLatency(Telescope::BLURRED_VIEW, 1);
  const auto telescope = study.scene->open<Telescope>();
  game.advanceFrames(10);
  const auto spinner = childNamed(*telescope, "spinner");
  ASSERT_TRUE(spinner && childNamed(*telescope, "cover"));
  EXPECT_NEAR(spinner->rotation(), 1.0, 1e-9) << "0.1 a frame";
  EXPECT_EQ(telescope->getChildIndex(telescope->closeBtn), telescope->numChildren() - 2)
      << "the close button lies above the cover, under the spinner";
  // Uncovered, this drag would pull the tube 30 points out, so an extension of 0 shows that the
  // touch never reached it.
  dragTube(game, *telescope, -90);
  EXPECT_EQ(telescope->extension(), 0) << "the cover takes the drag";

  ASSERT_TRUE(game.advanceUntil([&] { return telescope->view()->img1() != nullptr; }, 1.5));
  EXPECT_EQ(telescope->view()->img2(), nullptr);
  // Stays below the second picture's delay of 1 s, counted from the arrival of the first.
  game.advanceSeconds(0.8);
  EXPECT_EQ(telescope->view()->img2(), nullptr) << "the second picture is asked for only after the first";
  EXPECT_TRUE(childNamed(*telescope, "cover") && childNamed(*telescope, "spinner"));
  EXPECT_FALSE(telescope->ready());

  ASSERT_TRUE(game.advanceUntil([&] { return telescope->ready(); }, 0.5));
  EXPECT_EQ(childNamed(*telescope, "cover"), nullptr);
  EXPECT_EQ(childNamed(*telescope, "spinner"), nullptr);
  const ViewHolder& view = *telescope->view();
  // The whole picture's height fills the window, and the pivot is clamped onto it.
  EXPECT_EQ(telescope->centerPT, (Point{319, 274}));
  EXPECT_DOUBLE_EQ(view.scale(), 440.0 / 768);
  // The pivot asked for is the window's centre, 319 and 274. At the floor the window spans 768
  // picture points, so the nearest pivot allowed is 384 both ways.
  EXPECT_NEAR(view.pivotX(), 384, 1e-9);
  EXPECT_NEAR(view.pivotY(), 384, 1e-9);
  EXPECT_EQ(view.position(), telescope->centerPT);
  EXPECT_DOUBLE_EQ(view.blurredLayer().alpha(), 1) << "opens fully blurred";
  // No blur has been worked out yet, so the value is empty and the full alpha above is the opening
  // state. The other tests dereference it only after a drag or a turn.
  EXPECT_FALSE(telescope->lastBlur());
  EXPECT_TRUE(view.lionStand()->visible());
  EXPECT_FALSE(view.lionSit()->visible());
  keep(game, "telescope-blurred.png");
}

// Winning asks for no sharp view, no lock and no lion: it is enough that the tube and the ring
// have both been moved, by however little these gestures do.
TEST_F(Telescopes, OneSmallDragOfTheTubeAndOneSmallTurnOfTheRingWinInEitherOrder) {
  for (const bool tubeFirst : {true, false}) {
    SCOPED_TRACE(tubeFirst ? "tube first" : "ring first");
    const auto telescope = reopen();
    const std::function<void()> tube = [&] { dragTube(game, *telescope, -20); };
    const std::function<void()> ring = [&] { turnRing(game, *telescope, 0.1); };
    (tubeFirst ? tube : ring)();
    EXPECT_FALSE(telescope->isWin());
    (tubeFirst ? ring : tube)();
    EXPECT_TRUE(telescope->isWin());
    // The tube comes out 20 / 3 = 6.67 of 150, a zoom of 0.44 on a scale of 10. The ring's 0.1
    // radians make 0.64 on the same scale, where a quarter turn is 10. The gap is about 0.19.
    EXPECT_GT(*telescope->lastBlur(), 0.1) << "still blurred";
    EXPECT_FALSE(telescope->ringBlock());
  }
}

TEST_F(Telescopes, TheBlurIsTheGapBetweenZoomAndRingAndTheRingLocksOnlyAtFullZoom) {
  struct Case {
    double tube, ring, blur;
    bool locks;
  };
  // Blur is |10 * extension / 150 - 10 * |angle| / (pi / 2)|. Half out with an eighth of a turn
  // gives 5 - 5 = 0, yet no lock, since the zoom is not full. Fully out at 1.2 pi, the ring reads
  // -0.8 pi and gives 16 - 10 = 6. Either direction of turn counts alike.
  for (const Case& c : std::vector<Case>{{Telescope::maxY, pi / 2, 0, true},
                                         {Telescope::maxY, -pi / 2, 0, true},
                                         {75, pi / 4, 0, false},
                                         {75, pi / 2, 5, false},
                                         {Telescope::maxY, pi / 4, 5, false},
                                         {Telescope::maxY, pi / 2 + 0.05, 10 * 0.1 / pi, false},
                                         // past the seam at ±pi: the ring stands at -0.8 pi
                                         {Telescope::maxY, 1.2 * pi, 6, false},
                                         {0, pi, 20, false}}) {
    SCOPED_TRACE(::testing::Message() << c.tube << " out, turned " << c.ring);
    const auto telescope = reopen();
    // Full zoom is the end of the travel, so the drag goes on past it.
    if (c.tube > 0) dragTube(game, *telescope, -3 * c.tube - (c.tube == Telescope::maxY ? 30 : 0));
    ASSERT_NEAR(telescope->extension(), c.tube, 1e-9);
    turnRing(game, *telescope, c.ring);
    // remainder folds the turn into -pi to pi, so 1.2 pi becomes -0.8 pi. Half a turn may read as
    // pi or -pi, which is why the magnitudes are compared.
    EXPECT_NEAR(std::abs(telescope->ringAngle()), std::abs(std::remainder(c.ring, 2 * pi)), 1e-9);
    EXPECT_NEAR(telescope->ringOut()->rotation(), telescope->ringAngle(), 1e-9);
    EXPECT_NEAR(*telescope->lastBlur(), c.blur, 1e-6);
    // The blur itself may reach 20, as in the last case, but the layer is already opaque at 10.
    EXPECT_NEAR(telescope->view()->blurredLayer().alpha(), std::min(c.blur, 10.0) / 10, 1e-6);
    EXPECT_EQ(telescope->ringBlock(), c.locks);
  }
}

// The click belongs to the moment of locking, so later touches that leave the ring locked must not
// add to the count.
TEST_F(Telescopes, ALockedRingIgnoresTurnsAndSoundsItsClickOnce) {
  const auto telescope = openTelescope(study);
  lock(game, *telescope);
  EXPECT_EQ(playedCount(game, "ringblock"), 1);
  // Turned on in the same touch and in a new one that begins inside the radius: a pan.
  turnRing(game, *telescope, 0.3, pi, 150);
  EXPECT_NEAR(telescope->ringAngle(), pi / 2, 1e-3);
  EXPECT_TRUE(telescope->ringBlock());
  EXPECT_EQ(playedCount(game, "ringblock"), 1);
}

TEST_F(Telescopes, TheLockOutlastsAPulledBackTubeButTapsFindNothingUntilItIsOutAgain) {
  const auto telescope = openTelescope(study);
  lock(game, *telescope);
  // Pushes the tube back 60 / 3 = 20 points. The lock stays on although the zoom has changed, so
  // the ring no longer matches and the blur returns: 10 - 130 / 15 = 1.33.
  dragTube(game, *telescope, 60);
  EXPECT_NEAR(telescope->extension(), Telescope::maxY - 20, 1e-9);
  EXPECT_TRUE(telescope->ringBlock());
  EXPECT_GT(*telescope->lastBlur(), 1);
  Point lion = lionInGame(*telescope);
  game.tap(lion.x, lion.y);
  EXPECT_FALSE(telescope->lionFound()) << "below full zoom";
  // 60 of these 90 points bring the tube back to its end; the remaining 30 go past it. Landing on
  // full zoom matters, because taps look for the lion there alone.
  dragTube(game, *telescope, -90);
  EXPECT_TRUE(telescope->ringBlock());
  // The lion's place on the screen depends on the zoom and has to be worked out again after each
  // move of the tube.
  lion = lionInGame(*telescope);
  game.tap(lion.x, lion.y);
  EXPECT_TRUE(telescope->lionFound());
  EXPECT_EQ(study.scene->lionsFound, 1);
}

TEST_F(Telescopes, AGrabOfTheRingOutsideTheRadiusReleasesTheLockEvenForATap) {
  const auto telescope = openTelescope(study);
  lock(game, *telescope);
  // 240 points below the centre is beyond the window, whose half is 220, so the touch lands on the
  // ring and not on the picture.
  const Point outside = telescope->centerPT + Point{0, 240};
  game.tap(outside.x, outside.y);
  EXPECT_FALSE(telescope->ringBlock());
  // The tube is still fully out and the tap is on the lion, so the released lock is what makes it
  // miss.
  const Point lion = lionInGame(*telescope);
  game.tap(lion.x, lion.y);
  EXPECT_FALSE(telescope->lionFound()) << "taps look only while locked";
  EXPECT_EQ(study.scene->lionsFound, 0);
}

TEST_F(Telescopes, TheLionIsFoundOnceJumpsAndSitsThenTheNextButtonClosesTheWonGame) {
  const auto telescope = openTelescope(study);
  lock(game, *telescope);
  const ViewHolder& view = *telescope->view();
  // A touch that begins inside the window pans the picture. It brings the lion near the centre
  // without counting as a tap and without loosening the ring.
  centreLion(game, *telescope);
  EXPECT_TRUE(telescope->ringBlock()) << "a pan keeps the lock";
  EXPECT_FALSE(telescope->lionFound()) << "a pan is no tap";
  const Point lion = lionInGame(*telescope);
  EXPECT_LT(distance(lion, telescope->centerPT), 20);
  game.tap(lion.x, lion.y);
  EXPECT_EQ(study.scene->lionsFound, 1);
  game.advanceSeconds(0.3);
  // Both pictures, sharp and blurred, carry their own lion and the two must move together. Near
  // the top of the jump each stands 50 points above its resting y of 149.
  EXPECT_NEAR(view.lionStand()->y(), 149 - 50, 1);
  EXPECT_NEAR(view.lionStand2()->y(), 149 - 50, 1);
  EXPECT_NEAR(view.blurredLayer().alpha(), 0, 1e-9);
  keep(game, "telescope-sharp-lion-jumping.png");
  game.advanceSeconds(2.1);
  EXPECT_DOUBLE_EQ(view.lionStand()->y(), 149);
  for (const auto& [figure, shown] : {std::pair{view.lionSit(), true},
                                      {view.lionStand(), false},
                                      {view.lionSit2(), true},
                                      {view.lionStand2(), false}}) {
    EXPECT_EQ(figure->visible(), shown);
  }
  // A second tap on the same spot must neither count another lion nor start the jump again, which
  // would bring the standing figure back.
  game.tap(lion.x, lion.y);
  game.advanceSeconds(0.5);
  EXPECT_EQ(study.scene->lionsFound, 1);
  EXPECT_TRUE(view.lionSit()->visible());
  EXPECT_FALSE(view.lionStand()->visible());

  game.tap("telescope/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return study.scene->closed.size() == 1; }, 3));
  // The scene keeps one bool for each closing, and true stands for a won game.
  EXPECT_TRUE(study.scene->closed.back());
  EXPECT_TRUE(telescope->disposed());
}

TEST_F(Telescopes, ThePlayHelperPlaysTheGameToItsEnd) { playTelescope(game, study); }

TEST_F(Telescopes, NoPanRunsTheWindowPastThePictureAndAtFullZoomThePictureFollowsTheFinger) {
  auto telescope = reopen();
  const ViewHolder& view = *telescope->view();
  // Runs after every frame, so a window that leaves the picture in the middle of a drag is caught
  // even if it ends in a legal place.
  const auto withinPicture = [&] {
    const Rect clip = view.clipRect().value();
    const double window = Telescope::VIEW_PORT / view.scale();
    EXPECT_NEAR(clip.width, window, 1e-9);
    EXPECT_NEAR(clip.height, window, 1e-9);
    EXPECT_GE(clip.x, -1e-9);
    EXPECT_GE(clip.y, -1e-9);
    EXPECT_LE(clip.right(), view.pictureWidth() + 1e-9);
    EXPECT_LE(clip.bottom(), view.pictureHeight() + 1e-9);
  };
  game.setAfterFrame(withinPicture);
  const Point c = telescope->centerPT;
  for (const double tube : {0.0, 75.0, Telescope::maxY}) {
    SCOPED_TRACE(::testing::Message() << tube << " out");
    // Drags by the difference from where the tube stands: from 0 to 75 and from 75 to 150 are both
    // 225 points of finger. The first round needs no drag.
    if (tube > telescope->extension()) dragTube(game, *telescope, -3 * (tube - telescope->extension()));
    for (const Point by : {Point{300, 0}, {-300, 0}, {0, 300}, {0, -300}, {-150, 150}}) {
      game.drag({c, c + by * 0.25, c + by * 0.5, c + by * 0.75, c + by});
    }
  }
  // The check holds a reference to the view of this telescope, which reopen() below disposes of,
  // so it has to be taken off first.
  game.setAfterFrame({});
  EXPECT_FALSE(telescope->lionFound());

  // A fresh telescope, as the pans above have pushed the other one's pivot against the picture's
  // edges, where a further drag could be cut short.
  telescope = reopen();
  pullOut(game, *telescope);
  const Point before{telescope->view()->pivotX(), telescope->view()->pivotY()};
  game.drag({c, c + Point{10, 0}, c + Point{10, 12}});
  // At full zoom a picture point equals a screen point. The picture goes right with the finger, so
  // the pivot, the picture point at the window's centre, goes left by the same 10.
  EXPECT_NEAR(telescope->view()->pivotX(), before.x - 10, 1e-6);
  EXPECT_NEAR(telescope->view()->pivotY(), before.y - 12, 1e-6);
}

TEST(TelescopeOnALargeScreen, ATapIsTenDevicePixelsSoFivePointsAtScaleTwo) {
  Game game{{{"lastScene", "22"}}, {.size = {2048, 1536}}};
  game.start();
  Study study(game);
  const auto telescope = openTelescope(study);
  lock(game, *telescope);
  // 6 design points are 12 pixels: a pan, not a tap.
  Point lion = lionInGame(*telescope);
  game.drag({lion, lion + Point{6, 0}});
  EXPECT_FALSE(telescope->lionFound());
  lion = lionInGame(*telescope);
  game.drag({lion, lion + Point{3, 0}});
  EXPECT_TRUE(telescope->lionFound());
}

// The stand-in pack, copied, with the far view changed.
struct ChangedPack : TempFolder {
  explicit ChangedPack(const std::function<void(const std::filesystem::path&)>& change) {
    std::filesystem::copy(engine::testing::standInPack(), path(), std::filesystem::copy_options::recursive);
    change(path() / "assets/dynamic");
  }
};

TEST(TelescopePictures, AMissingOrUnreadableViewLeavesTheGameClosableAndAPortraitOneFitsItsWindow) {
  namespace fs = std::filesystem;
  // Both pictures are replaced, so that the sharp and the blurred view keep the same size.
  const auto portrait = [](const fs::path& folder) {
    for (const char* name : {"view.jpg", "view2.jpg"}) {
      fs::remove(folder / name);
      std::ofstream(folder / name, std::ios::binary) << encodeJpeg(Pixels(480, 900, Rgba::of(0x88AACC)));
    }
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    bool shows;
  };
  for (const Case& c : std::vector<Case>{
           {"no view2.jpg", [](const fs::path& folder) { fs::remove(folder / "view2.jpg"); }, false},
           {"a view.jpg that is no picture",
            [](const fs::path& folder) {
              fs::remove(folder / "view.jpg");
              std::ofstream(folder / "view.jpg", std::ios::binary) << "not a picture";
            },
            false},
           {"a portrait view", portrait, true}}) {
    SCOPED_TRACE(c.what);
    // Declared before the game, the folder outlives it and is there for as long as the game may
    // load from it.
    const ChangedPack pack(c.change);
    Game game{{{"lastScene", "22"}}, {.size = {1280, 800}, .assets = pack.path()}};
    game.start();
    Study study(game);
    const auto telescope = study.scene->open<Telescope>();
    game.advanceSeconds(0.5);
    EXPECT_EQ(telescope->ready(), c.shows);
    EXPECT_EQ(telescope->failed(), !c.shows);
    EXPECT_EQ(childNamed(*telescope, "spinner"), nullptr) << "the spinner stops either way";
    EXPECT_EQ(childNamed(*telescope, "cover") != nullptr, !c.shows);
    if (c.shows) {
      const ViewHolder& view = *telescope->view();
      // 440 of 900 fit at the floor; the window is wider than the picture, so it stays centred across.
      EXPECT_DOUBLE_EQ(view.scale(), 440.0 / 900);
      EXPECT_DOUBLE_EQ(view.pivotX(), 240);
      EXPECT_DOUBLE_EQ(view.pivotY(), 450);
      const Point c0 = telescope->centerPT;
      // At the floor the window is 900 picture points wide over a picture of 480, so a drag has no
      // room either way and the pivot keeps to the middle.
      game.drag({c0, c0 + Point{100, 100}});
      EXPECT_DOUBLE_EQ(view.pivotX(), 240);
      pullOut(game, *telescope);
      // Now at scale 1 the limits are 480 - 220 = 260 across and 900 - 220 = 680 down. The drag
      // asks for 440 and 950 and is stopped at both.
      game.drag({c0, c0 + Point{-200, -500}});
      EXPECT_DOUBLE_EQ(view.pivotX(), 260);
      EXPECT_DOUBLE_EQ(view.pivotY(), 900 - 220);
    }
    game.tap("telescope/closeBtn");
    EXPECT_TRUE(game.advanceUntil([&] { return study.scene->closed.size() == 1; }, 3)) << "not closable";
    // The portrait game is not won either: its tube was pulled but its ring not turned.
    EXPECT_EQ(study.scene->closed, std::vector<bool>{false});
  }
}

// Openings are counted across telescopes within the same game, so the number of reopen() calls in
// this test decides which one gets a hint. Adding one shifts all that follow.
TEST_F(Telescopes, TheHintComesAfter105FramesShowsEachStepInTurnAndNotFromTheFifthOpening) {
  // First opening: both steps done before the hint is due.
  auto telescope = reopen();
  pullOut(game, *telescope);
  turnRing(game, *telescope, 0.5);
  game.advanceFrames(150);
  EXPECT_EQ(childNamed(*telescope, "hint"), nullptr);

  telescope = reopen();
  game.advanceFrames(105);
  EXPECT_EQ(childNamed(*telescope, "hint"), nullptr);
  game.advanceFrames();
  const auto hint = std::dynamic_pointer_cast<Sprite>(childNamed(*telescope, "hint"));
  ASSERT_TRUE(hint);
  EXPECT_FALSE(hint->touchable());
  EXPECT_EQ(telescope->getChildIndex(hint), telescope->numChildren() - 1);
  // The hint's alpha moves by 0.05 a frame. This first frame and the 19 below reach 20 * 0.05 = 1,
  // and five frames more bring it back to 0.75.
  EXPECT_NEAR(hint->alpha(), 0.05, 1e-9);
  const auto hand = hint->getChildAt(0), ring = hint->getChildAt(1);
  EXPECT_EQ(hand->position(), (Point{708, 484}));
  EXPECT_EQ(ring->position(), (Point{563, 56}));
  EXPECT_TRUE(hand->visible());
  EXPECT_FALSE(ring->visible());
  double highest = 0;
  for (int frame = 0; frame < 19; ++frame) {
    game.advanceFrames();
    highest = std::max(highest, hint->alpha());
  }
  EXPECT_NEAR(highest, 1, 1e-9);
  game.advanceFrames(5);
  EXPECT_NEAR(hint->alpha(), 0.75, 1e-6) << "and back down";

  // The hint shows the hand until the tube has been pulled, then the ring. Doing the second step
  // as well takes the hint away for good.
  pullOut(game, *telescope);
  game.advanceFrames();
  EXPECT_FALSE(hand->visible());
  EXPECT_TRUE(ring->visible());
  turnRing(game, *telescope, 0.2);
  game.advanceFrames();
  EXPECT_EQ(childNamed(*telescope, "hint"), nullptr);
  EXPECT_TRUE(hint->disposed());

  for (int opening = 3; opening <= 4; ++opening) telescope = reopen();
  game.advanceFrames(106);
  EXPECT_TRUE(childNamed(*telescope, "hint")) << "the fourth opening still has one";
  telescope = reopen();
  game.advanceFrames(200);
  EXPECT_EQ(childNamed(*telescope, "hint"), nullptr);
}

TEST_F(Telescopes, TheGameFreesThePicturesItLoadedAndStopsItsEyeWhenDisposed) {
  auto telescope = openTelescope(study);
  // These references keep the texture objects alive past the telescope, so that their pixels can
  // be asked for after it has been disposed of.
  const Ref<Texture> sharp = telescope->view()->img1()->texture(), blurred = telescope->view()->img2()->texture();
  const auto eye = std::dynamic_pointer_cast<MovieClip>(childNamed(*telescope, "eye"));
  ASSERT_TRUE(eye);
  EXPECT_TRUE(eye->isPlaying());
  EXPECT_GT(eye->numFrames(), 1);
  EXPECT_TRUE(sharp->hasPixels() && blurred->hasPixels());
  study.scene->removeChild(telescope, true);
  EXPECT_FALSE(sharp->hasPixels());
  EXPECT_FALSE(blurred->hasPixels());
  EXPECT_FALSE(eye->isPlaying());
  EXPECT_TRUE(telescope->view()->disposed());

  // Closed between the two pictures: the first is freed, the second goes to nobody.
  game.files().setLatency(Telescope::BLURRED_VIEW, 1);
  // Only the blurred picture is delayed, which leaves a gap after the first one in which the
  // telescope can be removed.
  telescope = study.scene->open<Telescope>();
  ASSERT_TRUE(game.advanceUntil([&] { return telescope->view()->img1() != nullptr; }, 1));
  const Ref<Texture> first = telescope->view()->img1()->texture();
  study.scene->removeChild(telescope, true);
  EXPECT_FALSE(first->hasPixels());
  // Waits past the 1 s delay, so the late picture is delivered while the telescope is already
  // disposed of. The local reference still lets its view be asked.
  game.advanceSeconds(1.5);
  EXPECT_EQ(telescope->view()->img2(), nullptr);
}

}  // namespace
}  // namespace app
