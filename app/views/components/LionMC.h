#pragma once

#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/classic/TimelineClip.h"

namespace app {

class Prompt;

// The guide lion, on the classic root above the GPU display list. It slides in from the nearer edge, veils
// `main`, says a line in a bubble or performs a mood, and slides out by playing its entrance backwards.
class LionMC : public classic::Sprite {
 public:
  // Each mood clip is shown at this scale.
  static constexpr double scale = 0.5;
  // Mood index to clip; 6, the peeping lion, only comes from `replay`.
  static constexpr const char* moods[] = {"LionTalk", "LionHappy", "LionUnHappy", "LionNaughty",
                                          "LionSad",  "LionThink", "LionPeep"};

  static LionMC& instance();

  LionMC();

  void say(const std::string& text, int type = 0, double x = 0, double y = 0, Action callback = {},
           int fontSize = 20, bool isTask = false, double hideDelay = 3, double maskA = 0.4);
  // The first line of a dialogue: the lion stays when it ends.
  void say2(const std::string& text, int type = 0, double x = 0, double y = 0, Action callback = {},
            int fontSize = 20, bool isTask = false, double hideDelay = 3, double maskA = 0.4);
  // A further line, from where the lion stands; with `over` it leaves afterwards.
  void say3(const std::string& text, int type = 0, double x = 0, double y = 0, Action callback = {},
            int fontSize = 20, bool isTask = false, double hideDelay = 3, double maskA = 0.4,
            bool over = true, bool forceLocation = false, bool saveCB = true);
  // A wordless mood, performed `loops` times.
  void play(int type = 0, double x = 0, double y = 0, Action callback = {}, int loops = 1);
  // The remembered line again, or a random mood.
  void replay();
  void setLastData(const std::string& text, int type = 0, double x = 0, double y = 0, double maskA = 0.6,
                   bool isTask = false);
  // Sends the lion away now.
  void playHide();
  // Off screen at once, with no line up and none of its follow-ups to come.
  void putAway();
  void hide();
  void show();
  // Forgets the remembered line.
  void clear();

  // The current mood clip, if any.
  const Ref<classic::TimelineClip>& clip() const { return mc_; }
  // Half the clip's shown width.
  double w() const { return w_; }
  // The bubble of the current line.
  const Weak<Prompt>& p() const { return p_; }

  const std::string& lastContent() const { return lastContent_; }
  int lastType() const { return lastType_; }
  double lastX() const { return lastX_; }
  double lastY() const { return lastY_; }
  double lastMask() const { return lastMask_; }
  bool lastTask() const { return lastTask_; }

 private:
  enum class Line { Say, Say2, Say3 };

  void remember(const std::string& text, int type, double x, double y, double maskA, bool isTask);
  void showMood(int type);
  // Puts the lion at its start point for the target, or for `fallback` when none is given, and returns it.
  Point enterFrom(Point target, Point fallback);
  void slideIn(Point target, Ease ease, Action arrived);
  void dropBubble();
  // The shared start of `say` and `say2`.
  void enter(Line line, const std::string& text, int type, Point target, Action callback, int fontSize,
             bool isTask, double hideDelay, double maskA);
  Point bubblePlace(bool isTask) const;
  void speak(Point at, const std::string& text, int fontSize, bool isTask, double hideDelay, Line line,
             bool over, bool saveCB);
  void lineEnded(Line line, bool over, bool saveCB);
  void listenForClick(bool on);
  void onClick();
  void onFrame();

  Ref<classic::TimelineClip> mc_;
  double w_ = 0;
  Weak<Prompt> p_;
  Action callback_, dialogCallback_;
  Tween enterTween_, exitTween_;

  int loops_ = 0, performed_ = 0;

  std::string lastContent_;
  int lastType_ = 0;
  double lastX_ = 0, lastY_ = 0, lastMask_ = 0;
  bool lastTask_ = false;
};

}  // namespace app
