#pragma once

#include <unordered_map>

#include "engine/anim/Tween.h"
#include "engine/core/FrameSubscription.h"
#include "engine/core/Service.h"

namespace engine {

// Runs all tweens and delayed calls. Frame clips, timers and enter-frame listeners are none of its business.
class Tweener : public Object, public Service<Tweener> {
 public:
  Tweener();

  // Also those that have not started.
  void killTweensOf(const Object* target);
  template <class T>
  void killTweensOf(const Ref<T>& target) {
    killTweensOf(target.get());
  }
  // Every pending call of one function, such as {this, &View::hide}.
  void killDelayedCallsTo(const Action& action);
  void killDelayedCallsOf(const Object* owner);
  void killAll();

  // Pauses what exists now; what is started later runs.
  void pauseAll();
  // Resumes everything, whoever paused it.
  void resumeAll();

  struct Counts {
    int tweens = 0, delayedCalls = 0;  // waiting, playing or paused
  };
  Counts counts() const;

  // Only a switch: nothing draws differently for it.
  bool motionBlur = false;

 private:
  friend class Tween;
  friend Tween tween(Object*, double);
  friend Tween delayedCall(double, Action);

  Ref<TweenState> add(Object* target, Duration duration);
  void enlist(const Ref<TweenState>& state);
  void retire(TweenState& state);
  void kill(TweenState& state);
  void reverse(const Ref<TweenState>& state);
  void begin(TweenState& state);
  void claimProperties(TweenState& state);
  std::vector<TweenState*> tweensOf(const Object* target) const;
  void advanceAll();
  void advance(TweenState& state, Duration elapsed);

  std::vector<Ref<TweenState>> tweens_;
  std::unordered_multimap<const Object*, TweenState*> byTarget_;
  FrameSubscription frames_{Phase::Tweens, {this, &Tweener::advanceAll}};
};

}  // namespace engine
