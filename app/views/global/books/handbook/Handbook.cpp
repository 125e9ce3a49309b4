/*
 * Sets up a tabbed book and joins it to its catalogue and the first-run guide. The `crtPage_`
 * fields are the shared state: `turnTo` and `jumpTo` write the spread wanted, `firstSpread` hands
 * it out by tab ID, and `spreadShown` writes back the one reached. The catalogue button moves
 * between the book and the catalogue's layer, and its parent tells whether the catalogue is open.
 * A row chosen there is acted on only after the closing fade, when `jumpTo` turns the page or
 * changes the tab.
 */
#include "app/views/global/books/handbook/Handbook.h"

#include "app/controllers/MC.h"
#include "app/standins/BookScreens.h"
#include "app/standins/Catalogue.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/books/handbook/HandbookScreens.h"
#include "app/views/global/books/userCenter/BaseScreen.h"
#include "app/views/global/map/Map.h"
#include "engine/anim/Tweener.h"

namespace app {
namespace {

constexpr double catalogueX = 93, catalogueY = 85;
constexpr double buttonX = 90, buttonY = 10, buttonInLayerY = 20;
constexpr double fade = 0.8;

const std::vector<const char*> allAnswers{BookEvent::Initialized, BookEvent::InitViewPlayed,
                                          BookEvent::ViewUpdated, BookEvent::ViewUpdateFail};

// Each call of the function returned makes a new screen. The cast gives the factories of all
// screen types one return type.
template <class Screen>
std::function<Ref<BaseScreen>()> fresh() {
  return [] { return std::static_pointer_cast<BaseScreen>(make<Screen>()); };
}

}  // namespace

Handbook::Handbook() : BookFrame("手册标签") {
  setName("handbook");
  addCover(*this);
  addPicture(*this, "main_background_0");
  // Added just before the tabs; `closeCatalogue` later puts the button back at this depth, right
  // beneath the tab bar.
  catalogueButton_ = addChild(make<ToggleButton>(BooksManager::getImage("button_catalogue_up"),
                                                 BooksManager::getImage("button_catalogue_down")));
  catalogueButton_->setName("catalogueBtn");
  catalogueButton_->setPosition(buttonX, buttonY);
  catalogueButton_->addEventListener(Event::TRIGGERED, {this, [this] { openCatalogue(); }});
  addTabs({{"speed_up", fresh<HandbookScreen>(), "handbook_up", "handbook_down", allAnswers},
           {"historical_relic", fresh<HistoricalRelicScreen>(), "historical_relic_up", "historical_relic_down",
            allAnswers},
           {"birds", fresh<BirdsScreen>(), "birds_up", "birds_down", allAnswers},
           {"map", [] { return make<StandInMapPage>(); }, "map_up", "map_down", {BookEvent::InitViewPlayed}}},
          300, 4);
  addPicture(*this, "shade", 22, 70);
  addCloseButton();
  addPageArea(27, 89);
  if (MC::needGuide) MC::instance().addGuide(2, {this, [this] { openCatalogue(); }});
}

void Handbook::turnTo(int screen, int page, bool closeable) {
  // Stored before the tab is shown, so that `firstSpread` gives the new page. The map has no
  // spread to remember, and `page` is ignored there.
  if (int* remembered = rememberedSpread(screen)) *remembered = page;
  showTab(screen, closeable);
}

// Points into the book's own fields, so callers can both read and set the spread; they must check
// for null unless the tab is known to be a paged one.
int* Handbook::rememberedSpread(int tab) {
  switch (tab) {
    case KNOWLEDGE: return &crtPage_Handbook;
    case RELICS: return &crtPage_Relic;
    case BIRDS: return &crtPage_Birds;
    default: return nullptr;
  }
}

int Handbook::firstSpread(const std::string& id) const {
  if (id == tabID(KNOWLEDGE)) return crtPage_Handbook;
  if (id == tabID(RELICS)) return crtPage_Relic;
  if (id == tabID(BIRDS)) return crtPage_Birds;
  return 0;
}

void Handbook::spreadShown(const std::string& id, int spread) {
  for (const int tab : {KNOWLEDGE, RELICS, BIRDS}) {
    if (id == tabID(tab)) *rememberedSpread(tab) = spread;
  }
}

// The map lies beneath the book: the player sees it once the book has gone.
bool Handbook::closesBookAt(int tab) { return tab == MAP && Map::shown(); }

void Handbook::openCatalogue() {
  if (!catalogueLayer_) {
    catalogueLayer_ = addChild(make<Sprite>());
    catalogueLayer_->setName("catalogueLayer");
    catalogueLayer_->setPosition(catalogueX, catalogueY);
    // Over the whole design space, swallowing every touch outside the catalogue.
    veil_ = catalogueLayer_->addChild(makeCover(0.5));
    // The layer stands at (93, 85), so (-93, -85) brings the veil back to the book's origin.
    veil_->setPosition(-catalogueX, -catalogueY);
    catalogue_ = catalogueLayer_->addChild(make<Catalogue>());
    catalogue_->addEventListener(Event::CHANGE, {this, &Handbook::onCatalogueChange});
  }
  // A closing fade may still be running, and would go on shrinking and fading what is being opened
  // again.
  Tweener::current().killTweensOf(catalogueLayer_);
  Tweener::current().killTweensOf(catalogue_);
  // Above the veil, so that the button is not darkened with the book.
  catalogueLayer_->addChildAt(catalogueButton_, catalogueLayer_->getChildIndex(veil_) + 1);
  // In the layer's points this is (-3, -65), which is (90, 20) on the book: ten points lower than
  // the button's usual place.
  catalogueButton_->setPosition(buttonX - catalogueX, buttonInLayerY - catalogueY);
  catalogueButton_->setSelected(true);
  catalogueButton_->setTouchable(false);
  catalogueLayer_->setVisible(true);
  catalogueLayer_->setAlpha(1);
  veil_->setAlpha(0.5);
  catalogue_->setScale(1);
  const auto screen = activeScreen();
  // On the map tab, or with no screen, the catalogue opens at its first chapter.
  catalogue_->updateView(prevIndex == MAP || !screen ? 0 : screen->mapCrtPageToModule());
}

void Handbook::hideCatalogue() { closeCatalogue({}); }

void Handbook::onCatalogueChange(Event& event) {
  const auto* choice = event.data<Catalogue::Choice>();
  if (!choice) return;
  // Copied, because the jump comes 0.8 s later, when the event's data may be gone.
  const Catalogue::Choice chosen = *choice;
  closeCatalogue({this, [this, chosen] { jumpTo(chosen[0], chosen[1]); }});
}

void Handbook::closeCatalogue(Action then) {
  // The button goes back to the book at once, further down, so a second call during the fade stops
  // here and its `then` is dropped.
  if (!catalogueLayer_ || catalogueButton_->parent() != catalogueLayer_.get()) return;
  tween(catalogueLayer_, fade).alpha(0).ease(ease::quadOut);
  tween(catalogue_, fade)
      .scale(0)
      .ease(ease::quadOut)
      .onComplete({this, [this, then = std::move(then)] {
                     catalogueLayer_->setVisible(false);
                     if (then) then();
                     catalogueButton_->setTouchable(true);
                   }});
  addChildAt(catalogueButton_, getChildIndex(tabBar()));
  catalogueButton_->setPosition(buttonX, buttonY);
  catalogueButton_->setSelected(false);
}

void Handbook::jumpTo(int tab, int spread) {
  int* remembered = rememberedSpread(tab);
  if (!remembered || busy()) return;
  if (tab == prevIndex && spread == *remembered) return;
  // Compared before the old spread is overwritten: from 5 to 2 gives true, from 5 to 9 false.
  pageUp = *remembered > spread;
  *remembered = spread;
  // The other tab gets its spread through `firstSpread`, so there is no page to turn here.
  if (tab != prevIndex) return selectTab(tab);
  requestTurn();
  if (const auto screen = activeScreen()) screen->updateByPage(spread);
}

// During the guide the first call puts up step 4 and the second step 5; later calls add nothing.
void Handbook::turned() {
  if (!MC::needGuide) return;
  MC& mc = MC::instance();
  if (!addedStep4_) {
    addedStep4_ = true;
    // A swipe to the left, from the bottom-right of the book.
    mc.addGuide(4, {this, [this] {
                      if (busy()) return;
                      // Forward, then the same order as in `jumpTo`: the turn is requested before
                      // the screen changes its page.
                      pageUp = false;
                      requestTurn();
                      if (const auto screen = activeScreen()) screen->pageDown();
                    }});
  } else if (!addedStep5_) {
    addedStep5_ = true;
    // Captures nothing: once the book is closed, the remaining steps use static calls alone.
    mc.addGuide(5, {this, [] {
                      BooksManager::closeCtrBook();
                      DurvanGuide::disposeAll();
                      Map::loadMapAssets([] { Map::show(); }, true);
                    }});
  }
}

}  // namespace app
