#pragma once

#include "app/views/global/books/components/PictureScreen.h"

namespace app {

// The handbook's knowledge pages; every spread shown is recorded, and all of them grant achievement 31.
class HandbookScreen : public PictureScreen {
 public:
  static constexpr int MAX_NUM = 13;
  HandbookScreen();
};

// The relics, recorded like the knowledge pages, for achievement 32.
class HistoricalRelicScreen : public PictureScreen {
 public:
  static constexpr int MAX_NUM = 12;
  HistoricalRelicScreen();
};

// A bird a spread: its own picture once the player has caught it, else the common picture of a bird not
// yet caught, which the screen keeps throughout.
class BirdsScreen : public PictureScreen {
 public:
  static constexpr int MAX_NUM = 13;
  static constexpr const char* uncaught = "bird_uncollection";
  BirdsScreen();

 protected:
  std::string pictureOf(int spread) const override;
  bool ahead(int spread) const override { return caught(spread); }
  std::set<std::string> kept() const override { return {uncaught}; }

 private:
  static bool caught(int bird);
};

}  // namespace app
