/*
 * Plays random touches, tilts, key presses and pauses on a running game and fails the test when
 * the app quits, logs an error, misses a picture or passes a resource cap. Monkey::run alternates
 * act, which draws one weighted action, with check, which looks at the game after it. LogWatch
 * takes SDL's log output for as long as it lives, and check empties the errors it gathers. Counts
 * and peaks go into the Figures that the whole process shares, while note keeps the last actions
 * as text for the report of a failure.
 */
#include "tests/monkey/Monkey.h"

#include <algorithm>
#include <fstream>
#include <numbers>
#include <sstream>

#include "app/utils/Log.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/base/DurvanGame.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Runtime.h"

namespace app::monkey {
namespace {

using Clock = std::chrono::steady_clock;

// Two presses within 2 s quit the app; the notice's reset comes on the frame after its 2 s.
constexpr double backGap = 2.5;

// Uses find because the map is const, where operator[] is not available; a class with no entry
// counts as 0 stores.
std::int64_t liveStores(const Counters& counters) {
  const auto found = counters.objects.find("engine::AssetStore");
  return found == counters.objects.end() ? 0 : found->second;
}

// The pictures that show: visible all the way up, not transparent, and on the screen, in window pixels.
void showing(const DisplayObject& object, Point offset, const Rect& screen, std::vector<Rect>& found) {
  // Returning here drops the whole subtree, which is how a hidden parent hides its children
  // without a look upwards.
  if (!object.visible() || object.alpha() <= 0) return;
  // A Sprite only passes the search on to its children and adds no rectangle itself, so each
  // rectangle belongs to one leaf object.
  if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
    for (const auto& child : sprite->children()) showing(*child, offset, screen, found);
    return;
  }
  // The bounds are moved by the offset the caller gives, the viewport's corner, to get from stage
  // coordinates to window pixels. The offset stays the same all the way down.
  Rect bounds = object.getBounds(nullptr);
  bounds.x += offset.x;
  bounds.y += offset.y;
  // Clips the picture to the screen. On a screen from 0 to 1000, a picture at x -20 and 50 wide
  // gives left 0 and right 30, so 30 pixels are kept. One wholly outside gives right less than
  // left and fails the test below, as does a sliver under one pixel.
  const double left = std::max(bounds.x, screen.x), top = std::max(bounds.y, screen.y);
  const double right = std::min(bounds.x + bounds.width, screen.x + screen.width);
  const double bottom = std::min(bounds.y + bounds.height, screen.y + screen.height);
  if (right - left >= 1 && bottom - top >= 1) found.push_back({left, top, right - left, bottom - top});
}

// The games on screen, by name.
void gamesIn(const DisplayObject& object, std::map<std::string, std::int64_t>& games) {
  if (const auto* game = dynamic_cast<const DurvanGame*>(&object)) ++games[game->gameName()];
  if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
    for (const auto& child : sprite->children()) gamesIn(*child, games);
  }
}

}  // namespace

// Made on the first call and kept until the process ends, so the figures add up over several
// monkeys and tests rather than starting again with each.
Figures& figures() {
  static Figures all;
  return all;
}

// The earlier output function must be read before it is replaced, as the destructor puts it back
// and output passes lines on to it. SDL keeps the raw this pointer, so the object has to stay at
// its address while it is installed.
LogWatch::LogWatch() {
  SDL_LogGetOutputFunction(&previous_, &previousData_);
  SDL_LogSetOutputFunction(&LogWatch::output, this);
}

// Puts back what the constructor found. Watches that overlap must therefore end in the reverse
// order of their making, or SDL is left with a function whose object is gone.
LogWatch::~LogWatch() { SDL_LogSetOutputFunction(previous_, previousData_); }

// A static function, since SDL takes a plain C callback; data is the pointer the constructor gave.
// SDL may log from other threads, so the lock guards errors_ against takeErrors.
void LogWatch::output(void* data, int category, SDL_LogPriority priority, const char* line) {
  auto& self = *static_cast<LogWatch*>(data);
  const std::lock_guard lock(self.mutex_);
  // Errors are held back for check to report and are not passed on. A line of lower priority goes
  // on to the earlier function only the first time its text is seen in the process: a warning
  // repeated on 500 frames is printed once.
  if (priority >= SDL_LOG_PRIORITY_ERROR) {
    self.errors_.emplace_back(line);
  } else if (figures().warnings.insert(line).second && self.previous_) {
    self.previous_(self.previousData_, category, priority, line);
  }
}

