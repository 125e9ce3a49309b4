/*
 * Brings a lion in from the side to speak a line in a bubble or to perform a clip, then sends it
 * out and runs the caller's callback. say() and say2() enter first and then speak; say3() speaks
 * from where the lion stands; play() performs without a bubble. Bubbles end in lineEnded(),
 * performances in onFrame(). One shared instance holds the clip, bubble, tweens and callbacks, so
 * a new entrance has to clear what the last one left running.
 */
#include "app/views/components/LionMC.h"

#include "app/Tolvanar.h"
#include "app/controllers/MC.h"
#include "app/sound/SoundAssets.h"
#include "app/utils/Singleton.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "engine/classic/NativeStage.h"
#include "engine/core/Random.h"

namespace app {
namespace {

constexpr double slideSeconds = 0.8;
constexpr double maxVeil = 0.6, playVeil = 0.6;
constexpr Point defaultPlace{50, 520}, peepPlace{0, 520};

void veil(double alpha) {
  if (const auto& main = MC::instance().main) main->addMask(alpha);
}

void liftVeil() {
  if (const auto& main = MC::instance().main) main->removeMask();
}

}  // namespace

LionMC& LionMC::instance() {
  LionMC& lion = Singleton::getInstance<LionMC>();
  // On the classic root, above the overlay layer and below what comes later.
  MC& mc = MC::instance();
  // Checked on each call, so a lion first asked for before the stage exists is attached by a later
  // call.
  if (!lion.parent() && mc.stage) {
    const int above = mc.mcLayer ? mc.stage->getChildIndex(mc.mcLayer) + 1 : mc.stage->numChildren();
    mc.stage->addChildAt(refTo(&lion), above);
  }
  return lion;
}

LionMC::LionMC() { setName("lion"); }

void LionMC::remember(const std::string& text, int type, double x, double y, double maskA, bool isTask) {
  lastContent_ = text;
  lastType_ = type;
  lastX_ = x;
  lastY_ = y;
  lastMask_ = maskA;
  lastTask_ = isTask;
}

void LionMC::showMood(int type) {
  liftVeil();
  // A slide still running would otherwise move the new clip and run the old line's arrival step.
  enterTween_.kill();
  exitTween_.kill();
  if (mc_) removeChild(std::exchange(mc_, nullptr), true);
  // A type outside the table is clamped to its nearest end, so -1 shows the first mood.
  mc_ = addChild(
      make<classic::TimelineClip>(moods[std::clamp(type, 0, static_cast<int>(std::size(moods)) - 1)]));
  mc_->setScale(scale);
  // Half the width after scaling; enterFrom(), bubblePlace() and putAway() rely on it, so it must
  // be set before they run.
  w_ = mc_->width() * 0.5;
  mc_->gotoAndStop(1);
  setVisible(true);
}

Point LionMC::enterFrom(Point target, Point fallback) {
  // (0, 0) stands for no place given and cannot be used as a real target.
  if (target.x == 0 && target.y == 0) target = fallback;
  // Starts beyond the nearer side: a target x of 50 enters from the left, one of 600 from the
  // right. Only x is tweened later, so the height is final here.
  setPosition(target.x < 512 ? -175 - 2 * w_ : 1124 + w_, target.y);
  return target;
}

void LionMC::slideIn(Point target, Ease ease, Action arrived) {
  enterTween_ = tween(this, slideSeconds).x(target.x).ease(ease).onComplete(std::move(arrived));
}

void LionMC::dropBubble() {
  const auto bubble = std::exchange(p_, {}).lock();
  if (!bubble) return;
  // hide() may have made the bubble invisible, and it should be seen leaving.
  bubble->setVisible(true);
  // Emptied before the bubble leaves, or the old line's end would use up the callback just stored
  // for the new one.
  bubble->callback = {};
  bubble->playHide();
}

void LionMC::say(const std::string& text, int type, double x, double y, Action callback, int fontSize,
                 bool isTask, double hideDelay, double maskA) {
  enter(Line::Say, text, type, {x, y}, std::move(callback), fontSize, isTask, hideDelay, maskA);
}

void LionMC::say2(const std::string& text, int type, double x, double y, Action callback, int fontSize,
                  bool isTask, double hideDelay, double maskA) {
  enter(Line::Say2, text, type, {x, y}, std::move(callback), fontSize, isTask, hideDelay, maskA);
}

void LionMC::enter(Line line, const std::string& text, int type, Point target, Action callback, int fontSize,
                   bool isTask, double hideDelay, double maskA) {
  SoundAssets::playSFX("lionshow");
  maskA = std::clamp(maskA, 0.0, maxVeil);
  TailBar::hide();
  // Lines of say2() are not remembered, so replay() goes back to the line before them.
  if (line == Line::Say) remember(text, type, target.x, target.y, maskA, isTask);
  showMood(type);
  target = enterFrom(target, defaultPlace);
  callback_ = std::move(callback);
  dropBubble();
  veil(maskA);
  // Listening for clicks starts on arrival, so a click during the slide cannot skip the line.
  slideIn(target, ease::quadIn, {this, [=, this] {
                                   listenForClick(true);
                                   mc_->gotoAndPlay(1);
                                   speak(bubblePlace(isTask), text, fontSize, isTask, hideDelay, line, true,
                                         false);
                                 }});
}

Point LionMC::bubblePlace(bool isTask) const {
  // Beside the lion's right edge for an ordinary line, at a fixed offset from its origin for a
  // task.
  return isTask ? Point{x() + 160, y() + 120} : Point{x() + w_ + 30, y()};
}

// Has no entrance and lays no veil: type and maskA are only remembered for replay(). With saveCB
// the callback goes to a slot of its own, so one still waiting in callback_ survives this line.
void LionMC::say3(const std::string& text, int type, double x, double y, Action callback, int fontSize,
                  bool isTask, double hideDelay, double maskA, bool over, bool forceLocation, bool saveCB) {
  remember(text, type, x, y, maskA, isTask);
  (saveCB ? dialogCallback_ : callback_) = std::move(callback);
  dropBubble();
  listenForClick(true);
  speak(forceLocation ? Point{x, y} : bubblePlace(isTask), text, fontSize, isTask, hideDelay, Line::Say3,
        over, saveCB);
}

void LionMC::speak(Point at, const std::string& text, int fontSize, bool isTask, double hideDelay, Line line,
                   bool over, bool saveCB) {
  // The line's kind and flags travel with the bubble, so its end is handled by how it began.
  const Action ended{this, [=, this] { lineEnded(line, over, saveCB); }};
  p_ = Prompt::showTXT(at.x, at.y, text, fontSize, ended, MC::instance().main.get(), 1, false, hideDelay,
                       isTask);
  // A line that the bubbles refuse as a repeat would never end, and its veil would stop the story.
  if (!p_.lock()) ended();
}

void LionMC::lineEnded(Line line, bool over, bool saveCB) {
  p_ = {};
  // The lion, the veil and the hidden tail all stay, ready for a line that follows.
  if (line == Line::Say2) return std::exchange(callback_, {})();
  if (line == Line::Say || over) {
    TailBar::show();
    if (mc_) mc_->stop();
    // Also lifts the veil. It is not lifted again after the callback, which may have laid the next line's.
    playHide();
  }
  // The slot is emptied before the call, because the callback may start the next line and fill it
  // again.
  std::exchange(line == Line::Say3 && saveCB ? dialogCallback_ : callback_, {})();
}

void LionMC::play(int type, double x, double y, Action callback, int loops) {
  SoundAssets::playSFX("lionshow", true);
  TailBar::hide();
  showMood(type);
  const Point target = enterFrom({x, y}, type == 6 ? peepPlace : defaultPlace);
  callback_ = std::move(callback);
  // A line still up would end this performance early with its own follow-up.
  dropBubble();
  veil(playVeil);
  loops_ = loops;
  performed_ = 0;
  // The frame listener is added only on arrival, so nothing is counted during the slide.
  slideIn(target, ease::quadOut,
          {this, [this] {
             mc_->addEventListener(classic::TimelineClip::FRAME_CONSTRUCTED, {this, &LionMC::onFrame});
             mc_->gotoAndPlay(1);
           }});
}

void LionMC::onFrame() {
  // Each arrival at the last frame counts as one performance. With loops at 2 the first makes
  // performed_ 1 and returns; the second makes it 2 and goes on to the end.
  if (mc_->currentFrame() != mc_->totalFrames() || ++performed_ < loops_) return;
  mc_->removeEventListener(classic::TimelineClip::FRAME_CONSTRUCTED, {this, &LionMC::onFrame});
  mc_->stop();
  // After more than one performance a result screen follows, and the tail stays away.
  if (loops_ == 1) TailBar::show();
  playHide();
  std::exchange(callback_, {})();
}

void LionMC::replay() {
  // Repeated without a callback, so hearing a line again does not move the story on. With nothing
  // remembered, a random mood is performed instead.
  if (!lastContent_.empty())
    return say(lastContent_, lastType_, lastX_, lastY_, {}, 20, lastTask_, 3, lastMask_);
  play(static_cast<int>(Random::current().next() * static_cast<double>(std::size(moods))));
}

void LionMC::setLastData(const std::string& text, int type, double x, double y, double maskA, bool isTask) {
  remember(text, type, x, y, maskA, isTask);
}

// Empty text is what makes replay() choose a random performance.
void LionMC::clear() { remember("", 0, 0, 0, 0, false); }

void LionMC::playHide() {
  // Runs the entrance backwards, so the lion leaves on the side it came from.
  enterTween_.reverse();
  // Kept under another name, so that showMood() and putAway() can still stop the exit.
  exitTween_ = std::exchange(enterTween_, {});
  liftVeil();
  listenForClick(false);
}

// Clears the lion away at once, with no exit slide. Both callbacks and the bubble's are dropped
// first, so nothing that waited for the line goes on.
void LionMC::putAway() {
  enterTween_.kill();
  exitTween_.kill();
  callback_ = {};
  dialogCallback_ = {};
  if (const auto bubble = std::exchange(p_, {}).lock()) {
    bubble->callback = {};
    bubble->removeFromParent(true);
  }
  if (mc_) mc_->stop();
  liftVeil();
  listenForClick(false);
  // Picks the side by where the lion stands now, which may be partway through a slide.
  setX(x() < 512 ? -175 - 2 * w_ : 1124 + w_);
}

// Only hides the lion and its bubble; the line, its callback and the tweens are kept, and show()
// brings both back.
void LionMC::hide() {
  setVisible(false);
  if (const auto bubble = p_.lock()) bubble->setVisible(false);
}

void LionMC::show() {
  setVisible(true);
  if (const auto bubble = p_.lock()) bubble->setVisible(true);
}

void LionMC::listenForClick(bool on) {
  // Removed first even when turning on, so repeated calls leave a single listener.
  removeEventListener(classic::MouseEvent::CLICK, {this, &LionMC::onClick});
  if (on) addEventListener(classic::MouseEvent::CLICK, {this, &LionMC::onClick});
}

void LionMC::onClick() {
  // One click per line: a second one while the bubble is leaving does nothing.
  listenForClick(false);
  if (const auto bubble = p_.lock()) bubble->playHide();
}

}  // namespace app
