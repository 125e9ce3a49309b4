#include "app/views/global/books/userCenter/UserCenter.h"

#include "app/Const.h"
#include "app/controllers/MC.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/BookFrame.h"
#include "app/views/global/map/Map.h"

namespace app {

UserCenter::UserCenter() {
  setName("usercenter");
  BookFrame::addCover(*this);
  BookFrame::addPicture(*this, "main_background_1_top");
  if (const auto lower = BookFrame::addPicture(*this, "main_background_1"))
    lower->setY(Const::HEIGHT - lower->height());
  BookFrame::addPicture(*this, "shade", 22, 70);
  closeButton_ = BookFrame::addClose(*this);
}

void UserCenter::turnTo(int screen, int, bool closeable) {
  if (MC::needGuide) guideStep(7);
  prevIndex = screen;
  closeButton_->setVisible(closeable);
}

// The change-player button, the chooser's first edit button, and the close button back to the map.
void UserCenter::guideStep(int index) {
  MC& mc = MC::instance();
  if (index == 7) return mc.addGuide(7, {this, [this] { guideStep(8); }});
  if (index == 8) return mc.addGuide(8, {this, [this] { guideStep(5); }});
  mc.addGuide(5, {this, [] {
                    BooksManager::closeCtrBook();
                    Map::loadMapAssets([] { Map::show(); }, true);
                  }});
}

}  // namespace app
