/*
 * Builds an accordion of chapters out of a JSON table and reports the row the player picks. The
 * constructor makes one header and one list for each chapter read, so an index means the same
 * chapter in `chapters_`, `headers_` and `lists_`; at first the column holds the headers alone.
 * `updateView` moves the marker, then shrinks the open list, takes it out and lets `grow` put the
 * new one in. `open_` names the new chapter from the start of that change, and `moving_` holds off
 * another until it ends.
 */
#include "app/views/global/books/handbook/Catalogue.h"

#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/handbook/Handbook.h"
#include "app/views/global/books/handbook/HandbookScreens.h"
#include "app/views/global/books/handbook/HeaderForCatalogue.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TextField.h"
#include "engine/ui/List.h"
#include "engine/ui/ScrollContainer.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;
// A row's height when its icon is missing.
constexpr double plainRowHeight = 40;
// The guide marks the third row of the first chapter, knowledge spread 2.
constexpr Catalogue::Choice guideChoice{Handbook::KNOWLEDGE, 2};

// The spreads of each paged tab.
constexpr std::array<int, 3> spreadsOf{HandbookScreen::MAX_NUM, HistoricalRelicScreen::MAX_NUM, BirdsScreen::MAX_NUM};

// A number written in decimal digits only, below `limit`; none for anything else.
std::optional<int> decimalBelow(const Json& value, int limit) {
  // The text may have three digits at most, so `std::stoi` can neither overflow nor throw. With
  // limit 13, "12" gives 12 and "007" gives 7, while "13", "-1" and the bare number 12 give none.
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty() || text.size() > 3 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int number = std::stoi(text);
  return number < limit ? std::optional(number) : std::nullopt;
}

// The tab is settled first, because it sets the limit for the spread. Type "1" with page "11"
// gives {1, 11} and the icon "label_1"; page "12" drops the row, as the relics end at spread 11.
std::optional<Catalogue::Row> rowOf(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const Json type = entry.value("type", Json()), title = entry.value("explain", Json());
  const auto tab = decimalBelow(type, static_cast<int>(spreadsOf.size()));
  if (!tab || !title.is_string()) return std::nullopt;
  const auto spread = decimalBelow(entry.value("page", Json()), spreadsOf[static_cast<std::size_t>(*tab)]);
  if (!spread) return std::nullopt;
  return Catalogue::Row{title.get<std::string>(), "label_" + std::to_string(*tab), {*tab, *spread}};
}

// The row's icon with its title to the right.
Ref<Sprite> makeRow(const Catalogue::Row& row) {
  const auto item = make<Sprite>();
  const auto icon = item->addChild(BooksManager::getImage(row.icon));
  const double height = icon ? icon->height() : plainRowHeight;
  if (icon) icon->setTouchable(false);
  const auto title = item->addChild(make<TextField>(
      Catalogue::rowTextWidth, height, row.title,
      TextFormat{.font = FontVo::DURVAN_FONT, .size = 24, .color = ink, .hAlign = HAlign::Left, .wordWrap = false}));
  // Without an icon the title starts at 8, the gap alone.
  title->setX((icon ? icon->width() : 0) + Catalogue::rowTextGap);
  return item;
}

}  // namespace

// A chapter without a usable row stays, with an empty list under its header. One without a string
// name or an array of items is dropped, and the chapters after it move up an index.
std::vector<Catalogue::Chapter> Catalogue::read(const Json& table) {
  std::vector<Chapter> chapters;
  if (!table.is_array()) return chapters;
  for (const Json& entry : table) {
    if (!entry.is_object()) continue;
    const Json name = entry.value("name", Json()), items = entry.value("items", Json());
    if (!name.is_string() || !items.is_array()) continue;
    Chapter& chapter = chapters.emplace_back(Chapter{name.get<std::string>(), {}});
    for (const Json& item : items) {
      if (auto row = rowOf(item)) chapter.rows.push_back(std::move(*row));
    }
  }
  return chapters;
}

Catalogue::Catalogue() {
  setName("catalogue");
  const auto store = BooksManager::getAssetsManager();
  // Without the store or its table there are no chapters, and the column stays empty.
  if (const auto table = store ? store->getObject("catalogue") : nullptr) chapters_ = read(*table);

  background_ = addChild(BooksManager::getImage("catalogue_bg"));
  if (background_) background_->setTouchable(false);

  scroller_ = addChild(make<ScrollContainer>(scrollerWidth, scrollerHeight,
                                             VerticalLayout{.gap = headerGap, .align = HAlign::Left}));
  scroller_->setName("scroller");
  scroller_->setPosition(scrollerX, scrollerY);
  for (int k = 0; k < std::ssize(chapters_); ++k) {
    const auto header = make<HeaderForCatalogue>();
    header->setName("header" + std::to_string(k));
    header->setLabel(chapters_[static_cast<std::size_t>(k)].name);
    // The first header is marked from the start, though `open_` stays -1 until `updateView` is
    // called.
    header->setSelected(k == 0);
    header->addEventListener(Event::TRIGGERED, {this, [this, k] { updateView(k); }});
    scroller_->addItem(header);
    headers_.push_back(header);
    // The list is made now but kept out of the column until `grow` puts it there.
    lists_.push_back(makeList(k));
  }

  closeButton_ = addChild(make<ElasticButton>(BooksManager::getImage("button_close_small"), nullptr,
                                              ElasticButton::Plain{50, 50, "关闭"}));
  closeButton_->setName("close");
  // Without the background the width is 20 * 2 + 520 = 560, which puts the button at x 520.
  const double width = background_ ? background_->width() : scrollerX * 2 + scrollerWidth;
  closeButton_->setPosition(width - 40, 40);
  closeButton_->addEventListener(ElasticButton::CLICK, {this, [] {
                                                          if (const auto book = BooksManager::getCrtHandbook())
                                                            book->hideCatalogue();
                                                        }});
}

