/*
 * Sends a tilt reading at each input phase while someone listens. A reading from the sensor goes
 * first; without one, held arrow keys steer a simulated lean. The sensor is opened at the first
 * poll that finds a listener, and only one attempt is made.
 */
#include "engine/platform/Accelerometer.h"

#include <SDL.h>

namespace engine {

Accelerometer::Accelerometer(bool useSensor) : sensorWanted_(useSensor) { polling_.start(); }

Accelerometer::~Accelerometer() {
  // sensor_ is set only while the subsystem is held, as openSensor gives it back when it finds
  // none.
  if (!sensor_) return;
  SDL_SensorClose(sensor_);
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void Accelerometer::setKeyHeld(Key key, bool held) {
  if (key != Key::Left && key != Key::Right && key != Key::Up && key != Key::Down) return;
  if (held) {
    held_.insert(key);
  } else {
    held_.erase(key);
  }
}

void Accelerometer::report(Point reading) {
  if (!std::isfinite(reading.x) || !std::isfinite(reading.y)) {
    // Only the first of a run of bad readings is logged; a good one rearms the warning.
    if (!std::exchange(dropping_, true))
      logWarning(LogCategory::Platform, "accelerometer reading (", reading.x, ", ", reading.y, ") dropped");
    return;
  }
  dropping_ = false;
  dispatchEventWith(UPDATE, false, reading);
}

void Accelerometer::openSensor() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
  }
  if (!sensor_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void Accelerometer::poll() {
  if (!hasEventListener(UPDATE)) return simulated_.reset();
  if (std::exchange(sensorWanted_, false)) openSensor();
  if (float data[3]; sensor_ && SDL_SensorGetData(sensor_, data, 3) == 0) {
    // SDL reports metres per second squared.
    return report(Point{data[0], data[1]} * (1 / SDL_STANDARD_GRAVITY));
  }
  if (held_.empty() && !simulated_) return;

  // Things fall towards the arrow that is held; with none the device comes upright again.
  const auto held = [this](Key key) { return held_.contains(key) ? 1.0 : 0.0; };
  // y is -1, 1 or 2, so the length divided by below is never zero. Left alone gives (1, 1), scaled
  // to about (0.71, 0.71), and each poll covers a quarter of the way there.
  const Point lean{held(Key::Left) - held(Key::Right), held(Key::Up) ? -1 : 1 + held(Key::Down)};
  simulated_ = lerp(simulated_.value_or(Point{0, 1}), lean * (1 / distance(lean, {})), 0.25);
  dispatchEventWith(UPDATE, false, *simulated_);
}

}  // namespace engine
