/*
 * Puts together a chapter header from a button, a title and a marker, and passes the button's tap
 * on as its own event. Sizes and places are worked out once, in the constructor, from the button's
 * picture; afterwards `setLabel` and `setSelected` change only the text and the marker's texture.
 */
#include "app/views/global/books/handbook/HeaderForCatalogue.h"

#include "app/models/FontVo.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/display/Quad.h"

namespace app {
namespace {

// The header's size when its picture is missing, so that the chapters still stand apart.
constexpr double plainWidth = 500, plainHeight = 60;
constexpr double titleIndent = 24, markerMargin = 16;
constexpr std::uint32_t ink = 0x5A3A1A;

}  // namespace

HeaderForCatalogue::HeaderForCatalogue() {
  Ref<DisplayObject> skin = BooksManager::getImage("catalogue_bg_header");
  if (!skin) skin = make<Quad>(plainWidth, plainHeight, 0xE8D3A8);
  const double width = skin->width(), height = skin->height();
  button_ = addChild(make<Button>(std::move(skin)));
  button_->setName("button");
  button_->addEventListener(Event::TRIGGERED, {this, [this] { dispatchEventWith(Event::TRIGGERED); }});

  // A header 500 wide leaves the title 500 - 2 * 24 = 452; one narrower than 48 gives 0 rather
  // than a negative width.
  title_ = addChild(make<TextField>(
      std::max(0.0, width - 2 * titleIndent), height, defaultLabel,
      TextFormat{.font = FontVo::DURVAN_FONT, .size = 32, .color = ink, .hAlign = HAlign::Left, .wordWrap = false}));
  title_->setName("title");
  title_->setX(titleIndent);
  // Lets a tap on the text reach the button beneath it.
  title_->setTouchable(false);

  marker_ = addChild(make<Image>(BooksManager::getTexture("small_title_up")));
  marker_->setName("marker");
  marker_->setTouchable(false);
  // Centred by height: a marker 20 high on a header of 60 stands at y 20.
  marker_->setPosition(width - marker_->width() - markerMargin, (height - marker_->height()) / 2);
}

void HeaderForCatalogue::setLabel(const std::string& label) { title_->setText(label); }

void HeaderForCatalogue::setSelected(bool selected) {
  selected_ = selected;
  marker_->setTexture(BooksManager::getTexture(selected ? "small_title_down" : "small_title_up"));
}

void HeaderForCatalogue::onDispose() {
  removeChildren(true);
  Sprite::onDispose();
}

}  // namespace app
