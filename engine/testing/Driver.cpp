/*
 * Plays the part of the user in tests. A gesture turns its points into window pixels, hands the
 * touches of one step to the runtime's input and runs a frame, so the engine sees each step by
 * itself. Gestures, waits and resize go through advanceFrames, which calls the after-frame
 * observer. Keys, tilt, text and activation run no frame, so a test must advance the clock itself
 * to see what later frames make of them.
 */
#include "engine/testing/Driver.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Accelerometer.h"

namespace engine::testing {
namespace {

std::filesystem::path assetsOf(const DriverOptions& given) {
  return given.assets.empty() ? standInPack() : given.assets;
}

Options optionsFor(const DriverOptions& given, const std::filesystem::path& dataDir) {
  Options options;
  options.screen = {.size = given.size, .renderer = given.renderer};
  options.assetsDir = assetsOf(given);
  options.dataDir = dataDir;
  options.seed = given.seed;
  options.debugRuntime = given.debugRuntime;
  return options;
}

// Searches depth first, last child first. For "a/b", a child not named a is searched for the whole
// "a/b" and a child named a for just "b"; when a subtree has no match, the next sibling is tried.
Ref<DisplayObject> findBelow(const DisplayObject& object, std::string_view path) {
  const auto* sprite = dynamic_cast<const Sprite*>(&object);
  if (!sprite) return nullptr;
  const std::size_t slash = path.find('/');
  for (auto child = sprite->children().rbegin(); child != sprite->children().rend(); ++child) {
    const bool matches = (*child)->name() == path.substr(0, slash);
    if (matches && slash == path.npos) return *child;
    if (auto found = findBelow(**child, matches ? path.substr(slash + 1) : path)) return found;
  }
  return nullptr;
}

// The viewport's origin is added because the stage need not begin at the window's corner. An
// object on no stage gets no offset.
Point toWindow(const DisplayObject& space, Point local) {
  const Stage* stage = space.stage();
  return space.localToGlobal(local) + (stage ? Point{stage->viewport().x, stage->viewport().y} : Point{});
}

}  // namespace

std::filesystem::path standInPack() { return STAND_IN_PACK; }

// Relies on the order in which the members are declared: temporary_ before dataDir_, and files_,
// sounds_ and analytics_ before the runtime_ that receives them.
Driver::Driver(DriverOptions options)
    : dataDir_(options.dataDir.empty() ? temporary_.path() : options.dataDir),
      files_(std::make_shared<SlowDirectory>(assetsOf(options))),
      runtime_(optionsFor(options, dataDir_),
               {files_, sounds_, analytics_, std::nullopt, true, options.lockstep}) {
  runtime_.input().setMultitouch(true);
}

// This body runs before runtime_ is destroyed, so the misses are read while the engine still
// exists.
Driver::~Driver() {
  if (!mayBeAbsent_) return;
  for (const std::string& name : Assets::current().misses()) {
    if (!mayBeAbsent_->contains(name)) ADD_FAILURE() << "missing picture \"" << name << "\"";
  }
}

// Opens a second store on the same file, which reads it afresh at every call.
Json Driver::saved(const std::string& store, std::string_view key) const {
  return KeyValueStore(dataDir_ / (store + ".store")).get(key);
}

void Driver::advanceFrames(int count) {
  for (int i = 0; i < count; ++i) {
    FrameLoop::current().runFrame();
    if (afterFrame_) afterFrame_();
  }
}

void Driver::advanceSeconds(double seconds) {
  const Duration end = FrameLoop::current().now() + fromSeconds(seconds);
  while (FrameLoop::current().now() < end) advanceFrames();
}

// The condition is tested before the first frame, so one that already holds costs no time, and
// again after each frame before the time limit is compared.
bool Driver::advanceUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  for (const double end = seconds() + timeoutSeconds; !condition(); advanceFrames()) {
    if (seconds() >= end) return false;
  }
  return true;
}

double Driver::seconds() const { return toSeconds(FrameLoop::current().now()); }

void Driver::touchWindow(const std::vector<TouchInput>& together) {
  for (const TouchInput& input : together) runtime_.input().addTouch(input);
  advanceFrames();
}

// touchSpace_ is a weak reference: once its object is gone, points count as window pixels again.
void Driver::touch(const std::vector<TouchInput>& together) {
  auto inputs = together;
  if (const auto space = touchSpace_.lock()) {
    for (TouchInput& input : inputs) input.position = toWindow(*space, input.position);
  }
  touchWindow(inputs);
}

