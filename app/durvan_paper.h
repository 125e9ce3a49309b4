#pragma once

#include "app/Prelude.h"
#include "engine/classic/Classic.h"

namespace app {

// The entry to the memorial drawing board. Made with a memorial (0 to 3) and the callback of the board's
// close button, it hands both to `Config` at once; the first time it is added to the stage it opens the
// board above all classic content, starting the board's UI framework on the first opening of the run. The
// opener adds it to the classic root and removes it again; the board never removes it. Removed or disposed
// while the board it opened is up, it closes that board without calling back.
class durvan_paper : public classic::Sprite {
 public:
  explicit durvan_paper(int index = 0, Action onComplete = {});

  // The memorial it was made with.
  int index() const { return index_; }
  // Whether the board it opened is up.
  bool isOpen() const;

 protected:
  void onDispose() override;

 private:
  void onAdded();
  void onRemoved();
  void closeUnasked();

  int index_;
  // Which opening of the run this entry made; 0 before.
  int opening_ = 0;
  // Whether the board's framework has been started in this run.
  static inline PerRun<bool> started_{false};
  // Openings so far, and the one that is up or was up last.
  static inline PerRun<int> openings_{0};
  static inline PerRun<int> shown_{0};
};

}  // namespace app
