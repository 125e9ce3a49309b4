#pragma once

#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Callback.h"
#include "engine/core/Time.h"

namespace engine {

// Shared between a Tween handle and the Tweener; not for other code.
struct TweenState {
  // The value at eased progress `eased` and plain progress `time`, for tracks that are not straight.
  using Curve = std::function<double(double from, double eased, double time)>;

  struct Track {
    std::function<void(double)> set;
    double from = 0, to = 0;
    Curve curve;
    bool isShake = false;
    bool lost = false;  // taken over by a newer tween
    std::function<double()> get;
    std::string property;
  };

  Weak<Object> target;
  const Object* key = nullptr;  // the target's address, only compared; none for a delayed call
  std::vector<Track> tracks;
  Ease ease = ease::quadOut;
  Duration duration{}, delay{}, time{}, lastAdvance{};
  int repeats = 0;
  bool yoyo = false, reversed = false, paused = false;
  bool started = false, killed = false;
  bool running = false;  // waiting, playing or paused
  bool listed = false;   // in the Tweener's list
  Action onStart, onUpdate, onComplete;
};

}  // namespace engine
