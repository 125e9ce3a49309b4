/*
 * Builds a paper page with a title, one row and a close button. A tap on the row and the guide's
 * third step both end in `choose`, which sends the same choice to whoever listens for the change.
 * `updateView` waits until the list would have opened before it asks for the guide step.
 */
#include "app/standins/Catalogue.h"

#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/handbook/Handbook.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"

namespace app {
namespace {

// Where the guide's third step marks the row, in the catalogue's own points (the layer lies at (93, 85)).
constexpr double rowX = 163 - 93, rowY = 348 - 85, rowWidth = 381, rowHeight = 39;
constexpr std::uint32_t ink = 0x5A3A1A;
// Chapters open as their list grows in, 0.05 s after the call, for 0.5 s.
constexpr double opening = 0.55;

}  // namespace

Catalogue::Catalogue() {
  setName("catalogue");
  const auto paper = addChild(make<Quad>(WIDTH, HEIGHT, 0xF3E7C9));
  paper->setTouchable(false);
  const auto title = addChild(make<TextField>(WIDTH, 80, "目录",
                                              TextFormat{.font = FontVo::DURVAN_FONT, .size = 36, .color = ink}));
  title->setTouchable(false);

  row_ = addChild(make<Sprite>());
  row_->setName("row");
  row_->setPosition(rowX, rowY);
  row_->addChild(make<Quad>(rowWidth, rowHeight, 0xE8D3A8));
  const auto text = row_->addChild(make<TextField>(
      rowWidth, rowHeight, "知识 · 第 5 页",
      TextFormat{.font = FontVo::DURVAN_FONT, .size = 24, .color = ink, .hAlign = HAlign::Left}));
  text->setX(50);
  text->setTouchable(false);
  row_->addEventListener(TouchEvent::TOUCH, {this, &Catalogue::onRowTouch});

  const auto close = addChild(make<ElasticButton>(
      imageOf(AssetStore::getTexture({MC::assetManager->get()}, "button_close")),
      imageOf(AssetStore::getTexture({MC::assetManager->get()}, "button_close_down"))));
  close->setName("close");
  close->setPosition(WIDTH - 20, 20);
  // The handbook is looked up at the click, and without a current one the button does nothing.
  close->addEventListener(ElasticButton::CLICK, {this, [] {
                                                   if (const auto book = BooksManager::getCrtHandbook())
                                                     book->hideCatalogue();
                                                 }});
}

void Catalogue::updateView(int index) {
  chapter_ = index;
  // Drops a call still waiting from an earlier chapter, so two quick openings do not ask for the
  // guide step twice.
  Tweener::current().killDelayedCallsOf(this);
  delayedCall(opening, {this, [this] {
                          // Tested after the delay, since the guide may have ended meanwhile.
                          if (!MC::needGuide) return;
                          MC::instance().addGuide(3, {this, [this] { choose({0, 2}); }});
                        }});
}

void Catalogue::onRowTouch(TouchEvent& event) {
  // Acts when the finger lifts, not when it lands.
  if (event.getTouch(row_.get(), TouchPhase::Ended)) choose({0, 2});
}

void Catalogue::choose(Choice choice) { dispatchEventWith(Event::CHANGE, false, choice); }

}  // namespace app
