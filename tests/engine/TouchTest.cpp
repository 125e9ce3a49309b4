/*
 * Feeds touches, mouse and key events into the input and checks which objects hear of them, with
 * which phases, places and times. Input comes from the Driver's gestures or as raw SDL events
 * through `send`; advancing a frame lets the touch events reach the listeners. Listeners write
 * down what they see, in the fixture's `notes` and `last` or in a Gesture, and the tests compare
 * the record. Listeners hold references to these records, so a record must outlive its listener or
 * the listener must be removed first.
 */
#include <SDL_events.h>

#include "engine/core/FrameLoop.h"
#include "tests/Support.h"

namespace engine {
namespace {

struct Touches : ::testing::Test {
  // Adds one line to `notes` for each event: the object's name, then a word for each touch on it.
  // `last` keeps the place of the last touch listed, in the object's own coordinates. The object
  // is captured by reference.
  void watch(DisplayObject& object) {
    object.addEventListener(TouchEvent::TOUCH, unowned([this, &object](TouchEvent& event) {
                              // Indexed by the numeric value of TouchPhase, so the words must stay
                              // in the enum's order; "held" stands for Stationary.
                              static constexpr const char* phases[] = {"began", "moved", "held", "ended"};
                              std::string line = object.name();
                              for (const Touch* touch : event.getTouches(&object)) {
                                line += std::string(" ") + phases[static_cast<int>(touch->phase)];
                                last = touch->getLocation(object);
                              }
                              notes.push_back(line);
                            }));
  }
  // The stage is told apart by address, so it needs no name; "nothing" means that not even the
  // stage was hit.
  std::string hit(double x, double y) {
    const DisplayObject* object = stage.hitTest({x, y});
    return !object ? "nothing" : object == &stage ? "stage" : object->name();
  }
  // Handles the whole list before one advance, so events in one call arrive within the same frame.
  // Two calls put them in separate frames.
  void send(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events) driver.runtime().input().handle(event);
    driver.advanceFrames();
  }
  // `which` is the mouse's id; SDL_TOUCH_MOUSEID marks an event that SDL made from a finger. The
  // time stamp stays 0 unless a test sets it.
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    if (type == SDL_MOUSEMOTION) {
      event.motion = {type, 0, 0, which, 0, x, y, 0, 0};
    } else {
      // The button state field is 0 for a press and a release alike, so the two differ only in
      // their type.
      event.button = {type, 0, 0, which, SDL_BUTTON_LEFT, 0, 1, 0, x, y};
    }
    return event;
  }

  Driver driver;
  // Refers into `driver` and so must be declared after it: members are initialised in this order.
  Stage& stage = driver.stage();
  Notes notes;
  Point last;
};

TEST_F(Touches, TheFrontmostTouchableObjectIsHit) {
  addQuad(stage, "back", {0, 0, 100, 100});
  const auto group = stage.addChild(make<Sprite>());
  const auto front = addQuad(*group, "front", {50, 50, 100, 100});
  // An object with alpha 0 can still be hit, unlike one made invisible further down.
  front->setAlpha(0);
  EXPECT_EQ(hit(50, 50), "front");
  EXPECT_EQ(hit(49, 50), "back");
  // The front quad runs from 50 to 150. Its left edge belongs to it, as x = 50 showed, but its
  // right edge does not, and the back quad ends at 100.
  EXPECT_EQ(hit(150, 60), "stage");
  // The point (80, 80) lies inside the front quad but outside the group's clip rectangle, which
  // ends at 70, so the hit falls through to the back.
  group->setClipRect(Rect{0, 0, 70, 70});
  EXPECT_EQ(hit(80, 80), "back");
  group->setTouchable(false);
  EXPECT_EQ(hit(60, 60), "back");
  group->setTouchable(true);
  front->setVisible(false);
  EXPECT_EQ(hit(60, 60), "back");
  front->setVisible(true);
  // A scale of 0 has no inverse to map the point with. The quad shrinks to its position, (50, 50),
  // and must not be hit even there.
  front->setScale(0);
  EXPECT_EQ(hit(50, 50), "back");
  stage.setTouchable(false);
  EXPECT_EQ(hit(60, 60), "nothing");
}

