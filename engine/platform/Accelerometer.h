#pragma once

#include <set>

#include "engine/core/FrameSubscription.h"
#include "engine/platform/Application.h"

struct _SDL_Sensor;

namespace engine {

// Sends "update" each frame with a Point as data: the reading along the device's x and y axes in g, (0, 1)
// when held upright. Without a sensor the arrow keys tilt a simulated one, which is silent until first used.
class Accelerometer : public EventDispatcher, public Service<Accelerometer> {
 public:
  static constexpr const char* UPDATE = "update";

  explicit Accelerometer(bool useSensor);
  ~Accelerometer() override;

  void setKeyHeld(Key key, bool held);
  // Sends one reading, as the sensor's are sent; one that is not a number is dropped.
  void report(Point reading);

 private:
  void poll();
  void openSensor();

  bool sensorWanted_;
  _SDL_Sensor* sensor_ = nullptr;
  std::set<Key> held_;
  std::optional<Point> simulated_;
  bool dropping_ = false;  // a broken sensor would fill the log at every frame
  FrameSubscription polling_{Phase::Input, {this, &Accelerometer::poll}};
};

}  // namespace engine
