/*
 * Builds one game tile from its record: a picture button, a title, a line and three stars, with a
 * dark cover and a lock on top while the game is not open. A tap on the picture goes through
 * onCard to the callback given at construction, which receives the tile's own copy of the record.
 */
#include "app/views/global/books/userCenter/screen/ItemForGameList.h"

#include "app/models/FontVo.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"

namespace app {
namespace {

constexpr std::uint32_t ink = 0x5A3A1A;

}  // namespace

ItemForGameList::ItemForGameList(GameDataVO data, Callback<const GameDataVO&> callBack)
    : data_(std::move(data)), callBack_(std::move(callBack)) {
  setName("game" + std::to_string(data_.iconIndex));
}

void ItemForGameList::initialize() {
  card_ = addChild(make<Button>(BooksManager::getImage("card_game_" + std::to_string(data_.iconIndex))));
  card_->setName("card");
  card_->setRelease(Button::Release::Anywhere);
  card_->addEventListener(Event::TRIGGERED, {this, &ItemForGameList::onCard});

  const auto title = addChild(make<TextField>(
      200, 60, data_.name, TextFormat{.font = FontVo::DURVAN_FONT, .size = 38, .color = ink, .bold = true}));
  title->setName("title");
  title->setPosition(200, 10);
  title->setTouchable(false);

  if (const auto line = addChild(BooksManager::getImage("line_short"))) {
    line->setPosition(230, 64);
    line->setTouchable(false);
  }
  // The first numStars stars are red and the rest gray: with 2, k = 0 and 1 are red and k = 2 is
  // gray. Their x comes from k (230, 275, 320), so a star without a picture leaves a gap and the
  // others keep their places.
  for (int k = 0; k < 3; ++k) {
    const bool red = k < data_.numStars;
    const auto star = addChild(BooksManager::getImage(red ? "icon_star_red" : "icon_star_gray"));
    if (!star) continue;
    star->setName(red ? "starRed" : "starGray");
    star->setPosition(230 + starGap * k, 94);
    star->setScale(starScale);
    star->setTouchable(false);
  }

  // Added after everything else, so that it lies above the picture, which it darkens.
  if (!data_.isOpend) {
    const auto cover = addChild(make<Quad>(194, 144, 0x000000));
    cover->setName("lockCover");
    cover->setPosition(7, 7);
    cover->setAlpha(0.7);
    cover->setTouchable(false);
    if (const auto lock = addChild(BooksManager::getImage("icon_lock"))) {
      lock->setName("lock");
      lock->setPosition(15, 96);
      lock->setTouchable(false);
    }
  }
  setTouchable(data_.isOpend);
}

void ItemForGameList::onCard() {
  // Tested again beside the touch flag, so that a trigger reaching a locked tile in some other way
  // still calls nothing.
  if (data_.isOpend) callBack_(data_);
}

}  // namespace app