TEST_F(Touches, ARotatedObjectIsHitInsideItsOutlineOnly) {
  const auto diamond = addQuad(stage, "diamond", {200, 200, 100, 100});
  diamond->setPivot(50, 50);
  diamond->setRotation(pi / 4);
  // Turned by 45 degrees, the square's corner reaches 50 * sqrt(2) = 70.7 from its centre, so 65
  // to the right is inside although the unturned square ends at 50.
  EXPECT_EQ(hit(265, 200), "diamond");
  // Inside the unturned square, but 45 + 45 = 90 is more than 70.7, so it is outside the diamond.
  // A test against the bounding box would wrongly hit.
  EXPECT_EQ(hit(245, 245), "stage");
}

TEST_F(Touches, TheTargetIsFixedWhenTheTouchBegins) {
  // The viewport's offset of 100 is taken off points: the press at (120, 20) is (20, 20) on the
  // stage, inside a, which covers 10 to 110 after scaling.
  stage.setViewport({100, 0, 800, 600});
  const auto a = addQuad(stage, "a", {10, 10, 50, 50});
  a->setScale(2);
  watch(*a);
  watch(*addQuad(stage, "b", {200, 0, 100, 100}));
  driver.press({120, 20});
  driver.advanceFrames();
  // On the stage this is (250, 50), over b, yet the touch stays with a. In a's coordinates it is
  // ((250 - 10) / 2, (50 - 10) / 2) = (120, 20), the value checked at the end.
  driver.move({350, 50});
  driver.release({350, 50});
  // One more frame shows that an ended touch is not reported again.
  driver.advanceFrames();
  EXPECT_THAT(notes, ElementsAre("a began", "a held", "a moved", "a ended"));
  EXPECT_THAT(last, NearPoint(Point{120, 20}));
}

TEST_F(Touches, AStoppedTouchDoesNotReachTheStage) {
  stage.setName("stage");
  watch(stage);
  addQuad(stage, "open", {0, 0, 50, 50});
  // The event bubbles from the quad to the stage unless a listener on the way stops it; "open" has
  // no such listener.
  addQuad(stage, "cover", {100, 0, 50, 50})->addEventListener(TouchEvent::TOUCH, [](Event& e) {
    e.stopPropagation();
  });
  driver.tap("cover");
  EXPECT_THAT(notes, IsEmpty());
  driver.tap("open");
  EXPECT_THAT(notes, ElementsAre("stage began", "stage ended"));
}

TEST_F(Touches, AnAncestorSeesTheEndOfATouchWhoseTargetIsGone) {
  const auto list = stage.addChild(make<Sprite>());
  list->setName("list");
  watch(*list);
  addQuad(*list, "row", {0, 0, 50, 50});
  driver.press({5, 5});
  // The row goes while the finger is still down. The list must still hear the end, or it would be
  // left believing that it is pressed.
  list->removeChildren(true);
  driver.release({5, 5});
  EXPECT_THAT(notes, ElementsAre("list began", "list ended"));
}

TEST_F(Touches, TwoFingersShareEachEvent) {
  watch(*addQuad(stage, "dial", {0, 0, 400, 400}));
  // Finger 1 sits opposite finger 0. It starts at (100, 200) and a quarter turn takes it to (200,
  // 100), which `last` holds because finger 1 is listed second.
  driver.twoFingerTwist({200, 200}, 100, pi / 2, 1);
  EXPECT_THAT(notes, ElementsAre("dial began began", "dial moved moved", "dial ended ended"));
  EXPECT_THAT(last, NearPoint(Point{200, 100}));
}

