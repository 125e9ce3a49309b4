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
  // Holding Ctrl adds to the mouse a second touch, mirrored about a centre: the screen's, or where the mouse
  // was last moved with Ctrl and Shift held and no button down, until Ctrl is let go.
  void setSimulateMultitouch(bool on) { simulateMultitouch_ = on; }

  // What the rings over the screen show, in device pixels.
  struct Mirror {
    bool shown = false;  // while Ctrl is held
    Point centre, mouse, mirror;
  };
  Mirror mirror() const;

  // On, touches from SDL's events carry the events' times (SDL_GetTicks); off, they take the frame's.
  void setDeviceTime(bool on) { deviceTime_ = on; }
  bool deviceTime() const { return deviceTime_; }

  void handle(const SDL_Event& event);

  // Queues a touch for the next frame. One that moves or ends without having begun is dropped with a log
  // line.
  void addTouch(const TouchInput& input);
  std::vector<TouchInput> takeTouches() { return std::exchange(queue_, {}); }

 private:
  void handleEvent(const SDL_Event& event);
  void handleMouse(TouchPhase phase, int x, int y);
  void handleFinger(const SDL_Event& event, TouchPhase phase);
  void handleKey(const SDL_Event& event);
  void updateMirror();
  Point mirrorCentre() const;

  struct Held {
    Point position;
    bool counts;
  };

  bool multitouch_ = false, simulateMultitouch_ = false, control_ = false, shift_ = false;
  bool deviceTime_ = false;
  std::optional<std::int64_t> eventTime_;  // of the event being handled, for the touches it makes
  std::optional<Point> pointer_, centre_;
  std::map<int, Held> held_;
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
  int nextFingerId_ = 2;  // after the mouse and its mirror
  std::vector<TouchInput> queue_;
};

}  // namespace engine
