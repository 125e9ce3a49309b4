#pragma once

#include <functional>
#include <map>

#include "engine/classic/ui/DelayTimer.h"
#include "engine/classic/ui/Elements.h"
#include "engine/classic/ui/FrameSteps.h"
#include "engine/classic/ui/Logger.h"
#include "engine/classic/ui/TouchManager.h"
#include "engine/core/PerRun.h"

namespace engine::classic::ui {

// How the design space lies on the screen: `ratio` screen pixels to a design point, centred, with margins in
// design points on the left and right (a screen wider than the design) or at the top and bottom.
struct Fit {
  double ratio = 1;
  double marginX = 0, marginY = 0;

  // For a screen of that many pixels and a design space of that many points.
  static Fit of(double screenWidth, double screenHeight, Size design);
  bool operator==(const Fit&) const = default;
};

// A screen of the framework: a state with its own container, which the framework makes anew at every start
// of its module, enters, puts on top of the root container, and at the module's end exits and disposes.
class State : public Object {
 public:
  State() : container_(make<Container>()) {}

  const Ref<Container>& container() const { return container_; }

 protected:
  friend class Framework;

  virtual void enter() {}
  virtual void exit() {}
  void onDispose() override;

 private:
  Ref<Container> container_;
};

struct StartOptions {
  Size design{1024, 768};
  StageQuality quality = StageQuality::High;
  // Whether debug lines are shown: whether the runtime is a debugging one.
  bool debugger = false;
};

// The UI framework of the classic display list, one per run. Misuse (a second start, a name bound twice, a
// picture or module that was never registered) stops the caller: the logger throws an `Error`.
class Framework : public Object {
 public:
  using StateFactory = std::function<Ref<State>()>;

  static Framework& current();

  // Sets the quality of the classic display list and fits the design space to the screen, again whenever the
  // stage's size changes.
  void start(NativeStage& stage, const StartOptions& options = {});
  bool started() const { return stage_.lock() != nullptr; }
  const Fit& fit() const { return fit_; }
  Size design() const { return design_; }

  // Makes the root container and keeps it on the stage above all other classic content for the rest of the
  // run. Presses stay bound to the element they began on.
  void startUi();
  bool uiStarted() const { return root_ != nullptr; }
  // None before `startUi`.
  const Ref<Container>& root() const { return root_; }

  // 0, or 1: a held button reports "buttonRelease" when the finger leaves it and "buttonPress" when it comes
  // back.
  int buttonEffect() const { return buttonEffect_; }
  void setButtonEffect(int effect);

  // Button pictures of type 4: one picture for every state of a button. A name registered already is kept.
  void registerButtonPicture(const std::string& name, Ref<Texture> picture);
  bool hasButtonPicture(const std::string& name) const { return buttonPictures_.contains(name); }
  const Ref<Texture>& buttonPicture(const std::string& name) const;

  // Binds a module name to the states it makes.
  void registerModule(const std::string& name, StateFactory factory);
  bool hasModule(const std::string& name) const { return modules_.contains(name); }
  // Ends the module's running state, makes a new one, enters it and puts its container on top of the root.
  void startModule(const std::string& name);
  // Exits the running state and disposes its container with all its elements; nothing when none runs.
  void endModule(const std::string& name);
  // None when the module does not run.
  Ref<State> running(const std::string& name) const;

  // The one global notifier: a dispatch calls every listener within the sender's call.
  EventDispatcher& notifier() { return *notifier_; }
  TouchManager& touches() { return *touches_; }
  FrameSteps& frames() { return frames_; }
  // The shared delayed-call timer.
  DelayTimer& delay();
  const Logger& log() const { return log_; }

 protected:
  void onDispose() override;

 private:
  void refit();

  Logger log_;
  Weak<NativeStage> stage_;
  Size design_{1024, 768};
  Fit fit_;
  Ref<Container> root_;
  int buttonEffect_ = 0;
  std::map<std::string, Ref<Texture>, std::less<>> buttonPictures_;
  struct Module {
    StateFactory factory;
    Ref<State> running;
  };
  std::map<std::string, Module, std::less<>> modules_;
  Ref<EventDispatcher> notifier_ = make<EventDispatcher>();
  Ref<TouchManager> touches_ = make<TouchManager>();
  FrameSteps frames_;
  Ref<DelayTimer> delay_;

  static inline PerRun<Ref<Framework>> current_;
};

}  // namespace engine::classic::ui
