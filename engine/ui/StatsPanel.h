#pragma once

#include <chrono>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace engine {

// Frames a second and draw calls, for a debugging runtime.
class StatsPanel : public Sprite {
 public:
  StatsPanel();

 private:
  void onEnterFrame();

  Ref<TextField> text_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  int frames_ = 0;
};

}  // namespace engine