// Hands over the errors and leaves the list empty in one step under the lock, so no line is
// reported twice and none that arrives meanwhile is lost.
std::vector<std::string> LogWatch::takeErrors() {
  const std::lock_guard lock(mutex_);
  return std::exchange(errors_, {});
}

Monkey::Monkey(Game& game, LogWatch& log, std::uint64_t seed, Size screen)
    : game_(game), watch_(log), screen_(screen), random_(seed), appLog_(game.dataDir() / "monkey.log") {
  // The app's own log writes nowhere unless told; its error lines are what the monkey wants.
  Log::logPath = appLog_;
  // check takes every line it finds in this file for an error, so a lower level here would turn
  // ordinary log lines into failures.
  Log::level = Log::LEVEL_ERROR;
  // A run may pass midnight, which would otherwise delete the file as one of an earlier day.
  Log::isTest = true;
  // Pictures missed before this monkey started are not counted against it; check only reacts when
  // the number differs from this one.
  missesSeen_ = Assets::current().misses().size();
  // The monkey's touches are in window pixels, anywhere on the screen.
  game_.setTouchSpace(nullptr);
}

// Stops at the wall-clock deadline or after the given simulated seconds, whichever comes first,
// but not before leastActions actions. The optional up can end the run at any point, even below
// that minimum.
void Monkey::run(Clock::time_point deadline, double seconds, const std::function<bool()>& up,
                 int leastActions) {
  const auto start = Clock::now();
  const double simulatedStart = game_.seconds();
  // With leastActions 50 and a deadline already past, the loop still goes on until actions_ is 50.
  // actions_ is not reset here, so a second run on the same monkey counts on from the first.
  const auto goOn = [&] {
    if (up && !up()) return false;
    return actions_ < leastActions || (Clock::now() < deadline && game_.seconds() - simulatedStart < seconds);
  };
  // HasFailure covers the whole current test, so a failure from before the run keeps the loop from
  // starting, and one found by check ends it before another action blurs the cause.
  while (goOn() && !::testing::Test::HasFailure()) {
    act();
    check();
  }
  Figures& all = figures();
  all.simulatedSeconds += game_.seconds() - simulatedStart;
  all.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  if (::testing::Test::HasFailure()) ADD_FAILURE() << "after " << actions_ << " actions:\n" << recent();
}

void Monkey::act() {
  ++actions_;
  ++figures().actions;
  // Out of 1000; short pauses between actions make it several a second.
  static const std::vector<std::pair<int, void (Monkey::*)()>> weights{
      {320, &Monkey::tap},      {70, &Monkey::taps},  {30, &Monkey::palm},  {150, &Monkey::drag},
      {40, &Monkey::fling},     {30, &Monkey::tilt},  {70, &Monkey::hold},  {60, &Monkey::twist},
      {40, &Monkey::pinch},     {40, &Monkey::twoOnOne}, {40, &Monkey::holdAndTap}, {40, &Monkey::lateClose},
      {15, &Monkey::backKey},   {10, &Monkey::lifecycle}, {45, &Monkey::pause},
  };
  // Takes weights off the roll until it falls below zero. A roll of 400 becomes 80 after tap, 10
  // after taps and -20 at palm, which is then chosen. The weights add up to 1000, so any roll up
  // to 999 finds an action; keep that sum when changing one.
  int roll = between(0, 999);
  for (const auto& [weight, action] : weights) {
    if ((roll -= weight) < 0) {
      (this->*action)();
      break;
    }
  }
  idle(0.15);
}

