#pragma once

#include "engine/display/Canvas.h"
#include "engine/display/Stage.h"
#include "engine/platform/Input.h"

namespace engine {

// Rings over everything while the mouse's mirrored touch is on: its centre, the mouse and the mirror.
// They take no touches; nothing but the runtime hands this stage any.
class MirrorMarks : public Stage {
 public:
  MirrorMarks();
  void update(const Input::Mirror& mirror);

 private:
  Ref<Canvas> centre_, mouse_, mirror_;
};

}  // namespace engine
