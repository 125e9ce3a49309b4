#pragma once

#include <cstdint>

#include "engine/anim/TweenState.h"
#include "engine/core/Geometry.h"

namespace engine {

// A handle to a tween or delayed call. Dropping it changes nothing, and on an empty or killed one every
// call does nothing. Describe a tween in one chain:
//
//   tween(card, 0.5).x(100).alpha(0).ease(ease::cubicIn).onComplete({this, &Scene::next});
//
// When a tween starts it takes its properties from every running tween of the same object. Such a tween
// goes on with its other properties, but its completion does not run.
class Tween {
 public:
  Tween() = default;
  explicit Tween(Ref<TweenState> state) : state_(std::move(state)) {}

  // End values, for display objects of either tree.
  Tween& x(double to);
  Tween& y(double to);
  Tween& position(double toX, double toY) { return x(toX).y(toY); }
  Tween& alpha(double to);
  Tween& scaleX(double to);
  Tween& scaleY(double to);
  Tween& scale(double to) { return scaleX(to).scaleY(to); }
  Tween& rotation(double to);
  Tween& pivotX(double to);
  Tween& pivotY(double to);
  // For a sprite with a clipping rectangle.
  Tween& clipX(double to) { return clipField("clipX", &Rect::x, to); }
  Tween& clipY(double to) { return clipField("clipY", &Rect::y, to); }
  Tween& clipWidth(double to) { return clipField("clipWidth", &Rect::width, to); }
  Tween& clipHeight(double to) { return clipField("clipHeight", &Rect::height, to); }
  // For a quad or picture; red, green and blue each go their own way.
  Tween& color(std::uint32_t to);
  // Any other number of the target. The functions are called only while the target lives.
  Tween& property(std::string name, std::function<double()> get, std::function<void(double)> set, double to);

  // `count` swings about the start value that die away and end exactly on it.
  Tween& shakeRotation(double amplitude, int count);
  Tween& shakePosition(Point amplitude, int count);
  Tween& shakeScale(double amplitude, int count);

  // From where the object is to the last point, along quadratic segments of equal time. The other points are
  // their control points; the path passes through the midpoints between those.
  Tween& bezier(const std::vector<Point>& points);

  Tween& ease(Ease ease) { return set(&TweenState::ease, ease); }
  Tween& delay(double seconds) { return set(&TweenState::delay, fromSeconds(seconds)); }
  // Further runs after the first; -1 for ever. With `yoyo` every other one goes backwards.
  Tween& repeat(int count, bool yoyo = false) {
    return set(&TweenState::repeats, count).set(&TweenState::yoyo, yoyo);
  }
  Tween& onStart(Action action) { return set(&TweenState::onStart, std::move(action)); }
  Tween& onUpdate(Action action) { return set(&TweenState::onUpdate, std::move(action)); }
  // Runs once, after the end values are written and the tween has stopped being active.
  Tween& onComplete(Action action) { return set(&TweenState::onComplete, std::move(action)); }

  // Plays back from where it is to its start along the same curve; also after it has completed.
  // One that is on its way back already keeps going.
  void reverse();
  void kill();
  // Waiting, playing or paused.
  bool active() const;

 private:
  template <class T>
  Tween& set(T TweenState::*field, T value) {
    if (state_ && !state_->killed) (*state_).*field = std::move(value);
    return *this;
  }
  template <class T>
  T* targetAs(const char* property) const;
  template <auto get, auto put>
  Tween& display(const char* property, double to);
  Tween& clipField(const char* property, double Rect::*field, double to);
  Tween& shake(Tween& (Tween::*add)(double), double amplitude, int count);
  Tween& curved(Tween& (Tween::*add)(double), TweenState::Curve curve, bool isShake);

  Ref<TweenState> state_;
};

// The tween dies silently with its target. Without an ease it is a quadratic ease-out.
Tween tween(Object* target, double seconds);
template <class T>
Tween tween(const Ref<T>& target, double seconds) {
  return tween(target.get(), seconds);
}

Tween delayedCall(double seconds, Action action);

}  // namespace engine
