/*
 * Turns the chained calls on a tween handle into tracks, each a named property with a getter, a
 * setter and an end value or curve. The named properties, clip fields and colour channels all end
 * in property(), while shakes and paths go through curved(), which puts a curve on the track just
 * added. Nothing moves here: the Tweener reads the start values when the tween begins and calls
 * the setters frame by frame. So tracks have to be described before that start.
 */
#include "engine/anim/Tween.h"

#include <numeric>

#include "engine/anim/Tweener.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace engine {
namespace {

// One coordinate of the path; `points` are the control points and then the end.
double bezierAt(double from, const std::vector<double>& points, double progress) {
  if (points.size() == 1) return std::lerp(from, points[0], progress);
  // Two control points and an end make two segments: progress 0.75 gives i = 1 and t = 0.5,
  // starting from the midpoint of the control points. The clamp keeps progress 1 in the last
  // segment, with t = 1, and lets an overshooting ease run on along the outer segments.
  const int segments = static_cast<int>(points.size()) - 1;
  const int i = std::clamp(static_cast<int>(progress * segments), 0, segments - 1);
  const double t = progress * segments - i;
  const double start = i == 0 ? from : std::midpoint(points[i - 1], points[i]);
  const double end = i == segments - 1 ? points.back() : std::midpoint(points[i], points[i + 1]);
  return std::lerp(std::lerp(start, points[i], t), std::lerp(points[i], end, t), t);
}

}  // namespace

Tween tween(Object* target, double seconds) {
  if (!target || target->disposed()) return {};
  return Tween(Tweener::current().add(target, fromSeconds(seconds)));
}

Tween delayedCall(double seconds, Action action) {
  // With no target and no duration, the call completes in the step that uses up its delay.
  return Tween(Tweener::current().add(nullptr, {})).delay(seconds).onComplete(std::move(action));
}

template <class T>
T* Tween::targetAs(const char* property) const {
  // An inactive handle yields null without a warning; only a living target of the wrong type is
  // logged.
  if (!active()) return nullptr;
  T* target = dynamic_cast<T*>(state_->target.lock().get());
  if (!target) logWarning(LogCategory::Anim, "the tween's target has no property \"", property, "\"");
  return target;
}

template <auto get, auto put>
Tween& Tween::display(const char* name, double to) {
  auto* object = targetAs<DisplayObject>(name);
  if (!object) return *this;
  // The functions capture a bare pointer, so the tween doesn't keep its object alive. The Tweener
  // locks the target before it calls them.
  return property(
      name, [object] { return (object->*get)(); }, [object](double value) { (object->*put)(value); }, to);
}

using Shown = DisplayObject;
Tween& Tween::x(double to) { return display<&Shown::x, &Shown::setX>("x", to); }
Tween& Tween::y(double to) { return display<&Shown::y, &Shown::setY>("y", to); }
Tween& Tween::alpha(double to) { return display<&Shown::alpha, &Shown::setAlpha>("alpha", to); }
Tween& Tween::scaleX(double to) { return display<&Shown::scaleX, &Shown::setScaleX>("scaleX", to); }
Tween& Tween::scaleY(double to) { return display<&Shown::scaleY, &Shown::setScaleY>("scaleY", to); }
Tween& Tween::rotation(double to) { return display<&Shown::rotation, &Shown::setRotation>("rotation", to); }
Tween& Tween::pivotX(double to) { return display<&Shown::pivotX, &Shown::setPivotX>("pivotX", to); }
Tween& Tween::pivotY(double to) { return display<&Shown::pivotY, &Shown::setPivotY>("pivotY", to); }

Tween& Tween::clipField(const char* name, double Rect::*field, double to) {
  auto* sprite = targetAs<Sprite>(name);
  if (!sprite) return *this;
  // Rereads the whole rectangle and changes one field, so tweens of the other fields keep their
  // progress. Without a rectangle nothing is written.
  const auto set = [=](double value) {
    if (auto rect = sprite->clipRect()) {
      (*rect).*field = value;
      sprite->setClipRect(rect);
    }
  };
  return property(
      name, [=] { return sprite->clipRect().value_or(Rect{}).*field; }, set, to);
}

Tween& Tween::color(std::uint32_t to) {
  auto* quad = targetAs<Quad>("color");
  if (!quad) return *this;
  for (const int shift : {16, 8, 0}) {
    const auto set = [=](double value) {
      // An ease such as backOut overshoots, and an unclamped channel would spill into its
      // neighbours' bits.
      const auto channel = static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
      quad->setColor((quad->color() & ~(0xFFu << shift)) | channel << shift);
    };
    property(
        "color" + std::to_string(shift), [=] { return quad->color() >> shift & 0xFF; }, set,
        to >> shift & 0xFF);
  }
  return *this;
}

Tween& Tween::property(std::string name, std::function<double()> get, std::function<void(double)> set,
                       double to) {
  // Start values are read once, at the start, so a later track would have none. A delayed call has
  // no key and takes no tracks.
  if (!active() || !state_->key || state_->started) return *this;
  auto& track = state_->tracks.emplace_back();
  track.property = std::move(name);
  track.get = std::move(get);
  track.set = std::move(set);
  track.to = to;
  return *this;
}

Tween& Tween::curved(Tween& (Tween::*add)(double), TweenState::Curve curve, bool isShake) {
  if (!active()) return *this;
  // The member called may refuse to add a track, for instance on a wrong target type. Comparing
  // sizes keeps the curve from landing on an earlier track. The end value 0 is a placeholder,
  // since a track with a curve doesn't use it.
  const std::size_t before = state_->tracks.size();
  (this->*add)(0);
  if (state_->tracks.size() > before) {
    state_->tracks.back().curve = std::move(curve);
    state_->tracks.back().isShake = isShake;
  }
  return *this;
}

Tween& Tween::shake(Tween& (Tween::*add)(double), double amplitude, int count) {
  // Adding no track also means that a running tween of this property isn't interrupted.
  if (amplitude == 0) return *this;
  // Follows plain time, so the ease has no effect. With amplitude 10 and one swing, time 0.25
  // gives from + 7.5; at time 1 the factor (1 - time) is 0.
  const auto wave = [=](double from, double, double time) {
    return from + amplitude * (1 - time) * std::sin(2 * pi * count * time);
  };
  return curved(add, wave, true);
}

Tween& Tween::shakeRotation(double amplitude, int count) { return shake(&Tween::rotation, amplitude, count); }

Tween& Tween::shakePosition(Point amplitude, int count) {
  return shake(&Tween::x, amplitude.x, count).shake(&Tween::y, amplitude.y, count);
}

Tween& Tween::shakeScale(double amplitude, int count) {
  return shake(&Tween::scaleX, amplitude, count).shake(&Tween::scaleY, amplitude, count);
}

Tween& Tween::bezier(const std::vector<Point>& points) {
  if (points.empty()) return *this;
  for (const auto& [add, coordinate] : {std::pair(&Tween::x, &Point::x), std::pair(&Tween::y, &Point::y)}) {
    std::vector<double> values;
    for (const Point& point : points) values.push_back(point.*coordinate);
    curved(
        add, [values](double from, double eased, double) { return bezierAt(from, values, eased); }, false);
  }
  return *this;
}

void Tween::reverse() {
  if (state_) Tweener::current().reverse(state_);
}

void Tween::kill() {
  if (state_) Tweener::current().kill(*state_);
}

// A dead target makes the tween inactive at once, even before the Tweener has retired it.
bool Tween::active() const { return state_ && state_->running && (!state_->key || state_->target.lock()); }

}  // namespace engine
