/*
 * Checks what the rest of the engine runs on: event listeners, the frame loop and its clocks,
 * state that is reset after each run, timers, worker threads and random numbers. A Driver stands
 * for one run; while it lives, current() gives the loop, pool and generator in use, and several
 * tests end one Driver and start another to see what carries over. Most tests step time by frames
 * and are exact. Those on WallClock and the unlocked worker pool use real time or real threads, so
 * they check bounds, or a set without an order.
 */
#include <sched.h>

#include <atomic>
#include <future>
#include <thread>

#include "engine/core/FrameLoop.h"
#include "engine/core/FrameSubscription.h"
#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/core/Timer.h"
#include "engine/core/WorkerPool.h"
#include "tests/Support.h"

namespace engine {
namespace {

// An Object, so that it can own a listener: the listener is the pair of the owner and bump, and
// its life follows the owner's.
struct Counter : Object {
  void bump() { ++count; }
  int count = 0;
};

TEST(Events, AListenerEndsWithItsOwnerOrByName) {
  EventDispatcher source;
  const auto removed = make<Counter>(), disposed = make<Counter>(), kept = make<Counter>();
  auto destroyed = make<Counter>();
  // The list copies the Refs only until the loop ends, so destroyed.reset() below drops the last
  // one held here. kept is in it twice and must still be called once.
  for (const auto& owner : {removed, disposed, kept, kept, destroyed})
    source.addEventListener("go", {owner, &Counter::bump});
  source.removeEventListener("go", {removed, &Counter::bump});
  disposed->dispose();
  destroyed.reset();
  source.dispatchEventWith("go");
  source.dispatchEventWith("other");
  EXPECT_EQ(removed->count, 0);
  EXPECT_EQ(disposed->count, 0);
  EXPECT_EQ(kept->count, 1);
}

TEST(Events, ListenersMayChangeTheListAndDropTheDispatcher) {
  Notes notes;
  auto source = make<EventDispatcher>();
  const Listener second = notes.note("removed");
  // Runs first and changes the list during the dispatch. The removed listener is no longer called,
  // the added one is not called yet, and the dispatch still reaches "last" although the test's
  // only Ref to the dispatcher is gone.
  source->addEventListener("go", unowned([&] {
                             source->removeEventListener("go", second);
                             source->addEventListener("go", notes.note("added"));
                             source.reset();
                           }));
  source->addEventListener("go", second);
  source->addEventListener("go", notes.note("last"));
  source->dispatchEventWith("go");
  EXPECT_THAT(notes, ElementsAre("last"));
}

TEST(Events, AListenerForAnotherClassOfEventIsLoggedAndNotCalled) {
  const LogCapture log;
  EventDispatcher source;
  int touches = 0, after = 0;
  source.addEventListener("go", unowned([&](TouchEvent& event) { touches += event.bubbles(); }));
  source.addEventListener("go", counting(after));
  // Sends a plain Event, which does not fit the first listener's parameter. Skipping that one must
  // not keep the next from being called.
  source.dispatchEventWith("go");
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(after, 1);
  EXPECT_THAT(
      log.text(),
      HasSubstr("a listener that takes engine::TouchEvent was given engine::Event; it is not called"));
}

TEST(FrameLoop, RunsAtAnyPositiveRateAndRefusesOthers) {
  Driver driver;
  FrameLoop& loop = FrameLoop::current();
  for (const int rate : {30, 24, 60}) {
    loop.setFrameRate(rate);
    // As many frames as the rate is one second each time, so three rates give exactly 3000 ms,
    // although a frame at 24 is not a whole number of milliseconds.
    driver.advanceFrames(rate);
  }
  EXPECT_EQ(loop.milliseconds(), 3000);
  for (const double rate : {0.0, -30.0, std::nan(""), HUGE_VAL}) {
    const LogCapture log;
    loop.setFrameRate(rate);
    // A refused rate leaves the last good one, 60, in force.
    EXPECT_EQ(loop.frameRate(), 60);
    EXPECT_THAT(log.text(), HasSubstr("frame rate"));
  }
}

TEST(FrameLoop, TheWallClockNeverRunsAhead) {
  WallClock clock;
  const auto start = std::chrono::steady_clock::now();
  clock.waitForFrame(fromSeconds(0.02));
  Duration counted{};
  // The first wait is left out of the sum. The start was taken before it, so the real time passed
  // has to be at least what was counted.
  for (int i = 0; i < 5; ++i) counted += clock.waitForFrame(fromSeconds(0.02));
  EXPECT_GE(toSeconds(counted), 0.1);
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            toSeconds(counted) - 1e-4);
}

// Spare work never holds up the first frame, and gets all of the time between frames on a stepped clock.
TEST(FrameLoop, SpareWorkWaitsForTheFirstFrameThenFillsTheTimeBetweenFrames) {
  FrameLoop loop(std::make_unique<SteppedClock>());
  int steps = 0;
  std::vector<int> stepsAtFrames;
  // Returning false says there is no more to do for now. Calls 1 to 3 run after the first frame
  // and the third returns false; the next gap asks once more and gets false at 4.
  loop.setSpareWork([&] { return ++steps < 3; });
  loop.on(Phase::EnterFrame).add(unowned([&] { stepsAtFrames.push_back(steps); }));
  for (int i = 0; i < 3; ++i) loop.runFrame();
  EXPECT_EQ(stepsAtFrames, (std::vector<int>{0, 3, 4}));  // asked again between each two frames
}

// On the wall clock, a step starts only while a third of the period is left, and none when frames are late.
TEST(FrameLoop, TheWallClockGivesSpareStepsOnlyWhileTheNextFrameIsNotNear) {
  using namespace std::chrono;
  const Duration period = fromSeconds(0.1);
  WallClock clock;
  std::vector<steady_clock::time_point> starts;
  const SpareWork spare = [&] {
    starts.push_back(steady_clock::now());
    std::this_thread::sleep_for(milliseconds(5));
    return true;
  };
  const auto start = steady_clock::now();
  clock.waitForFrame(period, spare);
  EXPECT_TRUE(starts.empty()) << "before the first frame";
  clock.waitForFrame(period, spare);
  ASSERT_FALSE(starts.empty());
  // Two thirds of the 0.1 s period is about 67 ms; the 15 ms on top allow for a thread that is
  // woken late.
  EXPECT_LT(duration<double>(starts.back() - start).count(), 0.1 * 2 / 3 + 0.015);
  starts.clear();
  std::this_thread::sleep_for(milliseconds(250));  // far behind
  clock.waitForFrame(period, spare);
  EXPECT_TRUE(starts.empty());
}

TEST(FrameSubscription, CallsFromStartToStopAndLeavesWithItsHolder) {
  int calls = 0;
  // Made before there is a Driver and held outside its scope, so that it can both precede the loop
  // and outlive it.
  auto held = std::make_unique<FrameSubscription>(Phase::Timers, counting(calls));
  {
    Driver driver;
    held->start();
    held->start();  // once a frame all the same
    driver.advanceFrames(3);
    held->stop();
    driver.advanceFrames(2);
    EXPECT_EQ(calls, 3);

    // Its action captures what goes with it, so it must not be called once its holder is gone.
    held->start();
    driver.advanceFrames(1);
    held.reset();
    driver.advanceFrames(2);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(FrameLoop::current().on(Phase::Timers).empty());

    held = std::make_unique<FrameSubscription>(Phase::Timers, counting(calls));
    held->start();
  }
  held.reset();  // after the Runtime it came from
  Driver next;
  next.advanceFrames(1);
  EXPECT_EQ(calls, 4);
}

TEST(PerRun, MayLiveInAnObjectThatGoesBeforeOrAsTheRunEnds) {
  // An object that holds a PerRun and is itself held by one, so that the reset takes its PerRun down.
  struct Holder {
    PerRun<std::string> name{std::string("fresh")};
  };
  // Static, so these outlive the Driver and are reset when its run ends. Clearing held destroys a
  // Holder, and with it another PerRun, while that reset is under way.
  static PerRun<std::shared_ptr<Holder>> held;
  static PerRun<int> counted;
  {
    Driver driver;
    PerRun<std::string> gone{std::string("fresh")};
    *gone = "changed";
    held = std::make_shared<Holder>();
    *(*held)->name = "changed";
    counted = 3;
  }  // `gone` went before the Runtime and `held`'s PerRun with it
  EXPECT_EQ(*held, nullptr);
  EXPECT_EQ(*counted, 0);
  // Changed while no run is going on; the end of the next run, even an empty one, still puts back
  // the 7 it was made with.
  PerRun<int> onTheStack{7};
  *onTheStack = 8;
  { Driver driver; }
  EXPECT_EQ(*onTheStack, 7);
}

TEST(Timer, AStoppedTickStartsOverAndTheOthersAreKept) {
  Driver driver;
  int completions = 0;
  const auto timer = make<Timer>(1000, 10);
  timer->addEventListener(Timer::TIMER_COMPLETE, counting(completions));
  timer->start();
  // Four ticks have passed and 0.9 s of the fifth. Stopping drops that part, so after the restart
  // 0.9 s more still leaves 4.
  driver.advanceSeconds(4.9);
  timer->stop();
  driver.advanceSeconds(20);
  timer->start();
  driver.advanceSeconds(0.9);
  EXPECT_EQ(timer->currentCount(), 4);
  timer->start();  // while it runs this changes nothing
  // Now 5.9 s after the restart, which makes 4 + 5 = 9 ticks; the last 0.1 s brings the tenth and
  // the completion.
  driver.advanceSeconds(5);
  EXPECT_EQ(completions, 0);
  driver.advanceSeconds(0.1);
  EXPECT_EQ(completions, 1);
  // A timer that has reached its count does not start again.
  timer->start();
  driver.advanceSeconds(3);
  EXPECT_EQ(timer->currentCount(), 10);
  EXPECT_EQ(completions, 1);
}

TEST(Timer, AGameClockTicksThirtyTimesASecondAtAnyFrameRate) {
  for (const double rate : {24, 30, 60}) {
    Driver driver;
    FrameLoop::current().setFrameRate(rate);
    int ticks = 0;
    auto timer = make<Timer>(1000.0 / 30);
    timer->addEventListener(Timer::TIMER, counting(ticks));
    timer->start();
    // At 24 frames a second there are 1.25 ticks to a frame, so some frames have to deliver two.
    driver.advanceSeconds(10);
    // Dropping the last Ref ends the ticking: the extra second must add nothing to the 300.
    timer.reset();
    driver.advanceSeconds(1);
    EXPECT_EQ(ticks, 300) << rate;
  }
}

TEST(WorkerPool, CountsTheCpusThatTheProcessMayRunOn) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(WorkerPool::usableCpus(), CPU_COUNT(&allowed));
  if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "only one CPU to run on";
  // As `taskset` would, on a thread of its own so that the test's other threads keep every CPU.
  std::thread([&] {
    cpu_set_t two;
    CPU_ZERO(&two);
    // Takes the first two CPUs that are allowed. The skip above makes sure there are two, or this
    // would not end.
    for (int cpu = 0; CPU_COUNT(&two) < 2; ++cpu) {
      if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &two);
    }
    // Pid 0 means the calling thread, so the limit ends with it.
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    EXPECT_EQ(WorkerPool::usableCpus(), 2);
  }).join();
}

