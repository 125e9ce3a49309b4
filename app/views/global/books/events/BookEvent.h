#pragma once

namespace app {

// What a book screen tells its frame: it is set up and wants its first spread, its first view is complete, it
// shows a new spread (the event's data is the spread's number), or the change asked for is impossible.
struct BookEvent {
  static constexpr const char* Initialized = "initialized";
  static constexpr const char* InitViewPlayed = "initViewPlayed";
  static constexpr const char* ViewUpdated = "viewUpdated";
  static constexpr const char* ViewUpdateFail = "viewUpdateFail";
};

}  // namespace app
