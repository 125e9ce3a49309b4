#include "app/views/global/books/handbook/Handbook.h"

#include "app/controllers/MC.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/BookFrame.h"
#include "app/views/global/map/Map.h"

namespace app {

Handbook::Handbook() {
  setName("handbook");
  BookFrame::addCover(*this);
  BookFrame::addPicture(*this, "main_background_0");
  BookFrame::addPicture(*this, "shade", 22, 70);
  closeButton_ = BookFrame::addClose(*this);
  if (MC::needGuide) guideStep(2);
}

void Handbook::turnTo(int screen, int page, bool closeable) {
  prevIndex = screen;
  if (screen == 0) crtPage_Handbook = page;
  if (screen == 1) crtPage_Relic = page;
  if (screen == 2) crtPage_Birds = page;
  closeButton_->setVisible(closeable);
}

// The catalogue, a row of it, a swipe, and the close button that ends the guide.
void Handbook::guideStep(int index) {
  if (index < 5) return MC::instance().addGuide(index, {this, [this, index] { guideStep(index + 1); }});
  MC::instance().addGuide(5, {this, [] {
                                BooksManager::closeCtrBook();
                                DurvanGuide::disposeAll();
                                Map::loadMapAssets([] { Map::show(); }, true);
                              }});
}

}  // namespace app
