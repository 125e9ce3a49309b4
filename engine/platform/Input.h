#pragma once

#include <map>

#include "engine/display/Touch.h"

union SDL_Event;

namespace engine {

// Turns SDL's events into touches, keys and lifecycle events.
class Input {
 public:
  // Without it only the first finger counts.
  void setMultitouch(bool on) { multitouch_ = on; }
  // Holding Ctrl adds to the mouse a second touch, mirrored about the centre of the screen.
  void setSimulateMultitouch(bool on) { simulateMultitouch_ = on; }

  void handle(const SDL_Event& event);

  // Queues a touch for the next frame. One that moves or ends without having begun is dropped with a log
  // line.
  void addTouch(const TouchInput& input);
  std::vector<TouchInput> takeTouches() { return std::exchange(queue_, {}); }

 private:
  void handleMouse(TouchPhase phase, int x, int y);
  void handleFinger(const SDL_Event& event, TouchPhase phase);
  void handleKey(const SDL_Event& event);
  void updateMirror();

  struct Held {
    Point position;
    bool counts;
  };

  bool multitouch_ = false, simulateMultitouch_ = false, control_ = false;
  std::map<int, Held> held_;
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
  int nextFingerId_ = 2;  // after the mouse and its mirror
  std::vector<TouchInput> queue_;
};

}  // namespace engine
