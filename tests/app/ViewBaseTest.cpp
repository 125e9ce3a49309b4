/*
 * Checks the container base class and two helpers that views rely on: its life on and off the
 * stage, its touch cover, its stored size, pivots by keypad digit and names taken from classes.
 * The container tests record events in order in a list of notes, so a missing, extra or misplaced
 * call fails the comparison.
 */
#include "app/utils/SPUtils.h"
#include "app/utils/StringUtils.h"
#include "app/views/components/base/Container.h"
#include "engine/anim/Tween.h"
#include "tests/Support.h"

namespace app {
namespace {

TEST(Container, InitialisesOnTheStageAndIsDisposedWhileStillAttached) {
  struct MiniGame : Container {
    void init() override { dispatchEventWith("pauseTimer", true); }
    void onDispose() override {
      // Sent on both sides of the base class's disposal: the module hears both only if the parent
      // chain outlasts that call.
      dispatchEventWith("resumeTimer", true);
      Container::onDispose();
      dispatchEventWith("showNext", true);
    }
  };
  Driver driver;
  Notes notes;
  const auto module = driver.stage().addChild(make<Container>()), scene = make<Container>();
  for (const char* type : {"pauseTimer", "resumeTimer", "showNext"})
    module->addEventListener(type, notes.note(type));
  const auto game = scene->addChild(make<MiniGame>());
  // The game joined a scene that was off the stage, so its init runs only now, after the listeners
  // are in place.
  module->addChild(scene);
  tween(game, 1).x(9).onComplete(notes.note("tween"));
  module->removeChild(scene);
  // Longer than the one-second tween, whose note would appear if disposal had left it running.
  driver.advanceSeconds(2);
  EXPECT_THAT(notes, ElementsAre("pauseTimer", "resumeTimer", "showNext"));
  EXPECT_TRUE(scene->disposed() && game->disposed());
}

TEST(Container, ItsOneCoverBlocksTouches) {
  Driver driver;
  Notes notes;
  const auto view = driver.stage().addChild(make<Container>());
  addQuad(*view, "below", {0, 0, 1024, 768})->addEventListener(TouchEvent::TOUCH, notes.note("below"));
  view->addEventListener(TouchEvent::TOUCH, notes.note("view"));
  view->addMask(0, true, notes.note("callback"));
  driver.tap(1023, 767);
  // A tap is a press and a release, hence two notes; the view's own listener hears neither.
  EXPECT_THAT(notes.take(), ElementsAre("callback", "callback"));
  view->addMask(0.6, false, notes.note("callback"));
  driver.tap(5, 5);
  EXPECT_THAT(notes.take(), ElementsAre("view", "view"));
  view->removeMask();
  view->removeMask();
  driver.press({5, 5});
  EXPECT_THAT(notes.take(), ElementsAre("below", "view"));
}

TEST(Container, ReportsItsStoredSizeWithoutScaling) {
  Driver driver;
  const auto view = make<Container>(1024, 768);
  addQuad(*view, "", {0, 0, 2000, 10});
  EXPECT_EQ(view->width(), 1024);
  view->setHeight(300);
  view->setWidth(0);
  EXPECT_EQ(view->height(), 300);
  // A height of 10 shows that setHeight(300) stretched nothing; with a stored width of 0, width()
  // agrees with the measured bounds.
  EXPECT_EQ(view->bounds(), (Rect{0, 0, view->width(), 10}));
  EXPECT_EQ(view->getCapture()->height(), 768);
}

TEST(SPUtils, PutsThePivotOnTheKeypadWithIntegerHalves) {
  const auto quad = make<Quad>(101, 51);
  // Digits lie as on a numeric keypad, 7 at the top left. Halves are cut to 50 and 25 and the far
  // edges are twice that, so 100 and 50, not 101 and 51.
  for (const auto& [key, pivot] :
       {std::pair{5u, Point{50, 25}}, {1, {0, 50}}, {9, {100, 0}}, {3, {100, 50}}, {7, {0, 0}}}) {
    SPUtils::registSPCenter(*quad, key);
    EXPECT_EQ((Point{quad->pivotX(), quad->pivotY()}), pivot) << key;
  }
}

struct SceneBase : Container {
  // Runs while the object is still being built as a SceneBase, when typeid(*this) would name the
  // base.
  std::string nameWhenBuilt = StringUtils::getClassName(*this);
};
struct Scene31 : SceneBase {};

TEST(StringUtils, NamesTheObjectsOwnClassEvenInABaseConstructor) {
  EXPECT_EQ(make<Scene31>()->nameWhenBuilt, "scene31");
  EXPECT_EQ(StringUtils::getClassName(typeid(Container)), "container");
}

}  // namespace
}  // namespace app
