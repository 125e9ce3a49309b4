/*
 * Shows a tab's title and reports its first view with `InitViewPlayed`, and leads the player tab
 * through two guide steps back to the map.
 */
#include "app/standins/BookScreens.h"

#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/map/Map.h"
#include "engine/display/TextField.h"

namespace app {

void StandInTab::initialize() {
  BaseScreen::initialize();
  const auto label = addChild(make<TextField>(
      viewWidth, 120, title_, TextFormat{.font = FontVo::DURVAN_FONT, .size = 40, .color = 0x5A3A1A}));
  label->setPosition(0, (viewHeight - 120) / 2);
  label->setTouchable(false);
  // Sent from inside `initialize`, so a listener must be attached before that runs.
  if (!later_) return dispatchEventWith(BookEvent::InitViewPlayed);
  delayedCall(0.1, {this, [this] { dispatchEventWith(BookEvent::InitViewPlayed); }});
}

void StandInUserInfo::show_w_chooseUser() {
  // Step 5 is asked for only from step 8's callback, which keeps the two in order. The book is
  // closed before the map loads.
  MC::instance().addGuide(8, {this, [this] {
                                MC::instance().addGuide(5, {this, [] {
                                                              BooksManager::closeCtrBook();
                                                              Map::loadMapAssets([] { Map::show(); }, true);
                                                            }});
                              }});
}

}  // namespace app