Ref<List> Catalogue::makeList(int chapter) {
  const auto list = make<List>(VerticalLayout{.gap = rowGap, .align = HAlign::Left, .paddingLeft = rowIndent});
  list->setName("chapter" + std::to_string(chapter));
  const auto& rows = chapters_[static_cast<std::size_t>(chapter)].rows;
  std::vector<Ref<DisplayObject>> items;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto item = makeRow(rows[i]);
    item->setName("row" + std::to_string(i));
    items.push_back(item);
  }
  list->setItems(std::move(items));
  list->addEventListener(Event::TRIGGERED, {this, [this, chapter](Event& event) {
                                              const int* index = event.data<int>();
                                              // Items were made in row order, so the index of a
                                              // tapped item is also that of its row.
                                              const auto& rows = chapters_[static_cast<std::size_t>(chapter)].rows;
                                              if (index && *index >= 0 && *index < std::ssize(rows))
                                                choose(rows[static_cast<std::size_t>(*index)].choice);
                                            }});
  return list;
}

int Catalogue::marked() const {
  for (int k = 0; k < std::ssize(headers_); ++k) {
    if (headers_[static_cast<std::size_t>(k)]->selected()) return k;
  }
  return -1;
}

// A tap during a move is not queued: with chapter 0 open, a tap on 2 and then on 4 leaves the
// marker on 4 and the list of 2 open, until header 4 is tapped again.
void Catalogue::updateView(int index) {
  const bool known = index >= 0 && index < std::ssize(chapters_);
  if (known) {
    for (int k = 0; k < std::ssize(headers_); ++k) headers_[static_cast<std::size_t>(k)]->setSelected(k == index);
  }
  if (moving_) return;
  if (!known || index == open_) {
    // Nothing grows, and the guide would wait for its step for ever.
    if (MC::needGuide) putUpGuideStep();
    return;
  }
  // Set before either tween starts and cleared only when `grow` has finished, so it covers both
  // halves of the change.
  moving_ = true;
  const int previous = std::exchange(open_, index);
  // The first opening has no list to shrink and grows its own at once.
  if (previous < 0) return grow(index);
  const auto& shrinking = lists_[static_cast<std::size_t>(previous)];
  tween(shrinking, listSeconds)
      .property(
          "height", [list = shrinking.get()] { return list->height(); },
          [list = shrinking.get()](double height) { list->setHeight(height); }, 0)
      .alpha(0)
      .ease(ease::cubicOut)
      .onComplete({this, [this, previous] {
                     // The old list has to be out before `grow` counts places in the column;
                     // `open_` already names the new chapter.
                     scroller_->removeItem(lists_[static_cast<std::size_t>(previous)]);
                     grow(open_);
                   }});
}

void Catalogue::grow(int chapter) {
  const auto& list = lists_[static_cast<std::size_t>(chapter)];
  list->setHeight(0);
  list->setAlpha(0);
  // Directly after its header; the column holds the headers alone now.
  const auto& header = headers_[static_cast<std::size_t>(chapter)];
  // With header 2 at place 2 the list goes in at 3. The chapter's number can stand in for the
  // place, since the two agree while the column holds only headers.
  const auto* column = dynamic_cast<const Sprite*>(header->parent());
  scroller_->addItemAt(list, (column ? column->getChildIndex(header) : chapter) + 1);
  tween(list, listSeconds)
      .delay(growDelay)
      .property(
          "height", [list = list.get()] { return list->height(); },
          [list = list.get()](double height) { list->setHeight(height); }, list->contentHeight())
      .alpha(1)
      .ease(ease::cubicIn)
      .onComplete({this, [this] {
                     // Cleared before the guide step goes up, by which time the rows have their
                     // full height.
                     moving_ = false;
                     if (MC::needGuide) putUpGuideStep();
                   }});
}

void Catalogue::putUpGuideStep() {
  // Whichever chapter is open, this step sends {0, 2}, by the same path as a tapped row.
  MC::instance().addGuide(3, {this, [this] { choose(guideChoice); }});
}

void Catalogue::choose(Choice choice) { dispatchEventWith(Event::CHANGE, false, choice); }

void Catalogue::onDispose() {
  for (const auto& list : lists_) {
    // Killed before the list goes, so that no tween keeps setting the height of a disposed list.
    Tweener::current().killTweensOf(list);
    // A list out of the column is no child to be disposed with the rest.
    if (!list->stage() && !list->parent()) list->dispose();
  }
  Sprite::onDispose();
}

}  // namespace app
