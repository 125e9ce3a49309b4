/*
 * Drives the classic UI framework through its public calls: fitting the 1024 by 768 design space,
 * modules, placing, buttons, touches, frame steps and delayed calls. A test makes a Driver first,
 * then startFramework starts the framework on the driver's native stage. Listeners, states and
 * timed calls write into Notes lists, so that whole sequences can be compared, including what must
 * not be heard. TouchNotes and TimedCalls are objects so that they can own their callbacks, and
 * disposing one must silence them.
 */
#include <cmath>

#include "engine/classic/ui/Framework.h"
#include "tests/Support.h"

namespace engine {
namespace {

using classic::MouseEvent;
using classic::StageQuality;
using namespace classic::ui;

Ref<Texture> plain(int width, int height, Rgba colour = {255, 255, 255, 255}) {
  return Texture::fromPixels(Pixels(width, height, colour));
}

// The order matters: startUi throws unless start has run, and a second call of either throws too,
// so a test calls this once for each driver.
Framework& startFramework(Driver& driver, bool debugger = false) {
  Framework& ui = Framework::current();
  ui.start(driver.nativeStage(), {.quality = StageQuality::Low, .debugger = debugger});
  ui.startUi();
  return ui;
}

// What a misuse threw, or "" when it threw nothing.
std::string thrown(const std::function<void()>& misuse) {
  try {
    misuse();
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

TEST(ClassicUi, FitsTheDesignSpaceInsideMarginsAndAgainOnAResize) {
  struct Case {
    Size screen;
    double ratio, marginX, marginY;
  };
  // The ratio is the smaller of width / 1024 and height / 768, and the margins, in design units,
  // share out what is left. For 2560 by 1600 the ratio is min(2.5, 2.0833), the screen is 2560 /
  // 2.0833 = 1228.8 units wide, and (1228.8 - 1024) / 2 = 102.4 lie on each side.
  const Case cases[] = {
      {{1024, 768}, 1, 0, 0},
      {{2048, 1536}, 2, 0, 0},
      {{2560, 1600}, 1600.0 / 768, 102.4, 0},
      {{1920, 1080}, 1.40625, 170.0 + 2.0 / 3, 0},
      // A desktop window taller than wide is fitted by its width, as the app's own root is.
      {{768, 1024}, 0.75, 0, 298.0 + 2.0 / 3},
  };
  const auto expectFit = [](const Framework& ui, const Case& expected) {
    SCOPED_TRACE(::testing::Message() << expected.screen.width << "x" << expected.screen.height);
    EXPECT_DOUBLE_EQ(ui.fit().ratio, expected.ratio);
    EXPECT_NEAR(ui.fit().marginX, expected.marginX, 1e-9);
    EXPECT_NEAR(ui.fit().marginY, expected.marginY, 1e-9);
    // An element at the root's corner lies at the margins, and the design space fills the rest.
    const auto& root = ui.root();
    EXPECT_THAT(root->localToGlobal({0, 0}),
                NearPoint(Point{expected.marginX, expected.marginY} * expected.ratio));
    // The bottom right corner plus the margin in pixels must land on the screen's edge: 2346.7 +
    // 213.3 = 2560 in the 2560 by 1600 case.
    const Point far = root->localToGlobal({1024, 768});
    EXPECT_NEAR(far.x + expected.marginX * expected.ratio, expected.screen.width, 1e-9);
    EXPECT_NEAR(far.y + expected.marginY * expected.ratio, expected.screen.height, 1e-9);
  };
  for (const Case& size : cases) {
    Driver driver({.size = size.screen});
    Framework& ui = startFramework(driver);
    EXPECT_EQ(driver.nativeStage().quality(), StageQuality::Low);
    expectFit(ui, size);
    for (const Case& other : cases) {
      driver.resize(other.screen);
      expectFit(ui, other);
    }
  }
}

TEST(ClassicUi, TheRootStaysAboveAllOtherClassicContent) {
  Driver driver;
  const auto before = driver.nativeStage().addChild(make<Sprite>());
  Framework& ui = startFramework(driver);
  const auto after = driver.nativeStage().addChild(make<Sprite>());
  // Index 99 is past the end. It must come out as the highest place below the root, not as an
  // error or a place above it.
  driver.nativeStage().addChildAt(make<Sprite>(), 99);
  driver.nativeStage().setChildIndex(before, 99);
  EXPECT_EQ(driver.nativeStage().children().back(), ui.root());
  EXPECT_EQ(driver.nativeStage().getChildIndex(before), driver.nativeStage().numChildren() - 2);
}

TEST(ClassicUi, MisusesStopTheCallerThroughTheLogger) {
  Driver driver;
  Framework& ui = Framework::current();
  // Asked before startFramework, as this error can no longer be reached once the framework has
  // started.
  EXPECT_THAT(thrown([&] { ui.startUi(); }), HasSubstr("startUi: the framework has not been started"));
  startFramework(driver);
  ui.registerModule("GameTop", [] { return make<State>(); });
  ui.registerButtonPicture("btnAEffect", plain(10, 10));
  const struct {
    std::function<void()> misuse;
    const char* message;
  } cases[] = {
      {[&] { ui.start(driver.nativeStage()); }, "start: the framework has been started already"},
      {[&] { ui.startUi(); }, "startUi: the UI layer has been started already"},
      {[&] { ui.registerModule("GameTop", [] { return make<State>(); }); },
       "\"GameTop\" is registered already"},
      {[&] { ui.startModule("GameScene"); }, "startModule: no module \"GameScene\""},
      {[&] { make<ImageButton>("btnBEffect"); }, "buttonPicture: no button picture \"btnBEffect\""},
      {[&] { ui.registerButtonPicture("btnBEffect", nullptr); }, "no picture for \"btnBEffect\""},
      {[&] { ui.setButtonEffect(2); }, "there is no button effect 2"},
      {[&] { ui.log().error("constructor", "source bytes can't be null!!"); },
       "constructor: source bytes can't be null!!"},
  };
  for (const auto& c : cases) EXPECT_THAT(thrown(c.misuse), HasSubstr(c.message));
  // Registering a picture name again keeps the first picture and is no error.
  const auto first = ui.buttonPicture("btnAEffect");
  EXPECT_EQ(thrown([&] { ui.registerButtonPicture("btnAEffect", plain(20, 20)); }), "");
  EXPECT_EQ(ui.buttonPicture("btnAEffect"), first);
}

TEST(ClassicUi, DebugLinesShowOnlyInADebuggingRuntime) {
  for (const bool debugger : {false, true}) {
    Driver driver({.debugRuntime = debugger});
    const LogCapture log;
    startFramework(driver, debugger).log().debug("[ drawing action number ]: ", 3);
    EXPECT_EQ(log.text().find("[ drawing action number ]: 3") != std::string::npos, debugger);
  }
}

// A state that writes its own coming and going into a shared list, so that the order of calls
// across modules can be compared.
class NotedState : public State {
 public:
  NotedState(Notes& notes, std::string name) : notes_(notes), name_(std::move(name)) {}

 private:
  void enter() override {
    notes_.push_back(name_ + " enters");
    container()->add(make<Picture>(plain(8, 8)))->setName(name_);
  }
  void exit() override { notes_.push_back(name_ + " exits"); }

  // Borrowed, so the list must outlive every state that may still exit.
  Notes& notes_;
  std::string name_;
};

TEST(ClassicUi, ModulesMakeANewStateAtEachStartAndDisposeItAtTheEnd) {
  Driver driver;
  Framework& ui = startFramework(driver);
  Notes notes;
  for (const char* name : {"GameScene", "GameTop"}) {
    ui.registerModule(name, [&notes, name] { return make<NotedState>(notes, name); });
  }
  ui.endModule("GameTop");  // not running: nothing
  ui.startModule("GameTop");
  ui.startModule("GameScene");
  const auto firstTop = ui.running("GameTop");
  EXPECT_THAT(ui.root()->children(),
              ElementsAre(firstTop->container(), ui.running("GameScene")->container()));
  // Starting a running module ends the old state before the new one enters, and the new container
  // goes on top of GameScene's.
  ui.startModule("GameTop");
  EXPECT_TRUE(firstTop->disposed());
  EXPECT_TRUE(firstTop->container()->disposed());
  EXPECT_EQ(ui.root()->children().back(), ui.running("GameTop")->container());
  ui.endModule("GameScene");
  ui.endModule("GameTop");
  ui.endModule("GameTop");
  EXPECT_EQ(ui.root()->numChildren(), 0);
  EXPECT_THAT(notes, ElementsAre("GameTop enters", "GameScene enters", "GameTop exits", "GameTop enters",
                                 "GameScene exits", "GameTop exits"));
}

TEST(ClassicUi, ContainersPlaceByGapAfterThePreviousOrOnItsBottomEdge) {
  Driver driver;
  const Ref<Container> row = startFramework(driver).root()->add(make<Container>(), Place::gap(0, 151));
  const auto a = row->add(make<Picture>(plain(100, 80)), Place::gap(0, 8));
  // Its left edge is 20 back from a's right edge, 100 - 20 = 80, and its bottom meets a's at 88,
  // so its top is 88 - 60 = 28.
  const auto b = row->add(make<Picture>(plain(90, 60)), Place::onBottom(-20));
  const auto c = row->add(make<Picture>(plain(50, 40)), Place::after(5, 3));
  // This gap counts from the container's corner, not from c, and with a centre anchor it places
  // the middle: 964 - 20 = 944 and 60 - 15 = 45.
  const auto centred = row->add(make<Picture>(plain(40, 30), Anchor::Centre), Place::gap(964, 60));
  // The previous picture's real edges count, not its anchor: right 944 + 40 = 984, bottom 45 + 30
  // = 75, so the top is 75 - 10 = 65.
  const auto d = row->add(make<Picture>(plain(10, 10)), Place::onBottom(0));
  EXPECT_EQ(a->getBounds(row.get()), (Rect{0, 8, 100, 80}));
  EXPECT_EQ(b->getBounds(row.get()), (Rect{80, 28, 90, 60}));
  EXPECT_EQ(c->getBounds(row.get()), (Rect{175, 31, 50, 40}));
  EXPECT_EQ(centred->getBounds(row.get()), (Rect{944, 45, 40, 30}));
  EXPECT_EQ(d->getBounds(row.get()), (Rect{984, 65, 10, 10}));
  // 151 for the row and 8 for the picture within it.
  EXPECT_EQ(driver.nativeStage().globalToLocal(a->localToGlobal({0, 0})), (Point{0, 159}));
}

TEST(ClassicUi, TheNotifierCallsEveryListenerWithinTheSendersCall) {
  Driver driver;
  Framework& ui = startFramework(driver);
  Notes notes;
  ui.notifier().addEventListener("paperClear", notes.note("paper"));
  ui.notifier().addEventListener("paperClear", notes.note("page"));
  notes.push_back("before");
  ui.notifier().dispatchEventWith("paperClear");
  notes.push_back("after");
  EXPECT_THAT(notes, ElementsAre("before", "paper", "page", "after"));
}

TEST(ClassicUi, ButtonsReportPressesReleasesAndClicksByTheirEffect) {
  struct Case {
    int effect;
    std::vector<Point> path;
    std::vector<std::string> heard;
  };
  // The button covers (100, 100) to (200, 150) on the screen.
  const Point on{150, 125}, off{400, 400};
  // A path is pressed at its first point and released at its last. Effect 1 follows the finger:
  // leaving the button releases it and coming back presses it again. Effect 0 reports one press
  // and one release however the finger wanders in between. With either, a click needs the finger
  // to end on the button. Under effect 1 a touch that starts outside gives nothing, even when it
  // slides onto the button.
  const Case cases[] = {
      {1, {on, {160, 130}, on}, {"buttonPress", "buttonRelease", "click"}},
      {1, {on, off, on}, {"buttonPress", "buttonRelease", "buttonPress", "buttonRelease", "click"}},
      {1, {on, off, off}, {"buttonPress", "buttonRelease"}},
      {0, {on, off, on}, {"buttonPress", "buttonRelease", "click"}},
      {0, {on, off}, {"buttonPress", "buttonRelease"}},
      {1, {off, on, on}, {}},
  };
  for (const Case& c : cases) {
    Driver driver;
    Framework& ui = startFramework(driver);
    ui.setButtonEffect(c.effect);
    ui.registerButtonPicture("btnDEffect", plain(100, 50));
    const auto button = ui.root()->add(make<ImageButton>("btnDEffect", plain(20, 20)), Place::gap(100, 100));
    // The face may be hidden; the button is still touched all over it.
    button->face()->setVisible(false);
    // The icon is centred on the 100 by 50 face: (100 - 20) / 2 = 40 and (50 - 20) / 2 = 15.
    EXPECT_EQ(button->icon()->getBounds(button.get()), (Rect{40, 15, 20, 20}));
    Notes notes;
    for (const char* type : {ButtonEvent::BUTTON_PRESS, ButtonEvent::BUTTON_RELEASE, MouseEvent::CLICK}) {
      button->addEventListener(type, notes.note(type));
    }
    driver.drag(c.path);
    EXPECT_EQ(notes, c.heard) << "effect " << c.effect << ", " << c.path.size() << " steps";
  }
}

TEST(ClassicUi, AnUntouchableButtonHearsNothing) {
  Driver driver;
  Framework& ui = startFramework(driver);
  ui.registerButtonPicture("btnEEffect", plain(100, 50));
  const auto button = ui.root()->add(make<ImageButton>("btnEEffect"));
  button->setTouchable(false);
  Notes notes;
  button->addEventListener(ButtonEvent::BUTTON_PRESS, notes.note("press"));
  button->addEventListener(MouseEvent::CLICK, notes.note("click"));
  driver.tap(50, 25);
  EXPECT_THAT(notes, IsEmpty());
}

// Notes every report of the touch manager by the listener's name.
struct TouchNotes : Object {
  Notes notes;
  // Makes a listener for new touches. On each new touch it notes the id, then adds listeners for
  // the moves and the release to that touch itself, at the given priority. All of them are owned
  // by this object, so they fall silent together when it is disposed.
  TouchListener listener(const std::string& name, int priority, bool stopsMoves = false) {
    return {this, [this, name, priority, stopsMoves](TouchNotice& notice) {
              notes.push_back(name + " " + notice.type() + " " + std::to_string(notice.touch().id()));
              if (notice.type() != TouchManager::NEW_TOUCH) return;
              for (const char* type : {UiTouch::MOVE, UiTouch::RELEASE}) {
                notice.touch().addEventListener(
                    type,
                    {this,
                     [this, name, stopsMoves](TouchNotice& heard) {
                       const auto at = heard.touch().screen();
                       notes.push_back(name + " " + heard.type() + " " + std::to_string(int(at.x)));
                       // Asked on a release as well as on a move, though a release must reach the
                       // others all the same.
                       if (stopsMoves) heard.stop();
                     }},
                    priority);
              }
            }};
  }
};

TEST(ClassicUi, NewTouchesGoByPriorityAndAListenerAheadCanStopAMove) {
  Driver driver;
  Framework& ui = startFramework(driver);
  const auto touches = make<TouchNotes>();
  const struct {
    const char* name;
    int priority;
  } listeners[] = {{"low", -1}, {"framework", 0}, {"paper", 1000000}, {"first", 5}, {"second", 5}};
  for (const auto& [name, priority] : listeners) {
    ui.touches().addEventListener(TouchManager::NEW_TOUCH, touches->listener(name, priority), priority);
  }
  driver.press({10, 10});
  // Higher priorities go first, and among equals the one added last: second, at 5 like first, is
  // ahead of it.
  EXPECT_THAT(touches->notes.take(), ElementsAre("paper newTouch 0", "second newTouch 0", "first newTouch 0",
                                                 "framework newTouch 0", "low newTouch 0"));
  driver.release({10, 10});
  touches->notes.clear();

  // Ahead of the framework, a listener that stops a move keeps it from everyone behind; the release reaches
  // all.
  const auto stopper = make<TouchNotes>();
  ui.touches().addEventListener(TouchManager::NEW_TOUCH, stopper->listener("stopper", 10, true), 10);
  driver.press({10, 10});
  driver.move({20, 10});
  driver.release({20, 10});
  std::erase_if(touches->notes, [](const std::string& note) { return note.find("newTouch") != note.npos; });
  // Here first is ahead of second, the reverse of the new touch. The new touch reached second
  // earlier, so second added its release listener earlier, and among equals the last added goes
  // first. The paper, at 1000000, is ahead of the stopper at 10 and so still hears the move.
  EXPECT_THAT(touches->notes, ElementsAre("paper move 20", "paper release 20", "first release 20",
                                          "second release 20", "framework release 20", "low release 20"));
  EXPECT_THAT(stopper->notes, ElementsAre("stopper newTouch 0", "stopper move 20", "stopper release 20"));

  // A disposed listener hears nothing and stops nothing.
  stopper->dispose();
  touches->notes.clear();
  driver.drag({{10, 10}, {30, 10}});
  EXPECT_EQ(std::ranges::count_if(touches->notes,
                                  [](const std::string& note) { return note.ends_with("move 30"); }),
            5);
  EXPECT_THAT(stopper->notes, ElementsAre("stopper newTouch 0", "stopper move 20", "stopper release 20"));
}

TEST(ClassicUi, AMoveIsReportedOnlyOnAChangeAndEachChangeOnItsOwn) {
  Driver driver;
  Framework& ui = startFramework(driver);
  const auto touches = make<TouchNotes>();
  ui.touches().addEventListener(TouchManager::NEW_TOUCH, touches->listener("paper", 0));
  driver.press({10, 10});
  // Three moves in one batch: 20 and 30 are each reported, not merged into the last, and the
  // second 30 changes nothing.
  driver.touch(
      {{0, TouchPhase::Moved, {20, 10}}, {0, TouchPhase::Moved, {30, 10}}, {0, TouchPhase::Moved, {30, 10}}});
  driver.move({30, 10});
  driver.advanceFrames(2);
  driver.release({40, 10});
  EXPECT_THAT(touches->notes, ElementsAre("paper newTouch 0", "paper move 20", "paper move 30",
                                          "paper move 40", "paper release 40"));
}

TEST(ClassicUi, ASecondFingerReleasesEveryHeldTouchUntilAllFingersAreUp) {
  Driver driver;
  Framework& ui = startFramework(driver);
  const auto touches = make<TouchNotes>();
  ui.touches().addEventListener(TouchManager::NEW_TOUCH, touches->listener("paper", 0));
  driver.press({10, 10}, 0);
  driver.move({20, 10}, 0);
  // Finger 1 is not reported. Finger 0 is released where it last was, at 20, while it is still on
  // the screen.
  driver.press({500, 10}, 1);
  EXPECT_THAT(touches->notes.take(), ElementsAre("paper newTouch 0", "paper move 20", "paper release 20"));
  EXPECT_EQ(ui.touches().held(), 0);
  // From here to the last release nothing is heard, finger 2 included, since at least one finger
  // stays down throughout.
  driver.touch({{0, TouchPhase::Moved, {30, 10}}, {1, TouchPhase::Moved, {510, 10}}});
  driver.release({30, 10}, 0);
  driver.press({40, 10}, 2);  // finger 1 is still down
  driver.release({510, 10}, 1);
  driver.release({40, 10}, 2);
  EXPECT_THAT(touches->notes, IsEmpty());
  // Two fingers that go down together: the first is reported and released at once.
  driver.twoFingers({10, 10}, {60, 10}, {10, 60}, {60, 60});
  EXPECT_THAT(touches->notes.take(), ElementsAre("paper newTouch 0", "paper release 10"));
  driver.tap(70, 70);
  EXPECT_THAT(touches->notes.take(), ElementsAre("paper newTouch 0", "paper release 70"));
}

TEST(ClassicUi, TheFrameLoopStepsByPriorityWithTheElapsedMilliseconds) {
  Driver driver;
  Framework& ui = startFramework(driver);
  const auto owner = make<TouchNotes>();
  std::vector<std::pair<std::string, double>> steps;
  const auto step = [&](std::string name) {
    // Owned by owner, so that one disposal takes all three steps off the loop. The list of steps
    // is borrowed and must outlive them.
    return Callback<double>{owner, [&steps, name](double ms) { steps.emplace_back(name, ms); }};
  };
  ui.frames().add(step("low"), -5);
  ui.frames().add(step("first"), 10);
  ui.frames().add(step("second"), 10);
  driver.advanceFrames();
  // The frame before this ran at 30 a second and lasted 1000 / 30 = 33.3 ms; the next runs at 60
  // and lasts 16.7 ms. Of the two steps at priority 10, the one added last goes first.
  driver.runtime().nativeStage().setFrameRate(60);
  driver.advanceFrames();
  using ::testing::DoubleNear;
  using ::testing::Pair;
  const auto frame = [](double ms) { return DoubleNear(ms, 1e-6); };
  EXPECT_THAT(steps, ElementsAre(Pair("second", frame(1000.0 / 30)), Pair("first", frame(1000.0 / 30)),
                                 Pair("low", frame(1000.0 / 30)), Pair("second", frame(1000.0 / 60)),
                                 Pair("first", frame(1000.0 / 60)), Pair("low", frame(1000.0 / 60))));
  owner->dispose();
  steps.clear();
  driver.advanceFrames();
  EXPECT_THAT(steps, IsEmpty());
  EXPECT_EQ(ui.frames().size(), 0);
}

// Runs a timer's frames by hand and notes each call with the clock it ran at.
struct TimedCalls : Object {
  Notes notes;
  Ref<DelayTimer> timer = make<DelayTimer>();
  void call(double seconds, const std::string& name) {
    timer->call(seconds, {this, [this, name] {
                            std::ostringstream note;
                            note << name << "@" << timer->clock();
                            notes.push_back(note.str());
                          }});
  }
};

TEST(ClassicUi, DelayedCallsFallDueOnTheirTimersClockInDueOrder) {
  Driver driver;
  startFramework(driver);
  const auto calls = make<TimedCalls>();
  DelayTimer& timer = *calls->timer;
  // Nothing pending: the clock stands.
  timer.advance(100);
  EXPECT_EQ(timer.clock(), 0);
  calls->call(0.003, "c");
  calls->call(0.001, "a");
  calls->call(0.0014, "a2");  // rounded to 1 ms, after "a"
  calls->call(0.0016, "b");   // rounded to 2 ms
  EXPECT_EQ(timer.pending(), 4);
  timer.advance(2.5);
  // All three note 2.5: the clock first moves on by the whole step, then the due calls run, by due
  // time and, for the two at 1 ms, in the order they were made. The call c, due at 3, was made
  // first and still waits.
  EXPECT_THAT(calls->notes.take(), ElementsAre("a@2.5", "a2@2.5", "b@2.5"));
  // The due time is rounded with the clock: 2.5 + 1.2 is due at 4.
  calls->call(0.0012, "d");
  // The clock reaches 3.5. Rounding the delay alone would make d due at 2.5 + 1 = 3.5 and run it
  // here; rounding the sum, 3.7, holds it until 4.
  timer.advance(1);
  EXPECT_THAT(calls->notes.take(), ElementsAre("c@3.5"));
  EXPECT_EQ(timer.pending(), 1);
  timer.advance(0.5);
  EXPECT_THAT(calls->notes.take(), ElementsAre("d@4"));
  // The last call has run: back to 0.
  EXPECT_EQ(timer.clock(), 0);
  EXPECT_EQ(timer.pending(), 0);
}

TEST(ClassicUi, ADelayTimersScaleAndPauseActOnEveryPendingCall) {
  Driver driver;
  startFramework(driver);
  const LogCapture log;
  const auto calls = make<TimedCalls>();
  DelayTimer& timer = *calls->timer;
  const struct {
    double scale;
    double expected;
  } scales[] = {{0.5, 0.5}, {2, 2}, {std::nan(""), 0}, {-1, 0}, {0, 0}};
  for (const auto& [scale, expected] : scales) {
    timer.setTimeScale(scale);
    EXPECT_EQ(timer.timeScale(), expected) << scale;
  }
  EXPECT_THAT(log.text(), HasSubstr("a time scale of nan is taken as 0"));
  EXPECT_THAT(log.text(), HasSubstr("a time scale of -1 is taken as 0"));

  // Due 10 ms on by the timer's own clock, not in real time, so the changes of scale and the pause
  // that follow act on a call already made.
  calls->call(0.010, "slow");
  timer.advance(50);
  EXPECT_EQ(timer.clock(), 0);  // scale 0
  timer.setTimeScale(0.5);
  timer.advance(19);
  EXPECT_THAT(calls->notes, IsEmpty());
  timer.setPaused(true);
  timer.advance(100);
  EXPECT_EQ(timer.clock(), 9.5);
  timer.setPaused(false);
  // The clock stands at 19 * 0.5 = 9.5. Half of 1 ms brings it to exactly 10, and a call due at
  // that very time runs.
  timer.advance(1);
  EXPECT_THAT(calls->notes.take(), ElementsAre("slow@10"));
}

TEST(ClassicUi, CancellingAllOrDisposingOwnersLeavesNothingPending) {
  Driver driver;
  Framework& ui = startFramework(driver);
  const auto calls = make<TimedCalls>();
  DelayTimer& timer = *calls->timer;
  calls->call(0.005, "a");
  calls->call(0.010, "b");
  timer.advance(6);
  EXPECT_THAT(calls->notes.take(), ElementsAre("a@6"));
  timer.cancelAll();
  EXPECT_EQ(timer.pending(), 0);
  EXPECT_EQ(timer.clock(), 0);
  timer.advance(100);

  // A call made while due calls run waits for the next frame, even when it is due at once.
  timer.call(0.001, {calls, [&] { calls->call(0, "inner"); }});
  timer.advance(5);
  EXPECT_EQ(timer.pending(), 1);
  timer.advance(1);
  EXPECT_THAT(calls->notes.take(), ElementsAre("inner@6"));

  // The shared timer runs on the frames; an owner that is gone takes its calls with it.
  const auto other = make<TimedCalls>();
  Notes notes;
  // A frame lasts 33.3 ms, so 50 ms fall due on the second one, at 66.7.
  ui.delay().call(0.05, {calls, [&] { notes.push_back("kept"); }});
  ui.delay().call(0.05, {other, [&] { notes.push_back("gone"); }});
  other->dispose();
  EXPECT_EQ(ui.delay().pending(), 1);
  driver.advanceFrames();
  EXPECT_THAT(notes, IsEmpty());
  driver.advanceFrames();
  EXPECT_THAT(notes, ElementsAre("kept"));
  EXPECT_EQ(ui.delay().clock(), 0);
  // A dropped timer calls nothing more.
  calls->call(0.001, "dropped");
  // The reference timer points at nothing from here on and must not be used below.
  calls->timer.reset();
  driver.advanceFrames(2);
  EXPECT_THAT(calls->notes, IsEmpty());
}

// Pictures and buttons on the root at a wide screen, over a dark app behind.
TEST(ClassicUi, ARootOfPicturesAndButtonsIsSetInByTheMargins) {
  Driver driver({.size = {2560, 1600}});
  addQuad(driver.nativeStage(), "app", {0, 0, 2560, 1600}, 0x202020);
  Framework& ui = startFramework(driver);
  ui.setButtonEffect(1);
  ui.registerButtonPicture("btnAEffect", plain(120, 130, {230, 190, 60, 255}));
  const auto top = ui.root()->add(make<Container>());
  top->add(make<Picture>(plain(1024, 768, {200, 60, 50, 255})));
  top->add(make<ImageButton>("btnAEffect", plain(60, 60, {40, 40, 160, 255})), Place::gap(0, 8));
  // Each button is 120 wide and overlaps the one before by 20, so the five start at 0, 100, 200,
  // 300 and 400.
  for (int i = 0; i < 4; ++i) {
    top->add(make<ImageButton>("btnAEffect", plain(60, 60, {40, 40, 160, 255})), Place::onBottom(-20));
  }
  top->add(make<Picture>(plain(80, 80, {250, 250, 250, 255}), Anchor::Centre), Place::gap(964, 60));
  const auto page = ui.root()->add(make<Container>(), Place::gap(0, 151));
  page->add(make<Picture>(plain(1024, 600, {240, 225, 190, 255})));
  page->add(make<SpriteElement>(make<Quad>(400, 200, 0x2E8B57)), Place::gap(312, 200));
  driver.advanceFrames();
  if (const char* folder = std::getenv("CLASSIC_UI_SCREENSHOTS")) {
    driver.screenshot(std::filesystem::path(folder) / "classic-ui-2560x1600.png");
  }
  const Pixels shot = driver.screenshot();
  const double margin = 102.4 * 1600 / 768;  // 213.3 pixels on each side
  const auto at = [&](double x, double y) { return shot.at(static_cast<int>(x), static_cast<int>(y)); };
  EXPECT_EQ(at(margin - 2, 800), (Rgba{0x20, 0x20, 0x20, 255}));
  EXPECT_EQ(at(2560 - margin + 2, 800), (Rgba{0x20, 0x20, 0x20, 255}));
  // Row 4 is 4 / 2.0833 = 1.9 units down, above the first button, whose top is at 8, so the red
  // picture shows.
  EXPECT_EQ(at(margin + 2, 4), (Rgba{200, 60, 50, 255}));
  // 1500 pixels are 720 units, within the page's 151 to 751.
  EXPECT_EQ(at(margin + 2, 1500), (Rgba{240, 225, 190, 255}));
  // The middle of the centred picture: 60 units down, and 1024 - 964 = 60 units in from the right
  // margin.
  EXPECT_EQ(at(2560 - margin - 60 * 1600 / 768.0, 60 * 1600 / 768.0), (Rgba{250, 250, 250, 255}));
}

}  // namespace
}  // namespace engine
