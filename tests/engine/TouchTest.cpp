#include <SDL_events.h>

#include "tests/Support.h"

namespace engine {
namespace {

struct Touches : ::testing::Test {
  void watch(DisplayObject& object) {
    object.addEventListener(TouchEvent::TOUCH, unowned([this, &object](TouchEvent& event) {
                              static constexpr const char* phases[] = {"began", "moved", "held", "ended"};
                              std::string line = object.name();
                              for (const Touch* touch : event.getTouches(&object)) {
                                line += std::string(" ") + phases[static_cast<int>(touch->phase)];
                                last = touch->getLocation(object);
                              }
                              notes.push_back(line);
                            }));
  }
  std::string hit(double x, double y) {
    const DisplayObject* object = stage.hitTest({x, y});
    return !object ? "nothing" : object == &stage ? "stage" : object->name();
  }
  void send(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events) driver.runtime().input().handle(event);
    driver.advanceFrames();
  }
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    if (type == SDL_MOUSEMOTION) {
      event.motion = {type, 0, 0, which, 0, x, y, 0, 0};
    } else {
      event.button = {type, 0, 0, which, SDL_BUTTON_LEFT, 0, 1, 0, x, y};
    }
    return event;
  }

  Driver driver;
  Stage& stage = driver.stage();
  Notes notes;
  Point last;
};

TEST_F(Touches, TheFrontmostTouchableObjectIsHit) {
  addQuad(stage, "back", {0, 0, 100, 100});
  const auto group = stage.addChild(make<Sprite>());
  const auto front = addQuad(*group, "front", {50, 50, 100, 100});
  front->setAlpha(0);
  EXPECT_EQ(hit(50, 50), "front");
  EXPECT_EQ(hit(49, 50), "back");
  EXPECT_EQ(hit(150, 60), "stage");
  group->setClipRect(Rect{0, 0, 70, 70});
  EXPECT_EQ(hit(80, 80), "back");
  group->setTouchable(false);
  EXPECT_EQ(hit(60, 60), "back");
  group->setTouchable(true);
  front->setVisible(false);
  EXPECT_EQ(hit(60, 60), "back");
  front->setVisible(true);
  front->setScale(0);
  EXPECT_EQ(hit(50, 50), "back");
  stage.setTouchable(false);
  EXPECT_EQ(hit(60, 60), "nothing");
}

TEST_F(Touches, ARotatedObjectIsHitInsideItsOutlineOnly) {
  const auto diamond = addQuad(stage, "diamond", {200, 200, 100, 100});
  diamond->setPivot(50, 50);
  diamond->setRotation(pi / 4);
  EXPECT_EQ(hit(265, 200), "diamond");
  EXPECT_EQ(hit(245, 245), "stage");
}

TEST_F(Touches, TheTargetIsFixedWhenTheTouchBegins) {
  stage.setViewport({100, 0, 800, 600});
  const auto a = addQuad(stage, "a", {10, 10, 50, 50});
  a->setScale(2);
  watch(*a);
  watch(*addQuad(stage, "b", {200, 0, 100, 100}));
  driver.press({120, 20});
  driver.advanceFrames();
  driver.move({350, 50});
  driver.release({350, 50});
  driver.advanceFrames();
  EXPECT_THAT(notes, ElementsAre("a began", "a held", "a moved", "a ended"));
  EXPECT_THAT(last, NearPoint(Point{120, 20}));
}

TEST_F(Touches, AStoppedTouchDoesNotReachTheStage) {
  stage.setName("stage");
  watch(stage);
  addQuad(stage, "open", {0, 0, 50, 50});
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
  list->removeChildren(true);
  driver.release({5, 5});
  EXPECT_THAT(notes, ElementsAre("list began", "list ended"));
}

TEST_F(Touches, TwoFingersShareEachEvent) {
  watch(*addQuad(stage, "dial", {0, 0, 400, 400}));
  driver.twoFingerTwist({200, 200}, 100, pi / 2, 1);
  EXPECT_THAT(notes, ElementsAre("dial began began", "dial moved moved", "dial ended ended"));
  EXPECT_THAT(last, NearPoint(Point{200, 100}));
}

