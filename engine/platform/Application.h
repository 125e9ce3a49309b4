#pragma once

#include "engine/core/EventDispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/core/Service.h"

namespace engine {

enum class Key { Back, Backspace, Delete, Enter, Left, Right, Up, Down };

class KeyEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";

  explicit KeyEvent(Key key) : Event(KEY_DOWN), key(key) {}

  // The back key's default is to exit.
  void preventDefault() { defaultPrevented = true; }

  const Key key;
  bool defaultPrevented = false;
};

class TextEvent : public Event {
 public:
  // Finished text, and text that the input method is still composing.
  static constexpr const char* TEXT_INPUT = "textInput";
  static constexpr const char* TEXT_EDITING = "textEditing";

  TextEvent(const char* type, std::string text) : Event(type), text(std::move(text)) {}

  const std::string text;
};

// The running program: lifecycle, keys and facts about the device.
class Application : public EventDispatcher, public Service<Application> {
 public:
  // They come strictly in turn, "deactivate" first.
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";

  explicit Application(bool debugRuntime) : debugRuntime_(debugRuntime) {}

  // Names the operating system: "Linux", "Android", "iOS".
  std::string manufacturer() const;
  // Only ever set by the command line, because a debugging runtime wipes the player's data.
  bool isDebugger() const { return debugRuntime_; }
  Size fullScreenSize() const;

  // The loop ends after the current frame.
  void exit() { exiting_ = true; }
  bool exiting() const { return exiting_; }

  // `caret`, in device pixels, tells the input method where to show its candidates.
  void startTextInput(const Rect& caret);
  void stopTextInput();

  // From the platform.
  void setActive(bool active);
  void pressKey(Key key);

 private:
  const bool debugRuntime_;
  bool active_ = true;
  bool exiting_ = false;
};

}  // namespace engine
