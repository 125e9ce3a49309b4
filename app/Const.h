#pragma once

namespace app {

// The design space, in points.
struct Const {
  static constexpr int WIDTH = 1024;
  static constexpr int HEIGHT = 768;
};

}  // namespace app
