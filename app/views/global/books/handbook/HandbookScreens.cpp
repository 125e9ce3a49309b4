/*
 * Describes three picture screens to their common base, which does the showing; only the birds
 * choose a picture by more than the spread's number.
 */
#include "app/views/global/books/handbook/HandbookScreens.h"

#include "app/models/SOKey.h"
#include "app/models/SOService.h"

namespace app {

// The chapter ends give module 0 spreads 0 to 2, module 1 spreads 3 and 4, and module 5 spreads 11
// and 12; the last end is `MAX_NUM` - 1.
HandbookScreen::HandbookScreen()
    : PictureScreen({.spreads = MAX_NUM,
                     .prefix = "content_page_",
                     .seenKey = SOKey::progressHandbook,
                     .achievement = 31,
                     .chapterEnds = {2, 4, 6, 8, 10, 12},
                     .chapters = true}) {}

HistoricalRelicScreen::HistoricalRelicScreen()
    : PictureScreen({.spreads = MAX_NUM,
                     .prefix = "history_relic_",
                     .seenKey = SOKey::progressRelic,
                     .achievement = 32,
                     .chapterEnds = {1, 3, 6, 8, 9, 11},
                     .chapters = true}) {}

BirdsScreen::BirdsScreen()
    : PictureScreen({.spreads = MAX_NUM,
                     .prefix = "bird_collection_",
                     .background = "background_2",
                     .chapterEnds = {1, 3, 5, 8, 10, 12},
                     .chapters = true,
                     .pictureY = 10}) {}

// Only a stored `true` counts; a missing value or one of another type means not caught.
bool BirdsScreen::caught(int bird) {
  const Json held = SOService::instance().getSO(SOKey::birdCatched(bird));
  return held.is_boolean() && held.get<bool>();
}

std::string BirdsScreen::pictureOf(int spread) const {
  return caught(spread) ? PictureScreen::pictureOf(spread) : uncaught;
}

}  // namespace app
