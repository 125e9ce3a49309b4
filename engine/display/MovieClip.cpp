/*
 * Turns elapsed clock time into the frame to show. While the clip plays, advance() adds the time
 * since its last call to played_, has frameAt() turn that into a frame index and passes it to
 * show(), which swaps the texture. Seeking goes the other way: startOf() gives the time at which a
 * frame begins.
 */
#include "engine/display/MovieClip.h"

#include "engine/core/FrameLoop.h"

namespace engine {

// The base reads the first frame before the list is moved from, as bases are initialised first.
MovieClip::MovieClip(std::vector<Ref<Texture>> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)), fps_(fps) {
  if (!(fps > 0 && std::isfinite(fps))) {
    logWarning(LogCategory::Display, "clip rate ", fps, " refused: it must be a positive number");
    fps_ = 12;
  }
}

void MovieClip::play() {
  if (playing_ || complete_) return;
  playing_ = true;
  // Without this the time spent paused would count as played.
  lastAdvance_ = FrameLoop::current().now();
  ticks_.start();
}

void MovieClip::pause() {
  playing_ = false;
  ticks_.stop();
}

void MovieClip::stop() {
  pause();
  played_ = {};
  complete_ = false;
  show(0);
}

void MovieClip::setLoop(bool loop) {
  // The rounds already played must not count towards the one that now ends the clip.
  if (const Duration round = startOf(numFrames()); loop_ && !loop && round.count() > 0) played_ %= round;
  loop_ = loop;
}

void MovieClip::setCurrentFrame(int frame) {
  if (frames_.empty()) return;
  frame = std::clamp(frame, 0, numFrames() - 1);
  played_ = startOf(frame);
  lastAdvance_ = FrameLoop::current().now();
  complete_ = false;  // a clip that had ended can play again from here
  show(frame);
}

void MovieClip::holdFrame(int frame, double seconds) {
  if (!(seconds > 0 && std::isfinite(seconds))) {
    logWarning(LogCategory::Display, "a frame held for ", seconds,
               " s refused: it must be a positive length");
    return;
  }
  if (frame >= 0 && frame < numFrames()) holds_[frame] = fromSeconds(seconds);
}

// Taken between two frame starts, so that these lengths add up without gathering rounding errors.
Duration MovieClip::unheldLength(int frame) const {
  return fromSeconds((frame + 1) / fps_) - fromSeconds(frame / fps_);
}

// At 10 fps with frame 1 held for 0.5 s, frame 2 starts at 0.2 + (0.5 - 0.1) = 0.6 s.
Duration MovieClip::startOf(int frame) const {
  Duration start = fromSeconds(frame / fps_);
  for (const auto& [held, length] : holds_) {
    if (held >= frame) break;
    start += length - unheldLength(held);
  }
  return start;
}

int MovieClip::frameAt(Duration played) const {
  const auto unheld = [this](Duration since) {
    // The small addition keeps a time that rounding left just short of a frame's start from giving
    // the frame before.
    return static_cast<int>(std::floor(toSeconds(since) * fps_ + 1e-9));
  };
  Duration extra{};  // what the holds before add to the frames' own lengths
  for (const auto& [held, length] : holds_) {
    const Duration start = fromSeconds(held / fps_) + extra;
    if (played < start) return std::min(held - 1, unheld(played - extra));
    if (played < start + length) return held;
    extra += length - unheldLength(held);
  }
  return unheld(played - extra);
}

void MovieClip::advance() {
  const Duration now = FrameLoop::current().now();
  played_ += now - std::exchange(lastAdvance_, now);
  const Duration round = startOf(numFrames());
  const int frame = frameAt(loop_ && round.count() > 0 ? played_ % round : played_);
  if (loop_ || frame < numFrames()) {
    if (!frames_.empty()) show(frame % numFrames());
    return;
  }
  // Also a clip without frames completes, so that a story waiting for it goes on.
  show(std::max(0, numFrames() - 1));
  // Both are set before the event goes out, so that a listener can call stop() and play() to start
  // over.
  pause();
  complete_ = true;
  dispatchEventWith(Event::COMPLETE);
}

void MovieClip::show(int frame) {
  if (std::exchange(currentFrame_, frame) != frame) setTexture(frames_[frame]);
}

}  // namespace engine
