#include "engine/display/Stage.h"

#include "engine/display/Painter.h"

namespace engine {
namespace {

std::vector<Weak<DisplayObject>> chainFrom(DisplayObject* object) {
  std::vector<Weak<DisplayObject>> chain;
  for (; object; object = object->parent()) chain.emplace_back(object);
  return chain;
}

bool has(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

}  // namespace

Stage::Stage() { announced_ = true; }

void Stage::setViewport(const Rect& viewport) {
  const Rect old = std::exchange(viewport_, viewport);
  if (old != viewport) changed();
  if (old.width != viewport.width || old.height != viewport.height) dispatchEventWith(Event::RESIZE);
}

void Stage::processTouches(std::span<const TouchInput> inputs, std::int64_t now) {
  // Fingers that changed together share an event; a finger that changed twice gets one for each change.
  std::vector<int> round, reported;
  std::int64_t time = now;  // of the round's last change
  for (const TouchInput& input : inputs) {
    if (has(round, input.id)) dispatchTouches(std::exchange(round, {}), time);
    apply(input);
    time = input.time.value_or(now);
    round.push_back(input.id);
    reported.push_back(input.id);
  }
  for (const Touch& touch : touches_) {
    if (!has(reported, touch.id)) round.push_back(touch.id);
  }
  if (!round.empty()) dispatchTouches(round, time);
}

void Stage::apply(const TouchInput& input) {
  const Point global = input.position - Point{viewport_.x, viewport_.y};
  if (input.phase == TouchPhase::Began) {
    touches_.push_back({input.id, input.phase, global, global, 0, chainFrom(hitTest(global))});
  } else if (const auto touch = std::ranges::find(touches_, input.id, &Touch::id); touch != touches_.end()) {
    touch->phase = input.phase;
    touch->global = global;
  }
}

EventDispatcher::Path Stage::pathOf(const Touch& touch) {
  Path path;
  for (const auto& link : touch.chain) {
    if (auto object = link.lock()) path.push_back(std::move(object));
  }
  return path;
}

void Stage::dispatchTouches(const std::vector<int>& ids, std::int64_t time) {
  for (Touch& touch : touches_) {
    touch.time = time;
    // A target that has left the stage keeps its old ancestors, so that they still see the touch end.
    if (const auto target = touch.target(); target && contains(target.get()))
      touch.chain = chainFrom(target.get());
  }
  TouchEvent event(touches_);
  std::erase_if(touches_, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.previousGlobal = touch.global;
  }

  Path heard;
  for (const Touch& touch : event.touches()) {
    if (!has(ids, touch.id)) continue;
    Path path = pathOf(touch);
    if (path.empty()) continue;
    EventDispatcher* target = path.front().get();
    // From an object that has heard this event upwards, it has been delivered or stopped already.
    path.erase(std::ranges::find_first_of(path, heard), path.end());
    if (!path.empty()) {
      dispatchAlong(path, event, target);
      const EventDispatcher* stopper = event.currentTarget();
      const auto last = std::ranges::find_if(path, [&](const auto& node) { return node.get() == stopper; });
      heard.insert(heard.end(), path.begin(), last + 1);
    }
    if (touch.phase != TouchPhase::Stationary) onTouchChanged(touch);
  }
}

void Stage::broadcastEnterFrame() {
  std::vector<Ref<DisplayObject>> listening;
  visit([&](DisplayObject& object) {
    if (object.hasEventListener(Event::ENTER_FRAME)) listening.push_back(refTo(&object));
  });
  for (const auto& object : listening) {
    if (object->announced_) object->dispatchEventWith(Event::ENTER_FRAME);
  }
}

DisplayObject* Stage::hitTest(Point local) {
  if (!visible() || !touchable() || !Rect{0, 0, stageWidth(), stageHeight()}.contains(local)) return nullptr;
  DisplayObject* hit = Sprite::hitTest(local);
  return hit ? hit : this;
}

void Stage::draw(Painter& painter, const Matrix& matrix, double alpha) const {
  for (const auto& root : children()) {
    // A root's scale is the screen fit. Text is drawn for that, not for each step of an animation.
    painter.setTextScale(std::abs(root->scaleX()));
    drawChild(*root, painter, matrix, alpha);
  }
}

}  // namespace engine
