/*
 * Fills a card from a record and reports taps on it. The constructor makes the picture and texts
 * once; setData stores a changed record and calls redraw, which places the texts from the size of
 * the card picture. onTouch follows one finger from its start to its end and sends the event when
 * it has hardly moved.
 */
#include "app/views/global/books/userCenter/AchieveIcon.h"

#include <algorithm>

#include "app/models/FontVo.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/display/TouchEvent.h"
#include "engine/text/Unicode.h"

namespace app {
namespace {

constexpr std::uint32_t plainInk = 0xFFFCEE, earnedInk = 0xFFE185;

// The large title stands in two lines of equal length where it is too long for one.
std::string inTwoLines(const std::string& title) {
  // Decoding first makes the count and the cut go by characters, not bytes, so none is split. Six
  // characters become three and three; two or five stay on one line.
  const std::u32string letters = decodeUtf8(title);
  if (letters.size() < 4 || letters.size() % 2 != 0) return title;
  const std::u32string_view all = letters;
  const std::size_t half = letters.size() / 2;
  return encodeUtf8(all.substr(0, half)) + "\n" + encodeUtf8(all.substr(half));
}

}  // namespace

AchieveIcon::AchieveIcon(int form) : form_(form) {
  picture_ = make<Image>(nullptr);
  setBackground(picture_);
  title_ = addChild(make<TextField>(0, 0, "", TextFormat{.font = FontVo::DURVAN_FONT,
                                                           .size = form_ == LARGE ? 106.0 : 20.0,
                                                           .bold = true,
                                                           .wordWrap = form_ == LARGE}));
  title_->setTouchable(false);
  if (form_ == LARGE) {
    howTo_ = addChild(make<TextField>(296, 80, "", TextFormat{.font = FontVo::DURVAN_FONT, .size = 24, .bold = true}));
    howTo_->setTouchable(false);
  }
  setVisible(false);
  addEventListener(TouchEvent::TOUCH, {this, &AchieveIcon::onTouch});
}

void AchieveIcon::setData(std::optional<Record> record) {
  if (record == data_) return;
  data_ = std::move(record);
  redraw();
}

void AchieveIcon::redraw() {
  // Without a record the card is only hidden: its old picture and texts stay until the next record
  // replaces them.
  setVisible(data_.has_value());
  if (!data_) return;
  const bool earned = achieved();
  std::string name = earned ? "achievement_card_finish" : "achievement_card_unfinish";
  if (form_ == LARGE) name += "_big";
  // The texture goes in before the size is read, since every text position below depends on it.
  picture_->setTexture(BooksManager::getTexture(name));
  const double width = picture_->width(), height = picture_->height();

  TextFormat format = title_->format();
  format.color = earned ? earnedInk : plainInk;
  title_->setFormat(format);
  if (form_ == LARGE) {
    title_->setText(inTwoLines(data_->title));
    title_->setWidth(width);
    title_->setHeight(height * 0.5);
    title_->setPosition(0, height * 0.16);
    format = howTo_->format();
    format.color = title_->format().color;
    howTo_->setFormat(format);
    howTo_->setText(data_->entry.howTo);
    // Centred, with a gap of a tenth of the height beneath: on a picture 500 high, a field 80 high
    // starts at 500 - 80 - 50 = 370.
    howTo_->setPosition((width - howTo_->width()) / 2, height - howTo_->height() - height * 0.1);
  } else {
    title_->setText(data_->title);
    title_->setWidth(width);
    title_->setHeight(30);
    // On a picture 200 high the title starts at 200 - 30 - 24 = 146.
    title_->setPosition(0, height - 30 - height * 0.12);
  }
}

void AchieveIcon::onTouch(TouchEvent& event) {
  const Sprite* const space = parent();
  if (!space) return;
  // A finger no longer down, whose end never came here, gives way.
  if (finger_ && std::ranges::none_of(event.touches(), [&](const Touch& touch) { return touch.id == *finger_; }))
    finger_.reset();
  // A second finger is ignored while the first is held.
  if (!finger_) {
    if (const Touch* touch = event.getTouch(this, TouchPhase::Began)) {
      finger_ = touch->id;
      began_ = touch->getLocation(*space);
    }
    return;
  }
  for (const Touch* touch : event.getTouches(this, TouchPhase::Ended)) {
    if (touch->id != *finger_) continue;
    finger_.reset();
    // Both points are in the parent's space, so the card's own scale does not alter the range. A
    // move of 12 across and 16 down is exactly 20 and still counts.
    const Point moved = touch->getLocation(*space) - began_;
    if (moved.x * moved.x + moved.y * moved.y <= tapRange * tapRange) dispatchEventWith(TRIGGERED);
    return;
  }
}

}  // namespace app