// Frames step on their own until `done`, with real time between them for the workers.
bool advanceWhileWorking(Driver& driver, const std::function<bool()>& done) {
  // The cap turns work that never finishes into a false result instead of a hang.
  for (int frame = 0; frame < 5000 && !done(); ++frame) {
    driver.advanceFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// As the real game runs it: a frame takes the work that is finished and waits for none.
TEST(WorkerPool, WithoutLockstepAFrameDeliversFinishedWorkOnlyAndWaitsForNone) {
  Driver driver({.lockstep = false});
  std::promise<void> release;
  // Shared, because two jobs wait for the same signal and each holds its own copy.
  const std::shared_future<void> released = release.get_future().share();
  // Atomic, since the workers write it and the main thread reads it. delivered needs no lock: it
  // is touched only on the main thread.
  std::array<std::atomic<bool>, 3> worked{};
  std::vector<int> delivered;
  const auto mainThread = std::this_thread::get_id();
  for (int job = 0; job < 3; ++job) {
    WorkerPool::current().run(
        [job, released, &worked] {
          if (job > 0) released.wait();
          worked[job] = true;
        },
        unowned([job, mainThread, &worked, &delivered] {
          EXPECT_TRUE(worked[job]) << job << " is delivered before its work is done";
          EXPECT_EQ(std::this_thread::get_id(), mainThread);
          delivered.push_back(job);
        }));
  }
  EXPECT_TRUE(advanceWhileWorking(driver, [&] { return !delivered.empty(); }));
  driver.advanceFrames(5);  // the held ones do not hold the frames up
  EXPECT_THAT(delivered, ElementsAre(0));
  release.set_value();
  EXPECT_TRUE(advanceWhileWorking(driver, [&] { return delivered.size() == 3; }));
  // The two held jobs are let go together and may finish in either order.
  EXPECT_THAT(delivered, ::testing::UnorderedElementsAre(0, 1, 2));
}

TEST(Random, TheSeedDecidesTheSequence) {
  // Each call is a run of its own, so the sequence starts from its seed again.
  const auto first = [](std::uint64_t seed) {
    Driver driver({.seed = seed});
    return Random::current().next();
  };
  EXPECT_EQ(first(7), first(7));
  EXPECT_NE(first(7), first(8));
}

TEST(Random, GivesQueuedValuesFirstThenTheSeedsSequence) {
  Driver driver({.seed = 3});
  Random& random = Random::current();
  random.reseed(11);
  const double first = random.next(), second = random.next();
  random.reseed(11);
  LogCapture log;
  // Only values from 0 up to but not including 1 are taken, and a refused one does not stop those
  // after it.
  random.queue({0.25, 1.0, 0, -0.5, 0.999, std::nan("")});
  EXPECT_THAT(log.text(), HasSubstr("random value 1 refused"));
  EXPECT_THAT(log.text(), HasSubstr("random value -0.5 refused"));
  EXPECT_THAT(log.text(), HasSubstr("random value nan refused"));
  for (const double queued : {0.25, 0.0, 0.999}) EXPECT_EQ(random.next(), queued);
  EXPECT_EQ(random.next(), first);
  // Queued values use up none of the seed's sequence, so second still comes next.
  random.queue({0.5});
  EXPECT_EQ(random.next(), 0.5);
  EXPECT_EQ(random.next(), second);
}

}  // namespace
}  // namespace engine