void Driver::tap(std::string_view path) {
  const auto object = find(path);
  ASSERT_TRUE(object) << "there is no \"" << path << "\" to tap";
  // The test hits the object's middle and climbs from what was hit through its parents. A hit on a
  // descendant counts as a tap on the object; something else lying in front fails the test.
  const Point middle = object->getBounds(object.get()).center();
  DisplayObject* const hit = object->stage()->hitTest(object->localToGlobal(middle));
  const DisplayObject* owner = hit;
  while (owner && owner != object.get()) owner = owner->parent();
  ASSERT_TRUE(owner) << "a tap on \"" << path << "\" would hit "
                     << (hit ? '"' + hit->name() + '"' : "nothing");
  const Point at = toWindow(*object, middle);
  // The point is in window pixels already, so this bypasses touch, which would convert it a second
  // time.
  touchWindow({{0, TouchPhase::Began, at}});
  touchWindow({{0, TouchPhase::Ended, at}});
}

// Takes one frame more than there are points: three points give a press, two moves and a release.
// A single point makes a tap.
void Driver::drag(const std::vector<Point>& path) {
  ASSERT_FALSE(path.empty());
  press(path.front());
  for (std::size_t i = 1; i < path.size(); ++i) move(path[i]);
  release(path.back());
}

// With y pointing down, growing angles turn clockwise. A quarter turn in 10 steps moves 9 degrees
// a frame and takes 12 frames with press and lift. The last move already reaches the final angle,
// so lifting adds no motion.
void Driver::twoFingerTwist(Point center, double radius, double radians, int steps, double startAngle) {
  const auto fingers = [&](TouchPhase phase, double angle) {
    const Point arm = Point{std::cos(angle), std::sin(angle)} * radius;
    touch({{0, phase, center + arm}, {1, phase, center - arm}});
  };
  fingers(TouchPhase::Began, startAngle);
  for (int step = 1; step <= steps; ++step) fingers(TouchPhase::Moved, startAngle + radians * step / steps);
  fingers(TouchPhase::Ended, startAngle + radians);
}

void Driver::twoFingers(Point a0, Point b0, Point a1, Point b1, int steps) {
  touch({{0, TouchPhase::Began, a0}, {1, TouchPhase::Began, b0}});
  for (int step = 1; step <= steps; ++step) {
    // The cast avoids integer division, which would give 0 until the last step. With 4 steps, t is
    // 0.25, 0.5, 0.75 and 1.
    const double t = static_cast<double>(step) / steps;
    touch({{0, TouchPhase::Moved, a0 + (a1 - a0) * t}, {1, TouchPhase::Moved, b0 + (b1 - b0) * t}});
  }
  touch({{0, TouchPhase::Ended, a1}, {1, TouchPhase::Ended, b1}});
}

void Driver::pressKey(Key key) { Application::current().pressKey(key); }

void Driver::tilt(double ax, double ay) { Accelerometer::current().report({ax, ay}); }

// As SDL gives it: in pieces that fit its event, each of whole characters.
void Driver::type(std::string text) {
  while (!text.empty()) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Leaves one byte of the field for the terminating zero.
    const std::size_t most = std::min(text.size(), sizeof event.text.text - 1);
    std::size_t size = most;
    while (size > 0 && size < text.size() && (text[size] & 0xC0) == 0x80) --size;
    // Without this, a long run of continuation bytes would give an empty piece and the loop would
    // not end.
    if (size == 0) size = most;  // no character starts there
    text.copy(event.text.text, size);
    text.erase(0, size);
    runtime_.input().handle(event);
  }
}

// A composition too long for SDL's event comes in one that SDL allocates and the receiver frees.
void Driver::compose(std::string text) {
  SDL_Event event{};
  if (text.size() < sizeof event.edit.text) {
    event.type = SDL_TEXTEDITING;
    text.copy(event.edit.text, text.size());
  } else {
    event.type = SDL_TEXTEDITING_EXT;
    event.editExt.text = SDL_strdup(text.c_str());
  }
  runtime_.input().handle(event);
}

void Driver::resize(Size size) {
  Screen::current().resize(size);
  advanceFrames();
}

// The native stage is searched first, so its object wins when both trees have a match.
Ref<DisplayObject> Driver::find(std::string_view path) {
  auto found = findBelow(nativeStage(), path);
  return found ? found : findBelow(stage(), path);
}

void Driver::screenshot(const std::filesystem::path& file) { EXPECT_TRUE(savePng(screenshot(), file)); }

}  // namespace engine::testing
