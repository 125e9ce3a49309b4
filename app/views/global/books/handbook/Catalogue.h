#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Prelude.h"
#include "engine/core/Json.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace engine {
class List;
class ScrollContainer;
}  // namespace engine

namespace app {

class ElasticButton;
class HeaderForCatalogue;

// The handbook's table of contents, from the book's table "catalogue": a scrolling column of chapter headers,
// under the open one the list of its rows. Opening another chapter shrinks the open list away and grows the
// new one in; meanwhile a header tapped only moves the marker. A tapped row sends "change" with its `Choice`;
// the close button hides the catalogue without a choice. Rows that name no spread of a tab are left out.
class Catalogue : public Sprite {
 public:
  // The tab (0 knowledge, 1 relics, 2 birds) and the spread on it.
  using Choice = std::array<int, 2>;
  struct Row {
    std::string title;
    // The book's picture "label_" and the tab's digit.
    std::string icon;
    Choice choice{};
  };
  struct Chapter {
    std::string name;
    std::vector<Row> rows;
  };

  // In the catalogue's own points: where the column of chapters stands, and the rows within a list.
  static constexpr double scrollerX = 20, scrollerY = 93, scrollerWidth = 520, scrollerHeight = 520;
  static constexpr double headerGap = 10, rowGap = 10, rowIndent = 50;
  static constexpr double rowTextGap = 8, rowTextWidth = 333;
  // A list grows in 0.05 s after it is asked for, for 0.5 s; one shrinks away in 0.5 s.
  static constexpr double growDelay = 0.05, listSeconds = 0.5;

  // The chapters and rows of the table, in its order; what is not of their form is left out.
  static std::vector<Chapter> read(const Json& table);

  Catalogue();

  // Moves the marker to chapter `index` and opens it, unless it is open already or a list is moving. In the
  // first-run guide the rows are then marked for the player to tap.
  void updateView(int index);

  // The chapter whose list stands in the column, -1 before the first.
  int chapter() const { return open_; }
  // The chapter whose header carries the marker.
  int marked() const;
  // While a list grows or shrinks.
  bool moving() const { return moving_; }
  const std::vector<Chapter>& chapters() const { return chapters_; }
  const std::vector<Ref<HeaderForCatalogue>>& headers() const { return headers_; }
  // One a chapter, whether it stands in the column or not.
  const std::vector<Ref<List>>& lists() const { return lists_; }
  const Ref<ScrollContainer>& scroller() const { return scroller_; }
  const Ref<ElasticButton>& closeButton() const { return closeButton_; }

 protected:
  void onDispose() override;

 private:
  Ref<List> makeList(int chapter);
  void grow(int chapter);
  void putUpGuideStep();
  void choose(Choice choice);

  std::vector<Chapter> chapters_;
  Ref<Image> background_;
  Ref<ScrollContainer> scroller_;
  std::vector<Ref<HeaderForCatalogue>> headers_;
  std::vector<Ref<List>> lists_;
  Ref<ElasticButton> closeButton_;
  int open_ = -1;
  bool moving_ = false;
};

}  // namespace app
