#pragma once

#include <any>
#include <string>
#include <utility>

namespace engine {

class EventDispatcher;

class Event {
 public:
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* TRIGGERED = "triggered";

  explicit Event(std::string type, bool bubbles = false, std::any data = {})
      : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  // None when the event carries no data of that type.
  template <class T>
  const T* data() const {
    return std::any_cast<T>(&data_);
  }

  // Both are valid during the dispatch only.
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  // The current object's other listeners still hear the event; its ancestors do not.
  void stopPropagation() { stopped_ = true; }

 private:
  friend class EventDispatcher;

  std::string type_;
  bool bubbles_;
  bool stopped_ = false;
  std::any data_;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace engine