TEST_F(Touches, EachTouchCarriesItsEventsTime) {
  // Per event: each finger's phase and time.
  std::vector<std::vector<std::pair<TouchPhase, std::int64_t>>> events;
  std::vector<std::int64_t> frames;
  addQuad(stage, "q", {0, 0, 1024, 768})->addEventListener(TouchEvent::TOUCH, unowned([&](TouchEvent& event) {
                                                             auto& seen = events.emplace_back();
                                                             for (const Touch& touch : event.touches())
                                                               seen.emplace_back(touch.phase, touch.time);
                                                             frames.push_back(
                                                                 FrameLoop::current().milliseconds());
                                                           }));
  // Moves the clock off its start, so a time left at zero would not match.
  driver.advanceFrames(3);
  driver.drag({{10, 10}, {20, 10}, {30, 10}});
  driver.twoFingers({10, 10}, {500, 500}, {90, 10}, {500, 500}, 1);
  // The drag gives four events (began, two moves, ended) and the two-finger gesture with one step
  // gives three.
  ASSERT_EQ(events.size(), 7u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    for (const auto& [phase, time] : events[i]) {
      EXPECT_EQ(time, frames[i]) << "event " << i;
    }
    if (i > 0) {
      // A frame lasts 33.3 ms but the clock counts whole milliseconds, so a step can be 33 or 34.
      EXPECT_NEAR(frames[i] - frames[i - 1], 1000 / 30.0, 1) << "a frame a step";
    }
  }
  EXPECT_EQ(events[5], (std::vector<std::pair<TouchPhase, std::int64_t>>{
                           {TouchPhase::Moved, frames[5]}, {TouchPhase::Stationary, frames[5]}}))
      << "the resting finger has the moving one's time";

  // On a desktop, SDL's.
  events.clear();
  // From here touches carry the time stamp of their SDL event instead of the frame clock.
  driver.runtime().input().setDeviceTime(true);
  SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 10, 10), move = mouse(SDL_MOUSEMOTION, 20, 10),
            up = mouse(SDL_MOUSEBUTTONUP, 20, 10);
  down.common.timestamp = 5000;
  move.common.timestamp = 5012;
  up.common.timestamp = 5031;
  // The press and the move arrive in one frame, yet each must come out as its own event with its
  // own time.
  send({down, move});
  send({up});
  EXPECT_EQ(events,
            (std::vector<std::vector<std::pair<TouchPhase, std::int64_t>>>{
                {{TouchPhase::Began, 5000}}, {{TouchPhase::Moved, 5012}}, {{TouchPhase::Ended, 5031}}}));
}

TEST_F(Touches, AnUnknownTouchIsLoggedAndIgnored) {
  const LogCapture log;
  watch(stage);
  // No touch with id 9 has begun, so there is no target to send an end to.
  driver.release({5, 5}, 9);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_THAT(log.text(), HasSubstr("touch 9 is unknown"));
}

TEST_F(Touches, ASecondBeginningOfAHeldTouchEndsTheFirst) {
  watch(*addQuad(stage, "a", {0, 0, 100, 100}));
  watch(*addQuad(stage, "b", {200, 0, 100, 100}));
  // The button's release got lost, as when the window was switched with the button down.
  send({mouse(SDL_MOUSEBUTTONDOWN, 50, 50)});
  // The second press finds the first still held. The input must end the touch on a before starting
  // one on b, or a would stay pressed.
  send({mouse(SDL_MOUSEBUTTONDOWN, 250, 50)});
  send({mouse(SDL_MOUSEBUTTONUP, 250, 50)});
  // A finger's, within one frame.
  SDL_Event down{};
  // SDL gives finger positions as fractions of the window, so 50 / 1024 and 50 / 768 stand for the
  // point (50, 50).
  down.tfinger = {SDL_FINGERDOWN, 0, 3, 77, 50 / 1024.f, 50 / 768.f, 0, 0, 1, 0};
  SDL_Event again = down;
  again.tfinger.x = 250 / 1024.f;
  SDL_Event up = again;
  up.type = SDL_FINGERUP;
  // Both presses have the same finger id and fall into one frame, yet a must still get its
  // beginning and its end before b begins.
  send({down, again});
  send({up});
  EXPECT_THAT(notes, ElementsAre("a began", "a ended", "b began", "b ended", "a began", "a ended", "b began",
                                 "b ended"));
}

