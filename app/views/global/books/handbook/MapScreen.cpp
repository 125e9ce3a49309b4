#include "app/views/global/books/handbook/MapScreen.h"

#include "app/views/components/ElasticButton.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/map/Map.h"
#include "engine/anim/Tweener.h"

namespace app {

void MapScreen::initialize() {
  BaseScreen::initialize();
  button_ = addChild(make<ElasticButton>(BooksManager::getImage("button_map"), nullptr,
                                         ElasticButton::Plain{200, 200, "地图"}));
  button_->setName("mapBtn");
  // Its pivot is its centre.
  button_->setPosition(viewWidth / 2, viewHeight / 2);
  button_->addEventListener(ElasticButton::CLICK, {this, &MapScreen::openMap});
  delayedCall(firstViewDelay, {this, [this] { dispatchEventWith(BookEvent::InitViewPlayed); }});
}

void MapScreen::openMap() {
  // The map's veil covers the book while it loads; a book closed meanwhile takes the opening with it.
  Map::loadMapAssets({this, [] { Map::show(-1, -1, true, true); }}, false, true);
}

void MapScreen::onDispose() {
  if (button_) removeChild(button_, true);
  BaseScreen::onDispose();
}

}  // namespace app
