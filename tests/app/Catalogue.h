#pragma once

// Going through the handbook's catalogue as a player does: the catalogue button, a chapter's header, a drag to
// bring a row into sight, the row.

#include "app/views/global/books/handbook/Catalogue.h"
#include "app/views/global/books/handbook/Handbook.h"
#include "app/views/global/books/handbook/HeaderForCatalogue.h"
#include "engine/ui/List.h"
#include "engine/ui/ScrollContainer.h"
#include "tests/app/Books.h"

namespace app {

inline Rect boundsOf(const DisplayObject& object) { return object.getBounds(MC::instance().main.get()); }

// Until the open book stands idle with its spread drawn, no spinner over it.
inline bool settled(const Handbook& book) {
  const auto pages = std::dynamic_pointer_cast<PictureScreen>(book.activeScreen());
  return book.activeScreen() && !book.busy() && !(pages && pages->waiting());
}

// Whether the catalogue shows and takes taps: opened, not fading and no list moving.
inline bool catalogueAtRest(const Handbook& book) {
  const auto& layer = book.catalogueLayer();
  return layer && layer->visible() && layer->alpha() == 1 && book.catalogue()->scaleX() == 1 &&
         !book.catalogue()->moving();
}

// Opens the catalogue by its button, unless it is open, and waits until its chapter has grown in.
inline void openCatalogue(Game& game, const Handbook& book) {
  if (!catalogueAtRest(book)) {
    // A spread's picture on its way keeps a spinner over the book.
    ASSERT_TRUE(game.advanceUntil([&] { return settled(book) && book.catalogueButton()->touchable(); },
                                  PictureScreen::loadLimit + 5))
        << "the catalogue button takes no tap";
    game.tap("handbook/catalogueBtn");
  }
  ASSERT_TRUE(game.advanceUntil([&] { return catalogueAtRest(book); }, 3)) << "the catalogue does not open";
}

// Taps the catalogue's close button and waits until it has faded and its button takes taps again.
inline void closeCatalogue(Game& game, const Handbook& book) {
  game.tap("handbook/catalogue/close");
  ASSERT_TRUE(game.advanceUntil([&] { return book.catalogueButton()->touchable(); }, 3)) << "the catalogue stays";
  EXPECT_FALSE(book.catalogueLayer()->visible());
}

// Drags the column, a finger from its middle, until `object` lies wholly within its view.
inline void dragIntoSight(Game& game, const Catalogue& catalogue, const DisplayObject& object) {
  const Rect view = boundsOf(*catalogue.scroller());
  for (int drags = 0; drags < 8; ++drags) {
    const Rect bounds = boundsOf(object);
    if (bounds.y >= view.y && bounds.bottom() <= view.bottom()) return;
    // Upwards to bring what lies below into sight, at most half the view at a time.
    const double by = std::clamp(bounds.y < view.y ? view.y + 20 - bounds.y : view.bottom() - 20 - bounds.bottom(),
                                 -view.height / 2, view.height / 2);
    const Point from = view.center();
    game.drag({from, {from.x, from.y + by / 2}, {from.x, from.y + by}, {from.x, from.y + by}});
    // Until the glide and any spring-back have stopped.
    double last = catalogue.scroller()->verticalScrollPosition() + 1;
    (void)game.advanceUntil([&] {
      return std::exchange(last, catalogue.scroller()->verticalScrollPosition()) ==
             catalogue.scroller()->verticalScrollPosition();
    }, 5);
  }
  ADD_FAILURE() << "the column does not bring " << object.name() << " into sight";
}

// Where the catalogue holds the row for (tab, spread): chapter and row; none when it holds none.
inline std::optional<std::pair<int, int>> rowFor(const Catalogue& catalogue, Catalogue::Choice choice) {
  for (int k = 0; k < std::ssize(catalogue.chapters()); ++k) {
    const auto& rows = catalogue.chapters()[static_cast<std::size_t>(k)].rows;
    for (int i = 0; i < std::ssize(rows); ++i) {
      if (rows[static_cast<std::size_t>(i)].choice == choice) return std::pair(k, i);
    }
  }
  return std::nullopt;
}

// Taps the header of chapter `k`, brought into sight first, and waits until its list has grown in.
inline void openChapter(Game& game, const Catalogue& catalogue, int k) {
  const auto& header = catalogue.headers().at(static_cast<std::size_t>(k));
  dragIntoSight(game, catalogue, *header);
  const Point at = centreOf(*header);
  game.tap(at.x, at.y);
  ASSERT_TRUE(game.advanceUntil([&] { return !catalogue.moving() && catalogue.chapter() == k; }, 3))
      << "chapter " << k << " does not open";
}

// From the open handbook, in whatever state it is: opens the catalogue, the chapter of the row for (tab,
// spread), taps the row and waits until the book shows that spread.
inline void chooseRow(Game& game, Catalogue::Choice choice) {
  const auto book = game.find<Handbook>("handbook");
  ASSERT_TRUE(book) << "no handbook";
  openCatalogue(game, *book);
  if (::testing::Test::HasFatalFailure()) return;
  const auto& catalogue = *book->catalogue();
  const auto found = rowFor(catalogue, choice);
  ASSERT_TRUE(found) << "no row for " << choice[0] << ":" << choice[1];
  const auto [k, i] = *found;
  if (catalogue.chapter() != k) openChapter(game, catalogue, k);
  if (::testing::Test::HasFatalFailure()) return;
  const auto row = catalogue.lists().at(static_cast<std::size_t>(k))->itemAt(i);
  dragIntoSight(game, catalogue, *row);
  const Point at = centreOf(*row);
  game.tap(at.x, at.y);
  ASSERT_TRUE(game.advanceUntil([&] { return !book->catalogueLayer()->visible(); }, 2)) << "the catalogue stays";
  waitUntilIdle(game, *book);
  const auto pages = std::dynamic_pointer_cast<PictureScreen>(book->activeScreen());
  ASSERT_TRUE(pages) << "no spread shows";
  EXPECT_EQ(std::pair(book->prevIndex, pages->crtPage()), std::pair(choice[0], choice[1]));
}

}  // namespace app
