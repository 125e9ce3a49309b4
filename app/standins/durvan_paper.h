#pragma once

#include "app/Prelude.h"
#include "engine/classic/Classic.h"

namespace app {

// Stand-in for the memorial drawing board. The entry object is itself the board: the first time it is added
// to the stage it shows a page naming its memorial, whose one button closes the page and calls back. The
// opener adds it to the classic root and removes it again; the board never removes it.
class durvan_paper : public classic::Sprite {
 public:
  explicit durvan_paper(int index = 0, Action onComplete = {});

  int index() const { return index_; }
  // While its page is up.
  bool isOpen() const { return open_; }
  // Closes the page without calling back, for an opener that leaves while the board is up.
  void dismiss();

 private:
  void onAdded();
  void close();

  int index_;
  Action onComplete_;
  bool opened_ = false, open_ = false;
};

}  // namespace app
