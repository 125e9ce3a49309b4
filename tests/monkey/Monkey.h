#pragma once

#include <SDL_log.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>

#include "tests/app/Game.h"

// A monkey: a child let loose on the game, tapping, dragging, holding and turning anywhere on the screen,
// pressing the back key and sending the app away and back now and then, while the sanitizers watch.
namespace app::monkey {

// What a start opened over the scene.
struct Opened {
  std::shared_ptr<void> kept;  // what the game's host needs, for as long as the start runs
  std::function<bool()> up;    // whether the game is still up; none on a scene
  // A game's play from wherever the monkey left it, as a player would go on, and whether it has come to its
  // close or its win.
  std::function<void(Game&)> finish;
  std::function<bool()> done;
};

// Where a run begins: a player's save, and what the test opens once the app has reached it.
struct StartPoint {
  std::string name;
  Json::object_t save;
  // Opens the game, if any, on the scene the save resumes.
  std::function<Opened(Game&)> open;
};
const std::vector<StartPoint>& startPoints();

// What the app may hold at most at any moment of a run. Far above any scene's needs, so that only growth
// that does not stop passes them.
struct Caps {
  std::int64_t treeNodes = 2000, tweens = 400, textures = 1500, stores = 16, objects = 3000;
  int channels = 32, loads = 200;
};

// What runs have done, added up over all of them.
struct Figures {
  std::int64_t starts = 0, actions = 0, touches = 0, backPresses = 0, lifecycles = 0;
  double simulatedSeconds = 0, wallSeconds = 0;
  std::map<std::string, std::int64_t> places, games;  // actions in each
  std::set<std::string> warnings;                     // distinct
  // The starts handed to a play helper, by how they stood: ended by the helper, over before it, or with
  // nothing it could take over (the name of a scene without a helper, or the place).
  std::int64_t handedOver = 0, finished = 0, overBefore = 0;
  std::map<std::string, std::int64_t> notHanded;
  // The highest counts seen.
  std::int64_t treeNodes = 0, tweens = 0, textures = 0, stores = 0, objects = 0;
};
Figures& figures();

// Lines logged at error level or above, and each distinct warning once, while it lives.
class LogWatch {
 public:
  LogWatch();
  ~LogWatch();
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

  // What came since the last call.
  std::vector<std::string> takeErrors();

 private:
  static void output(void* data, int category, SDL_LogPriority priority, const char* line);
  SDL_LogOutputFunction previous_ = nullptr;
  void* previousData_ = nullptr;
  std::mutex mutex_;
  std::vector<std::string> errors_;
};

// One run from one start point, for a span of wall time.
class Monkey {
 public:
  Monkey(Game& game, LogWatch& log, std::uint64_t seed, Size screen);

  // Acts until the wall clock reaches `deadline` or the app has run `seconds` of its own time, but at least
  // that many times; or until `up` turns false or a check fails.
  void run(std::chrono::steady_clock::time_point deadline, double seconds, const std::function<bool()>& up,
           int leastActions = 30);

 private:
  void act();
  void tap();
  void taps();
  void palm();
  void drag();
  void fling();
  void tilt();
  void hold();
  void twist();
  void pinch();
  void twoOnOne();
  void holdAndTap();
  void lateClose();
  void backKey();
  void lifecycle();
  void pause();
  void idle(double most);
  void check();

  Point anywhere();
  // Where the elastic buttons that take touches show, in window pixels.
  std::vector<Rect> elasticButtons();
  // A point on a picture that shows, as a child aims at what it sees; or anywhere when none shows.
  Point onSomething();
  Point aim() { return chance(0.5) ? onSomething() : anywhere(); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  double between(double low, double high) { return std::uniform_real_distribution(low, high)(random_); }
  int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
  void note(std::string action);
  std::string recent() const;

  Game& game_;
  LogWatch& watch_;
  Size screen_;
  std::mt19937_64 random_;
  Caps caps_;
  std::deque<std::string> recent_;
  std::int64_t actions_ = 0;
  double lastBack_ = -100;
  std::size_t missesSeen_ = 0;
  std::filesystem::path appLog_;
  std::uintmax_t appLogRead_ = 0;
};

}  // namespace app::monkey
