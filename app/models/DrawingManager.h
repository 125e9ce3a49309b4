#pragma once

#include "app/drawing/CommonPaper.h"

namespace app {

// The recording board's paper and its brushes, one for the run. A host makes them with `initialize` once the
// board's framework has started; the recording screens draw on them, and they outlast the screens.
class DrawingManager {
 public:
  // The paper's size in design points, and the largest side of its surface in pixels.
  static constexpr int paperWidth = 1024, paperHeight = 508, maxSize = 850;
  // The brushes by index.
  enum Brush { CopyPixels, Erase, Transformation };
  // The erase brush's circle, in its own points around its origin.
  static constexpr double eraseRadius = 10;

  static DrawingManager& getInstance();

  // None before `initialize`.
  const Ref<CommonPaper>& paper() const { return paper_; }
  // Whether a stroke has been started on the paper since the recording tool bar last opened.
  bool isPaperDirty = false;

  // A new paper at the board's screen ratio, a paper unit a screen pixel, with its three brushes, the
  // transformation brush selected. What an earlier paper held is gone.
  void initialize();

 private:
  friend class Singleton;
  DrawingManager() = default;

  Ref<CommonPaper> paper_;
};

}  // namespace app
