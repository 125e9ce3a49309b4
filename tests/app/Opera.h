#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/views/module5/scene52/OperaGame.h"
#include "engine/anim/Tween.h"
#include "tests/app/Game.h"
#include "tests/app/ScoredGameHost.h"

namespace app {

// Stands in for the opera stage's curtains: logs every command with its parade flag and runs its callbacks,
// either as the stage does (a movement takes 1 s, the parade 5 s, `delay` between the two movements; a new
// command stops the movement under way, whose completion then never comes, while second movements already
// scheduled still come) or at once, in the order close, open.
class RecordingStage : public Object {
 public:
  enum class Timing { Stage, AtOnce };
  static constexpr double movement = 1, parade = 5;

  struct Command {
    std::string action;
    bool forceInit;
    bool operator==(const Command&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Command& command) {
      return out << command.action << (command.forceInit ? " +parade" : "");
    }
  };

  explicit RecordingStage(Timing timing) : timing(timing) {}

  OnOperaSwitch handler() { return {this, &RecordingStage::onOperaSwitch}; }

  void onOperaSwitch(const OperaSwitchEvent& command, bool forceInit) {
    log.push_back({command.action, forceInit});
    movement_.kill();
    const Action open = command.openCallback, close = command.closeCallback;
    const double delay = command.delay;
    const bool withParade = forceInit && command.action == OperaSwitchEvent::CLOSE_OPEN;
    if (timing == Timing::AtOnce) {
      if (command.action == OperaSwitchEvent::OPEN) {
        shut = false;
        open();
      } else if (command.action == OperaSwitchEvent::CLOSE) {
        shut = true;
        close();
      } else if (command.action == OperaSwitchEvent::OPEN_CLOSE) {
        open();
        shut = true;
        close();
      } else if (command.action == OperaSwitchEvent::CLOSE_OPEN) {
        if (withParade) ++parades;
        close();
        shut = false;
        open();
      }
      return;
    }
    if (command.action == OperaSwitchEvent::OPEN) {
      move(false, open);
    } else if (command.action == OperaSwitchEvent::CLOSE) {
      move(true, close);
    } else if (command.action == OperaSwitchEvent::OPEN_CLOSE) {
      move(false, {this, [this, open, close, delay] {
                     open();
                     after(delay, {this, [this, close] { move(true, close); }});
                   }});
    } else if (command.action == OperaSwitchEvent::CLOSE_OPEN) {
      const Action reopen{this, [this, open, close, delay] {
        close();
        after(delay, {this, [this, open] { move(false, open); }});
      }};
      move(true, !withParade ? reopen : Action{this, [this, reopen] {
        ++parades;
        after(parade, reopen);
      }});
    }
  }

  // Whether the curtains are shut, as of the last movement that finished.
  bool shut = true;
  bool moving() const { return movement_.active(); }
  const Timing timing;
  std::vector<Command> log;
  int parades = 0;

 protected:
  void onDispose() override {
    movement_.kill();
    for (Tween& step : steps_) step.kill();
    Object::onDispose();
  }

 private:
  void move(bool toShut, Action then) {
    movement_.kill();
    movement_ = delayedCall(movement, {this, [this, toShut, then] {
                              shut = toShut;
                              then();
                            }});
  }
  void after(double seconds, Action step) { steps_.push_back(delayedCall(seconds, std::move(step))); }

  Tween movement_;
  std::vector<Tween> steps_;
};

// The mask game's hosts: the opera stage's, over the scene's store with the recording stage as its handler
// (timed or at once) or with none set; and the game centre's.
class OperaHost : public ScoredGameHost<OperaGame> {
 public:
  enum class Curtains { Stage, AtOnce, Unset };

  explicit OperaHost(Way way, Curtains curtains = Curtains::Stage)
      : ScoredGameHost(way, {"operagame", "assets/module5/scene52", "assets/games/game42", "module5"}),
        curtains(curtains),
        stage(make<RecordingStage>(curtains == Curtains::AtOnce ? RecordingStage::Timing::AtOnce
                                                                 : RecordingStage::Timing::Stage)) {
    setName("operaHost");
  }

  const Curtains curtains;
  const Ref<RecordingStage> stage;
  int nextGames = 0;

 protected:
  void prepare(OperaGame& made) override {
    // The game centre sets none; one set all the same must hear nothing from it.
    if (curtains != Curtains::Unset) made.onOperaSwitch = stage->handler();
    made.addEventListener(OperaGame::NEXT_GAME, {this, [this] {
                            ++nextGames;
                            onGameOver();
                          }});
  }
  void onDispose() override {
    stage->dispose();
    ScoredGameHost::onDispose();
  }
};

inline Ref<OperaHost> openOpera(Game& game, OperaHost::Way way,
                                OperaHost::Curtains curtains = OperaHost::Curtains::Stage) {
  const auto host = game.host()->addChild(make<OperaHost>(way, curtains));
  host->open();
  EXPECT_TRUE(game.advanceUntil([&] { return host->game != nullptr; }, 5)) << "no game";
  return host;
}

}  // namespace app

// The player's hands on it.
#include "tests/app/OperaPlay.h"
