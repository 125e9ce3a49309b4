#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/classic/NativeStage.h"
#include "engine/classic/ui/PriorityList.h"

namespace engine::classic::ui {

class UiTouch;

// What the touch manager and its touches send. A listener can stop it: those behind it do not hear it.
class TouchNotice : public Event {
 public:
  TouchNotice(std::string type, UiTouch& touch) : Event(std::move(type)), touch_(touch) {}

  UiTouch& touch() const { return touch_; }

  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 private:
  UiTouch& touch_;
  bool stopped_ = false;
};

using TouchListener = Callback<TouchNotice&>;

// Listeners by type and priority (see PriorityList).
class PriorityDispatcher : public Object {
 public:
  void addEventListener(const std::string& type, TouchListener listener, int priority = 0);
  void removeEventListener(const std::string& type, const TouchListener& listener);
  void removeEventListeners() { listeners_.clear(); }

 protected:
  // Until a listener stops it, if it may be stopped.
  void send(TouchNotice& notice, bool stoppable = true);
  void onDispose() override;

 private:
  std::map<std::string, PriorityList<TouchNotice&>, std::less<>> listeners_;
};

// One finger as the touch manager reports it: "move" whenever its screen position changes, then "release".
class UiTouch : public PriorityDispatcher {
 public:
  static constexpr const char* MOVE = "move";
  static constexpr const char* RELEASE = "release";

  UiTouch(int id, Point screen) : id_(id), screen_(screen) {}

  int id() const { return id_; }
  // In pixels of the screen, which the classic stage covers.
  Point screen() const { return screen_; }
  Point location(const DisplayObject& space) const { return space.globalToLocal(screen_); }
  bool released() const { return released_; }

 private:
  friend class TouchManager;

  void moveTo(Point screen);
  void release();

  int id_;
  Point screen_;
  bool released_ = false;
};

// Reports each finger that goes down as "newTouch", with its `UiTouch`, to listeners by priority. One touch
// at a time: when a second finger goes down, every held touch is released, and nothing more is reported
// until all fingers are up. A release reaches every listener of its touch, whoever stops it.
class TouchManager : public PriorityDispatcher {
 public:
  static constexpr const char* NEW_TOUCH = "newTouch";

  // Listens to the stage's touches from now on.
  void attach(NativeStage& stage);
  // The touches reported and not yet released.
  int held() const { return static_cast<int>(held_.size()); }

 protected:
  void onDispose() override;

 private:
  void onTouch(const Touch& touch);
  void releaseAll();

  Weak<NativeStage> stage_;
  std::set<int> fingers_;
  std::map<int, Ref<UiTouch>> held_;
  bool blocked_ = false;
};

}  // namespace engine::classic::ui
