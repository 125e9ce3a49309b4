#pragma once

#include <set>

#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/RecordingAnalytics.h"
#include "engine/testing/RecordingBackend.h"
#include "engine/testing/SlowDirectory.h"
#include "engine/testing/TempFolder.h"

namespace engine::testing {

struct DriverOptions {
  Size size{1024, 768};
  std::filesystem::path assets{};              // empty: the stand-in pack
  std::filesystem::path dataDir{};             // empty: a temporary folder of the driver's own
  RendererKind renderer = RendererKind::None;  // gives captures real pixels; screenshots work without one
  bool debugRuntime = false;
  std::uint64_t seed = 1;
  // Off, a frame does not wait for background work, as in the real game; runs are then not repeatable.
  bool lockstep = true;
};

// Runs the engine headless on a stepped clock and acts as the player. Nothing is drawn unless asked for, and
// a load takes one frame unless `files()` slows it down. What cannot be done fails the test.
class Driver {
 public:
  explicit Driver(DriverOptions options = {});
  ~Driver();

  Runtime& runtime() { return runtime_; }
  Stage& stage() { return runtime_.stage(); }
  classic::NativeStage& nativeStage() { return runtime_.nativeStage(); }
  SlowDirectory& files() { return *files_; }
  RecordingBackend& sounds() { return *sounds_; }
  RecordingAnalytics& analytics() { return *analytics_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // What is on disk, not what the app has in memory.
  Json saved(const std::string& store, std::string_view key) const;

  void advanceFrames(int count = 1);
  // Called after every frame that the driver runs, gestures' frames included.
  void setAfterFrame(std::function<void()> observer) { afterFrame_ = std::move(observer); }
  // Whole frames, until at least that long has passed.
  void advanceSeconds(double seconds);
  // Whether the condition came true within the time.
  [[nodiscard]] bool advanceUntil(const std::function<bool()>& condition, double timeoutSeconds = 30);
  double seconds() const;

  // Touches are given in this object's coordinates; without one, in window pixels.
  void setTouchSpace(DisplayObject* root) { touchSpace_ = root; }

  // Each step of a gesture takes one frame.
  void press(Point at, int id = 0) { touch({{id, TouchPhase::Began, at}}); }
  void move(Point to, int id = 0) { touch({{id, TouchPhase::Moved, to}}); }
  void release(Point at, int id = 0) { touch({{id, TouchPhase::Ended, at}}); }
  void touch(const std::vector<TouchInput>& together);
  void tap(double x, double y) { drag({{x, y}}); }
  // On the middle of the object, which must be what a finger there would hit.
  void tap(std::string_view path);
  void drag(const std::vector<Point>& path);
  // Two fingers facing each other across `center` turn clockwise by `radians`. Finger 0 starts at `startAngle`
  // from finger 1 (0: to its right), so the line from 1 to 0 points that way.
  void twoFingerTwist(Point center, double radius, double radians, int steps = 10, double startAngle = 0);
  // Fingers 0 and 1 go down at a0 and b0 and move straight to a1 and b1, where they lift. A finger whose ends
  // are the same rests (stationary) while the other moves.
  void twoFingers(Point a0, Point b0, Point a1, Point b1, int steps = 10);

  void pressKey(Key key);
  // One reading of the accelerometer, in g along the device's x and y axes, sent at once.
  void tilt(double ax, double ay);
  // Through SDL's text events, as a keyboard and an input method send them.
  void type(std::string text);
  void compose(std::string text);
  void deactivate() { Application::current().setActive(false); }
  void activate() { Application::current().setActive(true); }
  void resize(Size size);
  bool exited() const { return Application::current().exiting(); }

  // By name, in either tree, frontmost first. In "a/b", b lies anywhere below a. None when absent.
  Ref<DisplayObject> find(std::string_view path);
  template <class T>
  Ref<T> find(std::string_view path) {
    return std::dynamic_pointer_cast<T>(find(path));
  }

  Pixels screenshot() { return runtime_.screenshot(); }
  void screenshot(const std::filesystem::path& file);

  // Fails the test at its end for every picture that was asked for and not found, but for those named.
  void failOnMissingPictures(std::set<std::string> mayBeAbsent = {}) {
    mayBeAbsent_ = std::move(mayBeAbsent);
  }

 private:
  void touchWindow(const std::vector<TouchInput>& together);

  TempFolder temporary_;
  std::filesystem::path dataDir_;
  Ref<SlowDirectory> files_;
  Ref<RecordingBackend> sounds_ = std::make_shared<RecordingBackend>();
  Ref<RecordingAnalytics> analytics_ = std::make_shared<RecordingAnalytics>();
  Runtime runtime_;
  Weak<DisplayObject> touchSpace_;
  std::optional<std::set<std::string>> mayBeAbsent_;
  std::function<void()> afterFrame_;
};

// Where the build puts the stand-in pack.
std::filesystem::path standInPack();

}  // namespace engine::testing
