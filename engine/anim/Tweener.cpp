/*
 * Advances tweens and delayed calls once a frame, writes their values and runs their callbacks. A
 * state is enlisted in the list and, if it has a target, in an index by target address. It waits
 * out its delay, begins by reading its start values and claiming its properties from older tweens,
 * then advances until it is retired or killed. Retiring only clears the running flag and the index
 * entry; the list itself is swept at the end of advanceAll(), so callbacks can kill tweens while
 * the list is being walked.
 */
#include "engine/anim/Tweener.h"

#include "engine/core/FrameLoop.h"

namespace engine {
namespace {

Duration totalLength(const TweenState& state) {
  if (state.duration == Duration::zero()) return {};
  // The sum is taken in 64 bits, so the largest int repeat count doesn't overflow.
  return state.repeats < 0 ? Duration::max() : state.duration * (state.repeats + std::int64_t{1});
}

// How far the current run has come, from 0 to 1.
double progressOf(const TweenState& state) {
  if (state.duration == Duration::zero()) return state.reversed ? 0 : 1;
  std::int64_t run = 0;
  // One tick is taken off so that the exact end of a run still belongs to it: with a duration of 2
  // s, time 4 s is run 1 at progress 1, not run 2 at 0.
  if (state.time > state.duration) run = (state.time - Duration(1)) / state.duration;
  const double progress = toSeconds(state.time - run * state.duration) / toSeconds(state.duration);
  return state.yoyo && run % 2 == 1 ? 1 - progress : progress;
}

void write(TweenState& state) {
  const double time = progressOf(state);
  // The ends bypass the ease, so rounding in a curve can't leave the object slightly off its final
  // value.
  const double eased = time == 0 || time == 1 ? time : state.ease(time);
  for (const auto& track : state.tracks) {
    // Checked for every track, because a setter may itself kill the tween.
    if (track.lost || state.killed) continue;
    track.set(track.curve ? track.curve(track.from, eased, time)
              : time == 1 ? track.to
                          : track.from + (track.to - track.from) * eased);
  }
}

}  // namespace

Tweener::Tweener() { frames_.start(); }

Ref<TweenState> Tweener::add(Object* target, Duration duration) {
  auto state = std::make_shared<TweenState>();
  state->target = target;
  state->key = target;
  state->duration = duration;
  enlist(state);
  return state;
}

void Tweener::enlist(const Ref<TweenState>& state) {
  state->running = true;
  state->paused = false;
  state->lastAdvance = FrameLoop::current().now();
  if (state->key) byTarget_.emplace(state->key, state.get());
  // A tween reversed after completing but before the sweep is still listed, and a second entry
  // would advance it twice a frame.
  if (!std::exchange(state->listed, true)) tweens_.push_back(state);
}

void Tweener::retire(TweenState& state) {
  if (!std::exchange(state.running, false)) return;
  // Several tweens can share a target, so only the entry for this very state is erased.
  auto [entry, end] = byTarget_.equal_range(state.key);
  while (entry != end && entry->second != &state) ++entry;
  if (entry != end) byTarget_.erase(entry);
}

void Tweener::kill(TweenState& state) {
  retire(state);
  state.killed = true;
  state.onStart = state.onUpdate = state.onComplete = nullptr;
}

// Returns a copy, because killing a tween erases from the index that is being searched.
std::vector<TweenState*> Tweener::tweensOf(const Object* target) const {
  std::vector<TweenState*> found;
  for (auto [entry, end] = byTarget_.equal_range(target); entry != end; ++entry)
    found.push_back(entry->second);
  return found;
}

void Tweener::killTweensOf(const Object* target) {
  for (TweenState* state : tweensOf(target)) kill(*state);
}

void Tweener::killDelayedCallsTo(const Action& action) {
  for (const auto& state : tweens_) {
    if (!state->key && state->onComplete.sameAs(action)) kill(*state);
  }
}

void Tweener::killDelayedCallsOf(const Object* owner) {
  for (const auto& state : tweens_) {
    if (!state->key && state->onComplete.ownedBy(owner)) kill(*state);
  }
}

void Tweener::killAll() {
  for (const auto& state : tweens_) {
    if (state->running) kill(*state);
  }
}

Tweener::Counts Tweener::counts() const {
  Counts counts;
  for (const auto& state : tweens_) {
    if (state->running) ++(state->key ? counts.tweens : counts.delayedCalls);
  }
  return counts;
}

void Tweener::pauseAll() {
  for (const auto& state : tweens_) state->paused = true;
}

void Tweener::resumeAll() {
  for (const auto& state : tweens_) {
    // Only a tween that was paused gets a fresh clock, so its next step counts from the resume.
    if (std::exchange(state->paused, false)) state->lastAdvance = FrameLoop::current().now();
  }
}

void Tweener::reverse(const Ref<TweenState>& state) {
  if (state->killed || !state->target.lock()) return;
  // A tween that hasn't started has changed nothing, so there is nothing to play back.
  if (!state->started) return kill(*state);
  if (!state->running) enlist(state);
  state->reversed = true;
  state->paused = false;
  state->lastAdvance = FrameLoop::current().now();
  // Takes back properties lost to newer tweens, which then lose them in the claim below.
  for (auto& track : state->tracks) track.lost = false;
  claimProperties(*state);
}

void Tweener::claimProperties(TweenState& state) {
  for (TweenState* other : tweensOf(state.key)) {
    // A tween still waiting keeps its tracks; it makes its own claim when it starts.
    if (other == &state || !other->started) continue;
    bool replaced = false;
    for (auto& theirs : other->tracks) {
      const auto ours = std::ranges::find(state.tracks, theirs.property, &TweenState::Track::property);
      if (theirs.lost || ours == state.tracks.end()) continue;
      // A shake that interrupts a shake must come to rest where the first one would have.
      if (ours->isShake && theirs.isShake && other->target.lock()) ours->from = theirs.from;
      theirs.lost = replaced = true;
    }
    if (!replaced) continue;
    // If the older tween moves x and alpha and the new one x, the older goes on with alpha alone
    // and no longer reports completion. Once all its tracks are lost it is killed.
    other->onComplete = nullptr;
    if (std::ranges::all_of(other->tracks, &TweenState::Track::lost)) kill(*other);
  }
}

void Tweener::advanceAll() {
  const Duration now = FrameLoop::current().now();
  // Tweens made by the callbacks below wait for the next frame.
  const std::size_t count = tweens_.size();
  // Goes by index because callbacks may append to the list and move its storage.
  for (std::size_t i = 0, seen = 0; i < count; ++i) {
    // New tweens take their properties over before an older one can complete or write again.
    for (; seen < tweens_.size(); ++seen) {
      TweenState& fresh = *tweens_[seen];
      // A delayed tween begins in advance() instead, when its delay has run out, so that it starts
      // from the values of that moment.
      if (fresh.delay == Duration::zero() && !fresh.paused) begin(fresh);
    }
    TweenState& state = *tweens_[i];
    if (state.running) advance(state, now - std::exchange(state.lastAdvance, now));
  }

  // Destroyed last: what they hold may start or kill tweens as it goes.
  std::vector<Ref<TweenState>> done;
  for (auto& state : tweens_) {
    if (state->running) continue;
    // Clearing this lets a later reverse() put the tween back on the list.
    state->listed = false;
    done.push_back(std::move(state));
  }
  std::erase(tweens_, nullptr);
}

void Tweener::begin(TweenState& state) {
  if (state.started || !state.running) return;
  const auto target = state.target.lock();
  if (state.key && !target) return;
  state.started = true;
  // Start values come before the claim, which may replace that of a shake.
  for (auto& track : state.tracks) track.from = track.get();
  claimProperties(state);
}

void Tweener::advance(TweenState& state, Duration elapsed) {
  // This reference keeps the target alive through the callbacks below.
  const auto target = state.target.lock();
  if (state.key && !target) return kill(state);
  if (state.paused) return;

  if (state.delay > Duration::zero()) {
    // Time left over from the delay is played in the same step: 30 ms against a remaining 10 ms
    // plays 20 ms.
    const Duration waited = std::min(state.delay, elapsed);
    state.delay -= waited;
    elapsed -= waited;
    if (state.delay > Duration::zero()) return;
  }
  begin(state);
  const auto gone = [&] { return state.killed || (target && target->disposed()); };
  if (state.onStart) std::exchange(state.onStart, nullptr)();
  if (gone()) return;

  const Duration end = state.reversed ? Duration::zero() : totalLength(state);
  state.time = state.reversed ? std::max(end, state.time - elapsed) : std::min(end, state.time + elapsed);
  // A setter or onUpdate may call reverse(). Comparing with this copy keeps a tween that has just
  // been turned round from being retired.
  const bool reversed = state.reversed;
  write(state);
  state.onUpdate();
  if (state.time != end || gone() || state.reversed != reversed) return;
  // Retired first, so the completion callback finds the tween inactive and may reverse it again.
  retire(state);
  if (!reversed) std::exchange(state.onComplete, nullptr)();
}

}  // namespace engine
