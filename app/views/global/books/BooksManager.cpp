/*
 * Opens, swaps and closes the user centre (book 0) and the handbook. `showBooks` notes the
 * request, puts up a spinner and loads the book's assets; when they are complete, `open` builds
 * the book or turns the one already there. The first opening pauses the running tweens and hides
 * the content below, and `closeCtrBook` reverses both. One shared record holds the store, the book
 * and the spinner, and `state` is derived from it.
 */
#include "app/views/global/books/BooksManager.h"

#include "app/controllers/MC.h"
#include "app/models/AchieveVO.h"
#include "app/models/FontVo.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/base/DurvanModule.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/handbook/Handbook.h"
#include "app/views/global/books/userCenter/UserCenter.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TextField.h"

namespace app {
namespace {

constexpr double bannerTop = -170;
// As on the scenes' banner: light on its dark red.
constexpr std::uint32_t bannerInk = 0xFBF4CB;

// At most one of the two books stays held. A spinner means that a load is under way, and
// `closings` lets `open` notice a close that happens inside it.
struct Books {
  Ref<AssetStore> store;
  Ref<Handbook> handbook;
  Ref<UserCenter> userCenter;
  Ref<Image> spinner;
  BooksManager::Request request;
  int closings = 0;
};
PerRun<Books> books;

// An index outside the list, or an empty place in it, gives an empty title.
std::string titleOf(int index) {
  if (index < 0 || index >= AchieveVO::count) return {};
  const auto& entry = AchieveVO::achieveList[static_cast<std::size_t>(index)];
  return entry ? std::string(entry->title) : std::string();
}

Ref<Container> openBook() {
  if (books->handbook) return books->handbook;
  return books->userCenter;
}

}  // namespace

void BooksManager::showBooks(int book, int screen, int page, bool closeable) {
  MC& mc = MC::instance();
  if (mc.topBarLayer) mc.topBarLayer->setVisible(false);
  // The latest request wins: `open` reads it only when the load has ended.
  books->request = {book, screen, page, closeable};

  // A request made during a load would otherwise leave the earlier spinner on screen.
  removeSpinner();
  if (const auto container = userCenterContainer->lock()) {
    books->spinner = container->addChild(makeLoadingSpinner());
    books->spinner->setName("bookLoading");
  }

  if (books->store) books->store->purge();
  books->store = make<AssetStore>();
  const bool userCenter = book == 0;
  books->store->enqueue(userCenter ? "assets/global/userCenter/mainUI" : "assets/global/handbook/mainUI");
  books->store->enqueue(userCenter ? "json/collection.json" : "json/catalogue.json");
  // Purging the store, at a close or the next opening, drops this.
  books->store->loadQueue({books->store.get(), &BooksManager::onLoaded});
}

void BooksManager::onLoaded(double ratio) {
  if (ratio >= 1) open();
}

void BooksManager::open() {
  removeSpinner();
  MC& mc = MC::instance();
  if (mc.main) mc.main->removeMask();

  const Request request = books->request;
  const bool userCenter = request.book == 0;
  // Compared again after `turnTo`: 2 before and 3 after means that the books were closed from
  // within.
  const int closings = books->closings;
  // Only when no book is open; pausing at a swap would also freeze what the open book has started.
  if (!books->handbook && !books->userCenter) {
    // What the book makes from here on runs; what was running waits for the close.
    Tweener::current().pauseAll();
    if (userCenter) LionMC::instance().playHide();
  }
  Ref<Container> frame;
  if (userCenter) {
    // The slot is emptied before the removal, so code run by the disposal no longer finds the old
    // book there.
    if (books->handbook) std::exchange(books->handbook, nullptr)->removeFromParent(true);
    if (!books->userCenter) books->userCenter = make<UserCenter>();
    books->userCenter->turnTo(request.screen, request.page, request.closeable);
    frame = books->userCenter;
  } else {
    if (books->userCenter) std::exchange(books->userCenter, nullptr)->removeFromParent(true);
    if (!books->handbook) books->handbook = make<Handbook>();
    books->handbook->turnTo(request.screen, request.page, request.closeable);
    frame = books->handbook;
  }
  // A guide step without its data goes on at once, and its last one closes the books.
  if (books->closings != closings) {
    // A close during the building comes before the slot is filled, so both are cleared once more.
    // A new frame has no parent yet and is disposed directly. Returning here keeps the steps below
    // from hiding the content that the close has just shown.
    books->handbook = nullptr;
    books->userCenter = nullptr;
    frame->dispose();
    return;
  }
  if (const auto container = userCenterContainer->lock()) container->addChild(frame);

  mc.hideMC();
  LionMC::instance().hide();
  mc.switchLayer(false);
}

void BooksManager::closeCtrBook() {
  ++books->closings;
  Tweener::current().resumeAll();
  // Has to be read before the spinner is removed, which ends the loading state.
  const bool wasLoading = books->spinner != nullptr;
  removeSpinner();
  if (const auto book = std::exchange(books->userCenter, nullptr)) book->removeFromParent(true);
  if (const auto book = std::exchange(books->handbook, nullptr)) book->removeFromParent(true);

  MC& mc = MC::instance();
  // The veil that the top bar laid for the loading would have gone with the opening.
  if (wasLoading && mc.main) mc.main->removeMask();
  mc.showMC();
  LionMC::instance().show();
  TopBar::enable(true);
  if (mc.topBarLayer) mc.topBarLayer->setVisible(true);
  TopBar::show();

  // Purged last, when the books that draw from it are gone.
  if (const auto store = std::exchange(books->store, nullptr)) store->purge();
}

void BooksManager::showAchieve(int index) {
  const std::string key = SOKey::achieve(index);
  SOService& so = SOService::instance();
  if (asBool(so.getSO(key))) return;
  // Recorded before looking for a book, so an achievement earned with none open is kept but gets
  // no banner here.
  so.setSO(key, true);

  const Ref<Container> book = openBook();
  if (!book) return;
  // As a child of the book, the banner leaves the screen with it.
  const auto banner = book->addChild(make<Sprite>());
  banner->setName("achieveBanner");
  banner->setTouchable(false);
  banner->setPosition(512, bannerTop);
  if (const auto bar =
          banner->addChild(imageOf(AssetStore::getTexture({MC::assetManager->get()}, "acheivebar"))))
    bar->setPivotX(bar->width() / 2);
  const auto text = banner->addChild(make<TextField>(400, 80, "恭喜您获得成就: " + titleOf(index),
                                                     TextFormat{.font = FontVo::DURVAN_FONT, .size = 32, .color = bannerInk}));
  // Half the field's width to the left, which centres it under the bar's pivot: it spans x 312 to
  // 712.
  text->setPosition(-200, 15);

  tween(banner, 0.5).y(0);
  Sprite* const self = banner.get();
  // Counted from the start of the 0.5 s slide, so the banner rests for about 2 s before it leaves.
  delayedCall(2.5,
              {self, [self] {
                 tween(self, 0.5).y(bannerTop).onComplete({self, [self] { self->removeFromParent(true); }});
               }});
}

void BooksManager::enable() {
  if (books->userCenter) books->userCenter->setTouchable(true);
}

Ref<AssetStore> BooksManager::getAssetsManager() { return books->store; }

Ref<Texture> BooksManager::getTexture(const std::string& name) {
  return books->store ? books->store->getTexture(name) : nullptr;
}

Ref<Image> BooksManager::getImage(const std::string& name) { return imageOf(getTexture(name)); }

Ref<Handbook> BooksManager::getCrtHandbook() { return books->handbook; }

const BooksManager::Request& BooksManager::requested() { return books->request; }

// An open book outranks a load: during a swap the answer stays `open`, although the spinner is up.
BooksManager::State BooksManager::state() {
  if (books->handbook || books->userCenter) return State::open;
  return books->spinner ? State::loading : State::closed;
}

void BooksManager::removeSpinner() {
  if (const auto spinner = std::exchange(books->spinner, nullptr)) spinner->removeFromParent(true);
}

}  // namespace app
