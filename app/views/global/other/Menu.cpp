/*
 * Lays out the background, the sundial and both bars, and has the lion say one of three greetings.
 * When the sundial sends its close event, the menu disposes of the list and takes itself off the
 * display.
 */
#include "app/views/global/other/Menu.h"

#include "app/controllers/MC.h"
#include "app/views/components/LionMC.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/other/ModuleList.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"

namespace app {

const char* const Menu::greetings[3] = {
    "欢迎回来！我们从哪里开始呢？",
    "好久不见啦，选一个想去的地方吧！",
    "我正想你呢！这一回去哪儿？",
};

Menu::Menu() {
  setName("menu");
  if (const auto bg = addChild(imageOf(AssetStore::getTexture({MC::assetManager->get()}, "menuBG")))) {
    bg->setTouchable(false);
  }
  list_ = addChild(make<ModuleList>(false));
  list_->setPosition(28, 130);
  list_->addEventListener(ModuleList::CLOSE_MENU, {this, &Menu::onCloseMenu});
  TailBar::show();
  TopBar::show();
  // The draw is scaled to an index: 0.5 gives 1.5, cut to 1. The `min` below holds the index at 2
  // even for a draw of 1.
  const auto pick = static_cast<std::size_t>(Random::current().next() * std::size(greetings));
  LionMC::instance().say(greetings[std::min(pick, std::size(greetings) - 1)]);
}

void Menu::onCloseMenu() {
  const Ref<Menu> self = refTo(this);  // removing itself drops the last strong hold
  removeChild(std::exchange(list_, nullptr), true);
  removeFromParent(true);
}

void Menu::onDispose() {
  TopBar::hide();
  Sprite::onDispose();
}

}  // namespace app