TEST_F(Touches, AnUnknownTouchIsLoggedAndIgnored) {
  const LogCapture log;
  watch(stage);
  driver.release({5, 5}, 9);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_THAT(log.text(), HasSubstr("touch 9 is unknown"));
}

TEST_F(Touches, AFingerCountsOnceThoughSdlAlsoReportsItAsAMouse) {
  watch(*addQuad(stage, "q", {0, 0, 1024, 768}));
  SDL_Event down{}, up{};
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
  send({mouse(SDL_MOUSEMOTION, 1, 1), control, mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
  send({mouse(SDL_MOUSEMOTION, 124, 68)});
  EXPECT_THAT(last, NearPoint(Point{900, 700}));
  send({mouse(SDL_MOUSEBUTTONUP, 124, 68)});
  EXPECT_THAT(notes, ElementsAre("q began began", "q moved moved", "q ended ended"));
}

TEST_F(Touches, CtrlAndShiftPlaceTheMirrorsCentreUntilCtrlIsLetGo) {
  std::vector<std::vector<Point>> events;
  addQuad(stage, "q", {0, 0, 1024, 768})->addEventListener(TouchEvent::TOUCH, unowned([&](TouchEvent& event) {
    std::vector<Point> points;
    for (const Touch& touch : event.touches()) points.push_back(touch.global);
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
  const auto ringAt = [&](int ring) { return marks.children()[ring]->position(); };

  send({mouse(SDL_MOUSEMOTION, 300, 200), key(SDL_KEYDOWN, SDLK_LCTRL)});
  EXPECT_TRUE(marks.visible());
  EXPECT_THAT(ringAt(0), NearPoint(Point{512, 384}));
  send({mouse(SDL_MOUSEMOTION, 310, 200)});  // Ctrl alone moves no centre
  EXPECT_THAT(ringAt(0), NearPoint(Point{512, 384}));
  EXPECT_THAT(ringAt(2), NearPoint(Point{714, 568}));
  send({key(SDL_KEYDOWN, SDLK_LSHIFT), mouse(SDL_MOUSEMOTION, 300, 200), key(SDL_KEYUP, SDLK_LSHIFT)});
  EXPECT_THAT(ringAt(0), NearPoint(Point{300, 200}));
  EXPECT_TRUE(events.empty());

  send({mouse(SDL_MOUSEBUTTONDOWN, 250, 200)});
  send({mouse(SDL_MOUSEMOTION, 300, 150)});
  send({mouse(SDL_MOUSEBUTTONUP, 300, 150)});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_THAT(events[0], ElementsAre(NearPoint(Point{250, 200}), NearPoint(Point{350, 200})));
  EXPECT_THAT(events[1], ElementsAre(NearPoint(Point{300, 150}), NearPoint(Point{300, 250})));
  EXPECT_THAT(ringAt(1), NearPoint(Point{300, 150}));
  EXPECT_THAT(ringAt(2), NearPoint(Point{300, 250}));

  // Shift with a button down moves nothing either.
  send({mouse(SDL_MOUSEBUTTONDOWN, 200, 200), key(SDL_KEYDOWN, SDLK_LSHIFT), mouse(SDL_MOUSEMOTION, 210, 200)});
  EXPECT_THAT(events.back(), ElementsAre(NearPoint(Point{210, 200}), NearPoint(Point{390, 200})));
  send({mouse(SDL_MOUSEBUTTONUP, 210, 200), key(SDL_KEYUP, SDLK_LSHIFT), key(SDL_KEYUP, SDLK_LCTRL)});
  EXPECT_FALSE(marks.visible());

  events.clear();
  send({key(SDL_KEYDOWN, SDLK_RCTRL), mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
  EXPECT_THAT(events.back(), ElementsAre(NearPoint(Point{100, 100}), NearPoint(Point{924, 668})));
  EXPECT_THAT(ringAt(0), NearPoint(Point{512, 384}));
  send({mouse(SDL_MOUSEBUTTONUP, 100, 100), key(SDL_KEYUP, SDLK_RCTRL)});
}

}  // namespace
}  // namespace engine
