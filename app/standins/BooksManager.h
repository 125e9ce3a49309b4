#pragma once

#include "app/controllers/MC.h"
#include "app/standins/Placeholder.h"
#include "app/views/components/LionMC.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/map/Map.h"
#include "engine/anim/Tweener.h"

namespace app {

// Stand-in: an empty book that opens at once and does to the rest of the app what a real one will.
class BooksManager {
 public:
  static inline PerRun<Weak<Sprite>> userCenterContainer;
  // Where the books were opened last; -1 before the first opening.
  static inline PerRun<int> openedBook{-1}, openedScreen{-1}, openedPage{-1};

  static void showBooks(int book, int screen = 1, int page = 0) {
    openedBook = book;
    openedScreen = screen;
    openedPage = page;
    MC& mc = MC::instance();
    mc.topBarLayer->setVisible(false);
    mc.main->removeMask();
    if (!*open_) {
      Tweener::current().pauseAll();
      if (book == 0) LionMC::instance().playHide();
      open_ = userCenterContainer->lock()->addChild(make<Sprite>());
      (*open_)->setName("book");
      addPlaceholder(**open_, book == 0 ? "用户中心" : "手册", &closeCtrBook);
    }
    mc.hideMC();
    LionMC::instance().hide();
    mc.switchLayer(false);
    if (MC::needGuide) askGuide(book);
  }

  static void closeCtrBook() {
    Tweener::current().resumeAll();
    if (const auto book = std::exchange(*open_, nullptr)) book->removeFromParent(true);
    MC::instance().showMC();
    LionMC::instance().show();
    MC::instance().topBarLayer->setVisible(true);
    TopBar::show();
  }

  static void enable() {
    if (*open_) (*open_)->setTouchable(true);
  }

 private:
  // The steps that the real books ask for during the first-run guide, with nothing but the steps between.
  static void askGuide(int book) {
    MC& mc = MC::instance();
    if (book == 0) {
      return mc.addGuide(7, [] {
        MC::instance().addGuide(8, [] {
          MC::instance().main->setTouchable(true);
          MC::instance().addGuide(5, [] {
            closeCtrBook();
            Map::loadMapAssets([] { Map::show(); }, true);
          });
        });
      });
    }
    mc.addGuide(2, [] {
      MC::instance().addGuide(3, [] {
        MC::instance().addGuide(4, [] {
          MC::instance().addGuide(5, [] {
            closeCtrBook();
            DurvanGuide::disposeAll();
            Map::loadMapAssets([] { Map::show(); }, true);
          });
        });
      });
    });
  }

  static inline PerRun<Ref<Sprite>> open_;
};

}  // namespace app