// The finger may lift up to 4 pixels from where it landed on each axis, and with 0 frames between,
// press and release come before the game advances here.
void Monkey::tap() {
  const Point at = aim();
  note("tap " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
  game_.press(at);
  game_.advanceFrames(between(0, 2));
  game_.release({at.x + between(-4.0, 4.0), at.y + between(-4.0, 4.0)});
  ++figures().touches;
}

// The same place again and again, as fast as a finger goes.
void Monkey::taps() {
  const Point at = aim();
  const int count = between(2, 5);
  note(std::to_string(count) + " taps " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
  for (int i = 0; i < count; ++i) {
    game_.press(at);
    game_.release(at);
    game_.advanceFrames(between(0, 3));
  }
  figures().touches += count;
}

// A whole hand on the screen: three to five fingers down at once, wandering, then lifted one by one.
void Monkey::palm() {
  std::vector<TouchInput> fingers;
  // The ids run from 0, and the same id must stay with a finger through its moves to its release.
  // All fingers go down in a single touch call.
  for (int id = 0, count = between(3, 5); id < count; ++id) fingers.push_back({id, TouchPhase::Began, aim()});
  note(std::to_string(fingers.size()) + " fingers down");
  game_.touch(fingers);
  for (int step = 0, steps = between(0, 10); step < steps; ++step) {
    for (TouchInput& finger : fingers) {
      finger.phase = TouchPhase::Moved;
      // Each step starts from the finger's last position, so the fingers drift apart, by up to 30
      // pixels a step on each axis, and may leave the screen.
      finger.position = finger.position + Point{between(-30.0, 30.0), between(-30.0, 30.0)};
    }
    game_.touch(fingers);
  }
  for (TouchInput& finger : fingers) {
    finger.phase = TouchPhase::Ended;
    // One call for each finger, so the others are still down while the earlier ones lift.
    game_.touch({finger});
  }
  figures().touches += std::ssize(fingers);
}

void Monkey::drag() {
  const Point from = aim();
  const double angle = between(-std::numbers::pi, std::numbers::pi), length = between(15.0, 700.0);
  const Point to = from + Point{std::cos(angle), std::sin(angle)} * length;
  const Point bend{between(-80.0, 80.0), between(-80.0, 80.0)};
  // At least 2, so the division by steps below is never by zero and the path has a point between
  // its ends.
  const int steps = between(2, 24);
  std::ostringstream line;
  line << "drag " << int(from.x) << "," << int(from.y) << " to " << int(to.x) << "," << int(to.y) << " in "
       << steps;
  note(line.str());
  std::vector<Point> path;
  for (int step = 0; step <= steps; ++step) {
    const double t = static_cast<double>(step) / steps;
    // A straight line plus a bow: 4t(1 - t) is 0 at both ends and 1 halfway, so the path still
    // starts at from and ends at to. With 4 steps, step 1 has t 0.25 and is pushed out by 0.75 of
    // bend.
    path.push_back(from + (to - from) * t + bend * (4 * t * (1 - t)));
  }
  game_.drag(path);
  ++figures().touches;
}

// A quick swipe that lets go while still moving, mostly across or up and down, as a child turns a page or
// throws a wheel.
void Monkey::fling() {
  const Point from = aim();
  const double length = between(150.0, 900.0);
  const int way = between(0, 4);
  // Ways 0 to 3 are quarter turns, give or take 0.2 radians: way 1 points along the y axis, way 2
  // back along x. Way 4 takes any direction.
  const double angle = way < 4 ? way * std::numbers::pi / 2 + between(-0.2, 0.2)
                               : between(-std::numbers::pi, std::numbers::pi);
  const Point to = from + Point{std::cos(angle), std::sin(angle)} * length;
  const int steps = between(2, 5);
  std::ostringstream line;
  line << "fling " << int(from.x) << "," << int(from.y) << " to " << int(to.x) << "," << int(to.y) << " in "
       << steps;
  note(line.str());
  game_.press(from);
  // Starts at 1 because the press already stands at from; the last step reaches to, where the
  // finger is released without a rest.
  for (int step = 1; step <= steps; ++step) game_.move(from + (to - from) * (double(step) / steps));
  game_.release(to);
  ++figures().touches;
}

// The tablet tipped and shaken for a while, as a child does with it in both hands.
void Monkey::tilt() {
  const double seconds = between(0.3, 2.5);
  const bool shake = chance(0.3);
  note(std::string(shake ? "shake" : "tilt") + " for " + std::to_string(seconds));
  double ax = between(-1.0, 1.0), ay = between(-1.0, 1.0);
  // Timed by the game's own clock, which moves only because each pass advances a frame; without
  // that call the loop would not end.
  for (const double until = game_.seconds() + seconds; game_.seconds() < until;) {
    if (shake) {
      ax = between(-2.0, 2.0);
      ay = between(-2.0, 2.0);
    } else {
      // A tilt wanders by at most 0.1 a frame and stays within 1 either way, while a shake draws
      // both values afresh on each frame, up to 2.
      ax = std::clamp(ax + between(-0.1, 0.1), -1.0, 1.0);
      ay = std::clamp(ay + between(-0.1, 0.1), -1.0, 1.0);
    }
    game_.tilt(ax, ay);
    game_.advanceFrames(1);
  }
  // Levels the device again, or the last tilt would stay on through the actions that follow.
  game_.tilt(0, 0);
}

// A finger that rests, sometimes while a second one taps or wanders.
void Monkey::hold() {
  const Point at = aim();
  const double seconds = between(0.3, 1.8);
  const bool second = chance(0.4);
  note("hold " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " for " +
       std::to_string(seconds) + (second ? " with a second finger" : ""));
  game_.press(at, 0);
  ++figures().touches;
  // Fixed before the second finger comes, so its time is part of the hold. In a hold of 1.5 s it
  // lands after 0.5 s, and the last loop only fills what is left.
  const double until = game_.seconds() + seconds;
  if (second) {
    game_.advanceSeconds(seconds / 3);
    const Point other = aim();
    game_.press(other, 1);
    ++figures().touches;
    for (int step = 0, steps = between(0, 8); step < steps; ++step)
      game_.move({other.x + between(-60.0, 60.0), other.y + between(-60.0, 60.0)}, 1);
    game_.release(other, 1);
  }
  while (game_.seconds() < until) game_.advanceFrames();
  game_.release(at, 0);
}

void Monkey::twist() {
  const Point centre = aim();
  // Up to a full turn either way; the sign gives the direction.
  const double radius = between(15.0, 220.0), radians = between(-2 * std::numbers::pi, 2 * std::numbers::pi);
  const double startAngle = between(-std::numbers::pi, std::numbers::pi);
  const int steps = between(3, 18);
  note("twist about " + std::to_string(int(centre.x)) + "," + std::to_string(int(centre.y)) + " by " +
       std::to_string(radians));
  game_.twoFingerTwist(centre, radius, radians, steps, startAngle);
  figures().touches += 2;
}

void Monkey::pinch() {
  // Half the time the second finger lands within 150 pixels of the first on each axis, which makes
  // it likelier that both touch the same thing.
  const Point a0 = aim(),
              b0 = chance(0.5) ? aim() : a0 + Point{between(-150.0, 150.0), between(-150.0, 150.0)};
  // Each finger stays where it is in 3 of 10 cases, so often one rests while the other moves, and
  // in about 9 of 100 neither does.
  const Point a1 = chance(0.3) ? a0 : anywhere(), b1 = chance(0.3) ? b0 : anywhere();
  note("two fingers " + std::to_string(int(a0.x)) + "," + std::to_string(int(a0.y)) + " and " +
       std::to_string(int(b0.x)) + "," + std::to_string(int(b0.y)));
  game_.twoFingers(a0, b0, a1, b1, between(2, 14));
  figures().touches += 2;
}

// Two fingers that land on one spot together and leave a few frames apart, as a child's two fingers do.
void Monkey::twoOnOne() {
  const Point at = aim();
  const Point other = at + Point{between(-3.0, 3.0), between(-3.0, 3.0)};
  note("two fingers on " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
  // Both begin in one touch call, so the game gets them together; two press calls would make one
  // finger the earlier.
  game_.touch({{0, TouchPhase::Began, at}, {1, TouchPhase::Began, other}});
  game_.advanceFrames(between(0, 3));
  const bool firstUp = chance(0.5);
  // Position and id are chosen by the same flag, so each finger lifts from its own spot. Either
  // may go first, which leaves the other down alone for 1 to 12 frames.
  game_.release(firstUp ? at : other, firstUp ? 0 : 1);
  game_.advanceFrames(between(1, 12));
  game_.release(firstUp ? other : at, firstUp ? 1 : 0);
  figures().touches += 2;
}

// A finger kept on a picture that shows while another one taps elsewhere, once or a few times.
void Monkey::holdAndTap() {
  const Point held = onSomething();
  note("hold " + std::to_string(int(held.x)) + "," + std::to_string(int(held.y)) + " and tap elsewhere");
  // The held finger keeps id 0 and the taps use id 1, so lifting a tap leaves the hold in place.
  game_.press(held, 0);
  for (int count = between(1, 3); count > 0; --count) {
    game_.advanceFrames(between(0, 10));
    const Point at = aim();
    game_.press(at, 1);
    game_.advanceFrames(between(0, 2));
    game_.release(at, 1);
    ++figures().touches;
  }
  game_.advanceSeconds(between(0.0, 1.5));
  game_.release(held, 0);
  ++figures().touches;
}

// A press on a close or other elastic button, whose click comes 0.8 s later, and a second action before it
// comes: the click then lands on whatever that action, or the scene meanwhile, has changed.
void Monkey::lateClose() {
  const auto buttons = elasticButtons();
  // Falls back to a tap when no button shows, so the action still does something; the pick below
  // also needs this, as size() - 1 on an empty list would wrap round to a huge number.
  if (buttons.empty()) return tap();
  const Rect& button = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random_)];
  const Point at{between(button.x, button.x + button.width), between(button.y, button.y + button.height)};
  note("press a button at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) +
       " and act before its click");
  game_.press(at);
  game_.release(at);
  ++figures().touches;
  // At most 0.75 s, to stay below the 0.8 s after which the click comes.
  game_.advanceSeconds(between(0.0, 0.75));
  chance(0.5) ? tap() : holdAndTap();
}

void Monkey::backKey() {
  // Measured in simulated seconds since the last back key. Sooner than backGap, a second press
  // would make the app quit as designed, and check would count that as a failure; a tap takes its
  // place.
  if (game_.seconds() - lastBack_ < backGap) return tap();
  note("back key");
  lastBack_ = game_.seconds();
  game_.pressKey(Key::Back);
  game_.advanceFrames();
  ++figures().backPresses;
}

// Away and back, as when the child answers the door; nothing touches the app meanwhile.
void Monkey::lifecycle() {
  const double away = between(0.1, 4.0);
  note("away for " + std::to_string(away) + " s");
  game_.deactivate();
  game_.advanceSeconds(away);
  game_.activate();
  game_.advanceFrames();
  ++figures().lifecycles;
}

void Monkey::idle(double most) { game_.advanceSeconds(between(0.0, most)); }

// Watching what the scene does by itself.
void Monkey::pause() {
  note("pause");
  idle(2);
}

void Monkey::check() {
  Figures& all = figures();
  // Counted once per check, not per visit: a place that stays up for ten actions adds ten. The
  // same holds for the games below.
  ++all.places[game_.place()];
  gamesIn(game_.stage(), all.games);
  // An ASSERT leaves check at once, so nothing below runs on an app that has quit.
  ASSERT_FALSE(game_.exited()) << "the app quit";

  const auto& misses = Assets::current().misses();
  if (misses.size() != missesSeen_) {
    std::string names;
    // Names all misses so far, not just the new ones. missesSeen_ then takes the new size, so the
    // same misses are not reported again by the next check.
    for (const auto& name : misses) names += " \"" + name + "\"";
    missesSeen_ = misses.size();
    ADD_FAILURE() << "missing pictures:" << names;
  }

  for (const auto& line : watch_.takeErrors()) ADD_FAILURE() << "error logged: " << line;
  // With an error_code, a log file that does not exist yet gives an error value instead of an
  // exception and simply means there is nothing to read.
  std::error_code error;
  if (const auto size = std::filesystem::file_size(appLog_, error); !error && size > appLogRead_) {
    std::ifstream file(appLog_, std::ios::binary);
    // Reads only what was added since the last check. After a first read of 120 bytes, the next
    // starts at byte 120, and is skipped while the size is still 120. Binary mode keeps the offset
    // in plain bytes.
    file.seekg(static_cast<std::streamoff>(appLogRead_));
    for (std::string line; std::getline(file, line);) ADD_FAILURE() << "error logged: " << line;
    appLogRead_ = size;
  }

  const Counters counters = game_.runtime().counters();
  std::int64_t objects = 0;
  for (const auto& entry : counters.objects) objects += entry.second;
  const std::int64_t tweens = counters.tweens + counters.delayedCalls, stores = liveStores(counters);
  // The peaks are taken before the caps are tested, so a value that breaks its cap is in the
  // figures too.
  all.treeNodes = std::max(all.treeNodes, counters.treeNodes);
  all.tweens = std::max(all.tweens, tweens);
  all.textures = std::max(all.textures, counters.textures.textures);
  all.stores = std::max(all.stores, stores);
  all.objects = std::max(all.objects, objects);
  // EXPECT rather than ASSERT, so one check reports every cap that is passed; run then stops on
  // the failure.
  EXPECT_LE(counters.treeNodes, caps_.treeNodes) << "display objects in the trees";
  EXPECT_LE(tweens, caps_.tweens) << "tweens and delayed calls";
  EXPECT_LE(counters.textures.textures, caps_.textures) << "textures";
  EXPECT_LE(stores, caps_.stores) << "asset stores";
  EXPECT_LE(objects, caps_.objects) << "objects";
  EXPECT_LE(counters.playingChannels, caps_.channels) << "sounds playing";
  EXPECT_LE(counters.assetLoads, caps_.loads) << "loads under way";
}

// Gives the visible rectangles of the buttons on the game's stage, one for each picture in a
// button, so a button of three pictures is three times as likely to be picked by lateClose.
std::vector<Rect> Monkey::elasticButtons() {
  const Rect screen{0, 0, static_cast<double>(screen_.width), static_cast<double>(screen_.height)};
  std::vector<Rect> found;
  std::vector<Rect> parts;
  // A std::function because the lambda calls itself. An untouchable or hidden object cuts off its
  // whole branch, and the search does not go on inside a button once found.
  const std::function<void(const DisplayObject&, Point)> visit = [&](const DisplayObject& object, Point offset) {
    if (!object.visible() || !object.touchable()) return;
    if (dynamic_cast<const ElasticButton*>(&object)) {
      parts.clear();
      showing(object, offset, screen, parts);
      found.insert(found.end(), parts.begin(), parts.end());
      return;
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
      for (const auto& child : sprite->children()) visit(*child, offset);
    }
  };
  visit(game_.stage(), {game_.stage().viewport().x, game_.stage().viewport().y});
  return found;
}

// One less than the size, so the point stays on the last pixel: a width of 1024 gives 0 to 1023.
Point Monkey::anywhere() { return {between(0.0, screen_.width - 1.0), between(0.0, screen_.height - 1.0)}; }

Point Monkey::onSomething() {
  const Rect screen{0, 0, static_cast<double>(screen_.width), static_cast<double>(screen_.height)};
  std::vector<Rect> pictures;
  // Looks through both stages, each with its own viewport offset, so the rectangles from both are
  // in the same window pixels.
  for (Stage* stage : {static_cast<Stage*>(&game_.stage()), static_cast<Stage*>(&game_.nativeStage())})
    showing(*stage, {stage->viewport().x, stage->viewport().y}, screen, pictures);
  if (pictures.empty()) return anywhere();
  // Each picture is equally likely whatever its size, so a small one is aimed at as often as a
  // full background.
  const Rect& picture = pictures[std::uniform_int_distribution<std::size_t>(0, pictures.size() - 1)(random_)];
  return {between(picture.x, picture.x + picture.width), between(picture.y, picture.y + picture.height)};
}

// Called before the action touches the game, so time and place are those in which it began. An
// action that falls back on or adds a tap gives lines with the same number.
void Monkey::note(std::string action) {
  recent_.push_back(std::to_string(actions_) + " at " + std::to_string(game_.seconds()) + " s in " +
                    game_.place() + ": " + std::move(action));
  // Keeps the last 12 lines, dropping the oldest, so a long run does not pile up text.
  if (recent_.size() > 12) recent_.pop_front();
}

std::string Monkey::recent() const {
  std::string text;
  for (const auto& line : recent_) text += "  " + line + "\n";
  return text;
}

}  // namespace app::monkey