TEST_F(Touches, AFingerCountsOnceThoughSdlAlsoReportsItAsAMouse) {
  watch(*addQuad(stage, "q", {0, 0, 1024, 768}));
  SDL_Event down{}, up{};
  // Half of 1024 and a quarter of 768 give (512, 192), the place of the mouse events sent with it.
  // Counted twice, the tap would note "began began".
  down.tfinger = {SDL_FINGERDOWN, 0, 3, 77, 0.5f, 0.25f, 0, 0, 1, 0};
  up.tfinger = down.tfinger;
  up.type = SDL_FINGERUP;
  // All within one frame: a quick tap must not be lost either.
  send({mouse(SDL_MOUSEBUTTONDOWN, 512, 192, SDL_TOUCH_MOUSEID), down,
        mouse(SDL_MOUSEBUTTONUP, 512, 192, SDL_TOUCH_MOUSEID), up});
  EXPECT_THAT(notes, ElementsAre("q began", "q ended"));
  EXPECT_THAT(last, NearPoint(Point{512, 192}));
}

TEST_F(Touches, CtrlMirrorsTheMouseAboutTheCentre) {
  watch(*addQuad(stage, "q", {0, 0, 1024, 768}));
  driver.runtime().input().setSimulateMultitouch(true);
  SDL_Event control{};
  control.type = SDL_KEYDOWN;
  control.key.keysym.sym = SDLK_LCTRL;
  // Ctrl has to be down before the button: the mirrored second touch is there from the first event
  // on.
  send({mouse(SDL_MOUSEMOTION, 1, 1), control, mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
  send({mouse(SDL_MOUSEMOTION, 124, 68)});
  // The second touch is the mouse mirrored about the centre (512, 384): (1024 - 124, 768 - 68) =
  // (900, 700).
  EXPECT_THAT(last, NearPoint(Point{900, 700}));
  send({mouse(SDL_MOUSEBUTTONUP, 124, 68)});
  EXPECT_THAT(notes, ElementsAre("q began began", "q moved moved", "q ended ended"));
}

TEST_F(Touches, CtrlAndShiftPlaceTheMirrorsCentreUntilCtrlIsLetGo) {
  std::vector<std::vector<Point>> events;
  addQuad(stage, "q", {0, 0, 1024, 768})->addEventListener(TouchEvent::TOUCH, unowned([&](TouchEvent& event) {
                                                             std::vector<Point> points;
                                                             for (const Touch& touch : event.touches())
                                                               points.push_back(touch.global);
                                                             events.push_back(points);
                                                           }));
  driver.runtime().input().setSimulateMultitouch(true);
  const auto key = [](Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
  };
  const MirrorMarks& marks = driver.runtime().mirrorMarks();
  // Ring 0 marks the centre, ring 1 the mouse and ring 2 its mirror image.
  const auto ringAt = [&](int ring) { return marks.children()[ring]->position(); };

  send({mouse(SDL_MOUSEMOTION, 300, 200), key(SDL_KEYDOWN, SDLK_LCTRL)});
  EXPECT_TRUE(marks.visible());
  EXPECT_THAT(ringAt(0), NearPoint(Point{512, 384}));
  send({mouse(SDL_MOUSEMOTION, 310, 200)});  // Ctrl alone moves no centre
  EXPECT_THAT(ringAt(0), NearPoint(Point{512, 384}));
  // With the centre at (512, 384), the mirror of (310, 200) is (1024 - 310, 768 - 200) = (714,
  // 568).
  EXPECT_THAT(ringAt(2), NearPoint(Point{714, 568}));
  send({key(SDL_KEYDOWN, SDLK_LSHIFT), mouse(SDL_MOUSEMOTION, 300, 200), key(SDL_KEYUP, SDLK_LSHIFT)});
  // With Shift held the centre goes to the mouse itself; it is not shifted by the 10 points the
  // mouse moved. It stays there once Shift is released.
  EXPECT_THAT(ringAt(0), NearPoint(Point{300, 200}));
  // Moving with no button down makes marks but no touches.
  EXPECT_TRUE(events.empty());

  // The mirror is now taken about (300, 200): 2 * 300 - 250 = 350.
  send({mouse(SDL_MOUSEBUTTONDOWN, 250, 200)});
  send({mouse(SDL_MOUSEMOTION, 300, 150)});
  send({mouse(SDL_MOUSEBUTTONUP, 300, 150)});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_THAT(events[0], ElementsAre(NearPoint(Point{250, 200}), NearPoint(Point{350, 200})));
  EXPECT_THAT(events[1], ElementsAre(NearPoint(Point{300, 150}), NearPoint(Point{300, 250})));
  EXPECT_THAT(ringAt(1), NearPoint(Point{300, 150}));
  EXPECT_THAT(ringAt(2), NearPoint(Point{300, 250}));

  // Shift with a button down moves nothing either.
  send({mouse(SDL_MOUSEBUTTONDOWN, 200, 200), key(SDL_KEYDOWN, SDLK_LSHIFT),
        mouse(SDL_MOUSEMOTION, 210, 200)});
  // Had Shift moved the centre to the mouse, both touches would lie at (210, 200). About the old
  // centre the mirror is at 2 * 300 - 210 = 390.
  EXPECT_THAT(events.back(), ElementsAre(NearPoint(Point{210, 200}), NearPoint(Point{390, 200})));
  send({mouse(SDL_MOUSEBUTTONUP, 210, 200), key(SDL_KEYUP, SDLK_LSHIFT), key(SDL_KEYUP, SDLK_LCTRL)});
  EXPECT_FALSE(marks.visible());

  events.clear();
  send({key(SDL_KEYDOWN, SDLK_RCTRL), mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
  EXPECT_THAT(events.back(), ElementsAre(NearPoint(Point{100, 100}), NearPoint(Point{924, 668})));
  // Letting go of Ctrl dropped the placed centre, so the next Ctrl, here the right one, starts
  // from the middle of the screen again.
  EXPECT_THAT(ringAt(0), NearPoint(Point{512, 384}));
  send({mouse(SDL_MOUSEBUTTONUP, 100, 100), key(SDL_KEYUP, SDLK_RCTRL)});
}

// What a listener that turns things with two fingers sees of each touch event.
struct Gesture {
  // `phases` and `moving` get an entry for each event, `angles` and `points` only when exactly two
  // touches are on the object. The indices agree only while both fingers are there from the first
  // event to the last.
  std::vector<std::string> phases;
  std::vector<int> moving;     // touches that moved
  std::vector<double> angles;  // of the line from finger 1 to finger 0, in degrees
  std::vector<std::pair<Point, Point>> points;

  // Points and angles are taken in `space`'s coordinates.
  void watch(DisplayObject& object, const DisplayObject& space) {
    object.addEventListener(TouchEvent::TOUCH, unowned([this, &object, &space](TouchEvent& event) {
                              static constexpr const char* names[] = {"began", "moved", "held", "ended"};
                              auto touches = event.getTouches(&object);
                              // Sorting by id makes finger 0 the first, whatever order the event
                              // lists them in. A swap would turn the angle by 180 degrees.
                              std::ranges::sort(touches, {}, &Touch::id);
                              std::string line;
                              for (const Touch* touch : touches)
                                line += std::string(line.empty() ? "" : " ") + names[static_cast<int>(touch->phase)];
                              phases.push_back(line);
                              moving.push_back(static_cast<int>(std::ranges::count(touches, TouchPhase::Moved,
                                                                                   &Touch::phase)));
                              if (touches.size() != 2) return;
                              const Point a = touches[0]->getLocation(space), b = touches[1]->getLocation(space);
                              // atan2 gives values from -180 to 180 degrees, so a line turning
                              // past 180 jumps to the other end.
                              angles.push_back(std::atan2(a.y - b.y, a.x - b.x) * 180 / pi);
                              points.emplace_back(a, b);
                            }));
  }
  // Of every event but the first and the last.
  std::vector<std::string> middle() const { return {phases.begin() + 1, phases.end() - 1}; }
};

TEST_F(Touches, TwoFingerGesturesReachAListenerAsAPlayersFingersWould) {
  using ::testing::Each;
  using ::testing::DoubleNear;
  // A 3 by 3 grid of 158-point cells centred on the screen, its four 2 by 2 squares overlapping.
  const auto board = stage.addChild(make<Sprite>());
  board->setPosition(512, 384);
  board->setPivot(158, 158);
  const auto grid = addQuad(*board, "grid", {-79, -79, 474, 474});
  // Returns the number of the square that holds both points, or -1. The remainder picks the column
  // and the whole division the row: square 3 starts at (79, 79) and ends at (395, 395).
  const auto squareOf = [](Point a, Point b) {
    for (int square = 0; square < 4; ++square) {
      const Rect area{-79 + square % 2 * 158.0, -79 + square / 2 * 158.0, 316, 316};
      if (area.contains(a) && area.contains(b)) return square;
    }
    return -1;
  };
  // The gesture points below are in the board's coordinates until the touch space is reset.
  driver.setTouchSpace(board.get());
  for (const double degrees : {15.0, 8.0}) {
    Gesture twist;
    twist.watch(*grid, *board);
    // From the bottom-right tile to the centre tile: only square 3 holds both.
    driver.twoFingerTwist({237, 237}, 112, degrees * pi / 180, 10, pi / 4);
    EXPECT_EQ(twist.phases.front(), "began began");
    EXPECT_THAT(twist.middle(), Each(std::string("moved moved")));
    // Ten steps, plus the beginning and the end.
    EXPECT_EQ(twist.phases.size(), 12u);
    EXPECT_EQ(squareOf(twist.points[1].first, twist.points[1].second), 3);
    EXPECT_THAT(twist.angles.front(), DoubleNear(45, 1e-6));
    EXPECT_THAT(twist.angles.back(), DoubleNear(45 + degrees, 1e-6));
    // The listener points to this round's Gesture, which is destroyed at the end of the loop body.
    grid->removeEventListeners(TouchEvent::TOUCH);
  }

  // Across the seam where atan2 jumps from pi to -pi.
  Gesture seam;
  seam.watch(*grid, *board);
  driver.twoFingerTwist({158, 158}, 60, 20 * pi / 180, 10, 170 * pi / 180);
  // The line starts at 170 degrees and turns 2 a step, so entry 4 is at 178 and entry 6 at 182,
  // which reads as -178. Entry 5 lies on the seam, where rounding may give either sign, and is
  // left out.
  EXPECT_THAT(seam.angles[4], DoubleNear(178, 1e-6));
  EXPECT_THAT(seam.angles[6], DoubleNear(-178, 1e-6));
  EXPECT_THAT(seam.angles.back(), DoubleNear(-170, 1e-6));
  grid->removeEventListeners(TouchEvent::TOUCH);

  // One finger rests: every event in between moves only the other.
  Gesture resting;
  resting.watch(*grid, *board);
  driver.twoFingers({300, 300}, {100, 100}, {300, 100}, {100, 100}, 8);
  EXPECT_EQ(resting.phases.size(), 10u);
  EXPECT_THAT(resting.middle(), Each(std::string("moved held")));
  // The first and last events are cut off, as the fingers begin and end there and do not move.
  EXPECT_THAT(std::vector(resting.moving.begin() + 1, resting.moving.end() - 1), Each(1));
  EXPECT_THAT(resting.points.back().first, NearPoint(Point{300, 100}));
  grid->removeEventListeners(TouchEvent::TOUCH);

  // A puzzle piece lying at the bottom of the screen, shrunk and turned, turned by 30 degrees.
  driver.setTouchSpace(nullptr);
  const auto piece = addQuad(stage, "piece", {0, 0, 319, 446});
  piece->setPivot(159, 223);
  piece->setPosition(600, 640);
  piece->setScale(0.8);
  piece->setRotation(2.5);
  Gesture turn;
  // Watched in the piece's own coordinates. An even scale and a turn shift the angles by a
  // constant, so the differences between them still equal the fingers' turn.
  turn.watch(*piece, *piece);
  // Thirty degrees over six steps are 5 a step. In the piece's coordinates the line runs from
  // about -86 to -56 degrees, clear of the seam, so plain differences work.
  driver.twoFingerTwist({600, 640}, 50, 30 * pi / 180, 6, 1);
  EXPECT_EQ(turn.phases.size(), 8u);
  EXPECT_THAT(turn.middle(), Each(std::string("moved moved")));
  std::vector<double> steps;
  for (std::size_t i = 1; i < turn.angles.size(); ++i) steps.push_back(turn.angles[i] - turn.angles[i - 1]);
  // The last difference is left out: the fingers lift where the final step put them, so it is 0
  // and not 5.
  EXPECT_THAT(std::vector(steps.begin(), steps.end() - 1), Each(DoubleNear(5, 1e-6)));
  EXPECT_THAT(turn.angles[turn.angles.size() - 2] - turn.angles.front(), DoubleNear(30, 1e-6));
}

}  // namespace
}  // namespace engine
